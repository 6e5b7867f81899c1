#pragma once
// The walking camera's settings in the world: what blocks its view, where
// it looks and how far back it orbits. The world's main camera and the
// tests of the camera beside the player's car share them.
namespace game {
class PlayerCamera;
}

namespace content {

void SetUpWalkingCamera(game::PlayerCamera& camera);

}  // namespace content
