#pragma once
// The player's character: a man or a woman of simple shapes with the human
// animator, a capsule on a rigid body, the walking locomotion and input, the
// enter / leave sequence, a navigation obstacle, a small trigger volume at
// the hips that meets the car's triggers, its footstep voice and the sea
// ambience, tagged "Player".
#include "platform/core/game_object.h"
#include "platform/core/math/math.h"
#include "platform/core/prefab.h"

namespace content {

struct PlayerOptions {
  bool woman = false;
};

namespace player {
inline constexpr float kHeight = 1.8f;   // the standing capsule
inline constexpr float kRadius = 0.3f;
inline constexpr float kTriggerRadius = 0.25f;  // the volume that meets the car's triggers
}  // namespace player

// The template ("PlayerCharacter").
eng::Prefab PlayerCharacter(const PlayerOptions& options = {});
// Creates the character standing at `at` (its feet), facing `yaw` degrees.
eng::GameObject& MakePlayerCharacter(const eng::Vector3& at, float yaw = 0, const PlayerOptions& options = {});

}  // namespace content
