#pragma once
// A car's body from its model file: one mesh skinned to the car and to its
// moving parts (hinged lids and doors, the steering wheel, the wheels),
// split by material. A car's whole body is drawn in one call per material,
// and each part still turns about its own node.
#include <memory>
#include <span>
#include <string>

#include "content/vehicles/car_tuning_parts.h"

namespace eng {
class GameObject;
class Material;
class Model;
}  // namespace eng

namespace content {

// Where one material of the model is drawn: a skinned renderer on its own
// object under the car, in the model's material or in `replace`.
struct ShellSlot {
  const char* material;  // in the model file
  const char* object;    // under the car
  bool castsShadow;
  std::shared_ptr<eng::Material> replace;
};

// Adds the model's mesh "car_shell" under `car`, one renderer per slot
// whose material the model has. Each joint of the model is the object of
// the same name directly under `car` ("car" is `car` itself), made at the
// model's pivot when the car has none, so make the hinges and wheels first.
// A model that cannot be read (empty) shows a placeholder box instead and
// gives false.
bool AddSkinnedShell(eng::GameObject& car, const eng::Model& model, std::span<const ShellSlot> slots);

// The player's saloon from data/models/<model>.glb: "body" (the paint),
// "front_glass" (the windscreen) and "windows" (both in the glass), "trim",
// "headlights" and "tail_lights".
void AddCarShell(eng::GameObject& car, const std::string& model, const CarMaterials& materials);

}  // namespace content
