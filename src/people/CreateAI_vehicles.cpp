// The spawner's car pass: traffic cars appear at road nodes within 200 m of
// the spawner, more than 30 m from it and out of the main camera's view,
// where no other car stands within offsetDistance and there is ground below.
#include <algorithm>

#include "people/AIContoller.h"
#include "people/CreateAI.h"
#include "people/Node.h"
#include "people/road_start.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "vehicle/AIVehicle.h"

namespace game {
namespace {

constexpr float kNearestNode = 30;  // no car appears at a node this near the spawner
constexpr float kLift = 0.5f;       // above the ground below the node

// The world box of a node's collider.
void Bounds(const eng::Collider& c, eng::Vector3& lo, eng::Vector3& hi) {
  eng::Vector3 centre{0, 0, 0}, half{0, 0, 0};
  if (auto* s = dynamic_cast<const eng::SphereCollider*>(&c)) {
    centre = s->center();
    half = {s->radius(), s->radius(), s->radius()};
  } else if (auto* b = dynamic_cast<const eng::BoxCollider*>(&c)) {
    centre = b->center();
    half = b->size() * 0.5f;
  } else if (auto* k = dynamic_cast<const eng::CapsuleCollider*>(&c)) {
    centre = k->center();
    half = {k->radius(), k->radius(), k->radius()};
    half[k->direction()] = k->height() / 2;
  }
  eng::TransformBox(c.transform().localToWorldMatrix(), centre - half, centre + half, lo, hi);
}

bool InView(const eng::Collider& c) {
  const eng::Camera* view = eng::Camera::main();
  if (!view) return false;
  eng::Vector3 lo, hi;
  Bounds(c, lo, hi);
  return view->IsVisible(lo, hi);
}

}  // namespace

void CreateAI::VehiclesPass() {
  // An empty template list switches the kind off.
  if (!createVehicles || !AICScript || AICScript->vehiclesTemplates.empty()) return;
  if (vehicleTimer != 0) {
    vehicleTimer = eng::Mathf::MoveTowards(vehicleTimer, 0, eng::Time::deltaTime);
    return;
  }
  const eng::Vector3 at = transform().position();
  eng::Physics::OverlapSphere(at, kReach, found_, nodeMask, eng::QueryTriggerInteraction::Collide);
  for (eng::Collider* c : found_) {
    if (eng::Vec3::Distance(at, c->transform().position()) <= kNearestNode) continue;
    Node* node = c->GetComponent<Node>();
    if (!node || InView(*c)) continue;
    InstantiateVehicle(*node);
    vehicleTimer = InstantiateTime;
  }
}

void CreateAI::InstantiateVehicle(Node& n) {
  AIContoller& population = *AICScript;
  const eng::Vector3 at = n.transform().position();
  // At the cap nothing is made whatever the free check finds, so its search
  // is spared; the template is drawn either way.
  const bool room = population.currentVehicles < population.maxVehicles;
  bool free = false;
  if (room) {
    eng::Physics::OverlapSphere(at, offsetDistance, nearNode_);
    free = std::none_of(nearNode_.begin(), nearNode_.end(),
                        [](const eng::Collider* c) { return c->CompareTag("Vehicle"); });
  }
  const auto& templates = population.vehiclesTemplates;
  AIVehicle = templates.empty() ? nullptr : &templates[size_t(eng::Random::Range(0, int(templates.size())))];
  if (!room || !free || !AIVehicle) return;
  eng::RaycastHit ground;
  if (!eng::Physics::Raycast(at, eng::Vec3::down, ground, eng::Mathf::Infinity, eng::LayerMask::All,
                             eng::QueryTriggerInteraction::Ignore))
    return;
  eng::GameObject* car = eng::Instantiate(*AIVehicle, ground.point + eng::Vector3{0, kLift, 0}, eng::Quat::identity);
  car->name = "AIVehicle";
  population.TakeSlot(*car, false);
  AiVehicleCreated = car;
  if (auto* driver = car->GetComponent<game::AIVehicle>()) {
    const bool twoWay = n.mode == "TwoWay";
    if (twoWay) randomWay = eng::Random::Range(1, 3);
    StartOnRoad(car->transform(), *driver, n, twoWay ? randomWay : 2);
  }
}

}  // namespace game
