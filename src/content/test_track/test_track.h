#pragma once
// The test track: a large flat street, a grass patch, walls, a ramp, a 5°
// slope, a water pool, the player's car at the origin facing +Z and a parked
// second car with its engine running. Used by tests, benchmarks and the demo.
#include "platform/core/math/math.h"
#include "vehicle/GameControl.h"

namespace content {

struct TestTrackOptions {
  game::ControlMode controlMode = game::ControlMode::touch;
  int aiCars = 0;  // extra cars with status AI, parked in rows beside the start
  bool skidmarks = true;  // the "Skidmarks" object that lays tyre marks
};

// Where the track's features are, for tests and demos.
namespace track {
inline constexpr eng::Vector3 kPlayerStart{0.0f, 0.6f, -250.0f};  // facing +Z, 530 m of straight to the north wall
inline constexpr eng::Vector3 kTrafficCarStart{8.0f, 0.6f, -230.0f};
inline constexpr eng::Vector3 kGrassCentre{-40.0f, 0.0f, 80.0f};  // 40 × 80 patch
inline constexpr eng::Vector3 kWaterCentre{120.0f, -0.2f, -120.0f};   // 30 × 30 pool, 0.6 m above the street
inline constexpr eng::Vector3 kSlopeFoot{-140.0f, 0.0f, -40.0f};  // rises along +Z
inline constexpr float kSlopeDegrees = 5.0f;
inline constexpr eng::Vector3 kRampFoot{-100.0f, 0.0f, 0.0f};     // rises along +Z to 3 m
inline constexpr float kWallDistance = 280.0f;                    // square of walls around the start
inline constexpr eng::Vector3 kWallBlock{-60.0f, 0.0f, -60.0f};   // a 40 m wall along Z
}  // namespace track

// Builds the track's objects in the running engine (a scene builder).
void BuildTestTrack(const TestTrackOptions& options = {});
// Registers the track as the scene of that build index.
void RegisterTestTrackScene(int buildIndex, const TestTrackOptions& options = {});

}  // namespace content
