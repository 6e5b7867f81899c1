#pragma once
// A lit test scene for the renderer's smoke test and for trying the engine
// by hand (`zelvar --scene 9`): ground, boxes, a batched block of crates, a
// particle fountain, lights, and a UI panel carrying an English and a Russian
// label and a button that plays the click sound.
#include "platform/core/math/math.h"

namespace content {

namespace test_scene {
inline constexpr eng::Vector3 kFountain{0.0f, 0.0f, 6.0f};
// Past the game's own scenes (0 logo, 1 start menu, 2 world).
inline constexpr int kBuildIndex = 9;
}  // namespace test_scene

// Builds the scene into the running engine; the UI is its panel.
void BuildTestScene();
void BuildTestSceneUi();
// Registers the test scene at kBuildIndex.
void RegisterTestScenes();

}  // namespace content
