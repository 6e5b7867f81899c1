#pragma once
// The scenes the executable shows until the game's own scenes exist: a
// short logo card, and a lit test scene (ground, boxes, a batched block of
// crates, a particle fountain, lights) with a UI panel carrying an English
// and a Russian label and a button that plays the click sound.
#include "platform/core/math/math.h"

namespace content {

namespace test_scene {
inline constexpr eng::Vector3 kFountain{0.0f, 0.0f, 6.0f};
inline constexpr float kLogoSeconds = 1.5f;  // the logo card shows this long, then scene 1
}  // namespace test_scene

// Builders of the running engine's current scene.
void BuildLogoCard();
void BuildTestScene();
// The UI of each: the logo's title, the test scene's panel.
void BuildLogoUi();
void BuildTestSceneUi();
// Registers the logo card at 0 and the test scene at 1 and 2.
void RegisterTestScenes();

}  // namespace content
