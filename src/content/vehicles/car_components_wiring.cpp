#include "content/vehicles/car_components_wiring.h"

#include "content/vehicles/car_body_elements.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "vehicle/CarComponents.h"

namespace content {
namespace {

using eng::GameObject;
using eng::Vector3;

// Just behind the swing of the driver's door, facing the car.
constexpr Vector3 kHandlePoint{-1.35f, driver_side::kGroundY, -0.1f};
constexpr float kHandleYaw = 90;
// The floor in front of the driver's seat, facing forward: low enough in
// the body that the seated driver's head clears the roof.
constexpr Vector3 kSeatPoint{-0.4f, -0.12f, -0.2f};

eng::Transform* Anchor(GameObject& car, const char* name, const Vector3& at, float yaw) {
  GameObject* go = GameObject::Create(name, &car.transform());
  go->transform().SetLocalPosition(at);
  go->transform().SetLocalEulerAngles({0, yaw, 0});
  return &go->transform();
}

}  // namespace

void AddCarComponents(GameObject& car) {
  const CarBodyParts parts = CarBodyParts::Of(car);
  auto* c = car.AddComponent<game::CarComponents>();
  c->handleTrigger = Anchor(car, "handle_point", kHandlePoint, kHandleYaw);
  c->sitPoint = Anchor(car, "sit_point", kSeatPoint, 0);
  if (GameObject* door = parts.driverDoor.get()) c->door = &door->transform();
  game::CameraViewSetting& views = c->cameraViewSetting;
  views.cameraViews = parts.cameraViews;
  // The look point above the roof keeps the chase view's line of sight
  // clear of the car's own body; from 6.5 m back the rear bumper and the
  // exhaust flames stand clear of the screen's bottom edge.
  views.distance = 6.5f;
  views.height = 1.3f;
  views.Angle = 14;
}

}  // namespace content
