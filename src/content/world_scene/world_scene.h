#pragma once
// The world scene: the city, the player's car with "carpoint_player_spawn",
// the player on foot, the walking and driving cameras, the touch controls,
// the population manager, the garage controller, the minimap icon and flash
// under the minimap camera, the car finder with its error panel, the horns
// and the horn button, and the world controller wired to all of them.
#include "platform/core/math/math.h"

namespace content {

inline constexpr int kWorldSceneIndex = 2;

inline constexpr int kDefaultTrafficCars = 8;

// Builds the world into the running engine's current scene.
void BuildWorldScene();
// Registers the world at build index 2.
void RegisterWorldScene();
// The most traffic cars the population spawner keeps about the player (0 for none).
void SetWorldTraffic(int cars);
// Whether the population overlay (live counts, FPS) shows; off for players.
void SetWorldStatus(bool show);
// Whether the world has its pedestrians (the spawner's and the talking
// pairs); tests about other things can leave them out.
void SetWorldPopulation(bool people);

}  // namespace content
