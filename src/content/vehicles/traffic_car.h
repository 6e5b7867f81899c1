#pragma once
// Traffic car templates: a saloon, a hatchback and a small van, driven by
// their AIVehicle (status AI) with the saloon's car physics, and painted by
// AIcar_randomcolor from a list of believable paints. Enterable from the
// driver's side like the player's car. Each body is a model skinned to the
// car, its driver's door and its wheels, drawn in one call per material.
#include <vector>

#include "platform/core/prefab.h"
#include "platform/render/color.h"

namespace content {

enum class TrafficBody { Saloon, Hatchback, Van };

eng::Prefab TrafficCar(TrafficBody body);
// The three looks, for the population.
const std::vector<eng::Prefab>& TrafficCarTemplates();
// The paints a traffic car draws from.
const std::vector<eng::Color>& TrafficPaints();
// What traffic probes see: every layer but the ground, the road nodes and
// the minimap's (triggers are never seen).
int TrafficProbeMask();

// Traffic tuning, for tests and the population.
namespace traffic {
inline constexpr float kForwardSpeed = 2.8f;  // cruise 28 … 42: stops before the line from the top
inline constexpr float kRayCastLength = 2;
inline constexpr float kRayCastAngle = 0.25f;
inline constexpr float kHornPitch = 1.15f;
}  // namespace traffic

}  // namespace content
