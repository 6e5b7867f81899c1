#pragma once
// A car's body from its model file: one mesh skinned to the car and to its
// hinged elements (boot lid, bonnet, doors) and its steering wheel, split
// by material. A car's whole body is drawn in one call per material, and an
// element still turns about its own hinge.
#include <string>

#include "content/vehicles/car_tuning_parts.h"

namespace eng {
class GameObject;
}

namespace content {

// Adds the shell of data/models/<model>.glb under `car`, one skinned
// renderer per material on its own child: "body" (the paint), "front_glass"
// (the windscreen) and "windows" (both in the glass), "trim", "headlights"
// and "tail_lights". Each joint of the model is the object of the same name
// directly under `car` ("car" is `car` itself), made at the model's pivot
// when the car has none, so make the hinges first. A missing or damaged
// file logs a line and shows a placeholder box instead.
void AddCarShell(eng::GameObject& car, const std::string& model, const CarMaterials& materials);

}  // namespace content
