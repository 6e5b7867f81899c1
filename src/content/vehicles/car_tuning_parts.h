#pragma once
// The tunable look of the player's car, built the same way on the driving
// car and on the garage's display car: one paint and one glass material
// shared by both cars, six wheel sets that differ by their rims (spoke
// count, dish and colour) on the same 0.4 m tyre, and three spoilers (a
// lip, a wing on posts and a tall wing).
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/game_object.h"
#include "platform/render/color.h"
#include "platform/render/material.h"

namespace content {

inline constexpr int kWheelSets = 6;
inline constexpr int kSpoilers = 3;

// What tells the wheel sets apart from the chase view.
struct RimStyle {
  int spokes;
  float dish;  // rim radius as a fraction of the tyre's
  float spokeWidth;
  eng::Color rim, spoke;
};
const RimStyle& RimOf(int set);  // 1 … 6

// The body paint and the window glass.
struct CarMaterials {
  std::shared_ptr<eng::Material> paint, glass;
  static CarMaterials Make(eng::Color paint);
};

// One wheel model of set 1 … 6 under `parent`, centred on it; `right` puts
// the rim face on the +x side.
eng::GameObject& WheelModel(eng::GameObject& parent, const std::string& name, int set, bool right);
// The six models of one wheel under `parent`, named by `name(set)`; only set 1 is shown.
std::array<eng::GameObject*, kWheelSets> AddWheelSets(eng::GameObject& parent, bool right,
                                                     const std::function<std::string(int)>& name);
// The three spoilers under `parent` at `at` (the rear edge of the boot lid),
// named by `name(spoiler)`, all hidden.
std::array<eng::GameObject*, kSpoilers> AddSpoilers(eng::GameObject& parent, const eng::Vector3& at,
                                                   const std::shared_ptr<eng::Material>& paint,
                                                   const std::function<std::string(int)>& name);

}  // namespace content
