#include "content/traffic/traffic_placement.h"

#include <algorithm>

#include "content/layers.h"
#include "people/AIContoller.h"
#include "people/Node.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/physics/physics.h"
#include "vehicle/AIVehicle.h"

namespace content::traffic {
namespace {

constexpr float kLift = 0.5f;  // above the ground hit

bool FarFromAll(const eng::Vector3& p, const std::vector<eng::Vector3>& points, float gap) {
  for (const eng::Vector3& q : points)
    if (eng::Vec3::Distance(p, q) < gap) return false;
  return true;
}

}  // namespace

eng::GameObject* PlaceCarAtNode(const eng::Prefab& prefab, game::Node& node, int direction) {
  eng::RaycastHit hit;
  const eng::Vector3 at = node.transform().position();
  if (!eng::Physics::Raycast(at, eng::Vec3::down, hit, 100, 1 << layers::kGround,
                             eng::QueryTriggerInteraction::Ignore))
    return nullptr;
  if (game::AIContoller* population = game::AIContoller::manager.get()) ++population->currentVehicles;
  eng::GameObject* car = eng::Instantiate(prefab, hit.point + eng::Vector3{0, kLift, 0}, eng::Quat::identity);
  car->name = "AIVehicle";
  auto* driver = car->GetComponent<game::AIVehicle>();
  if (!driver) return car;

  const float w = node.widthDistance;
  eng::Transform& t = car->transform();
  if (node.mode == "TwoWay") {
    const bool backward = (direction == 0 ? eng::Random::Range(1, 3) : direction) == 1;
    driver->wayMove = backward ? game::WayMove::Left : game::WayMove::Right;
    driver->myStatue = backward ? "NextPoint" : "PreviousPoint";
    driver->currentNode = &node.transform();
    driver->nextNode = backward ? node.previousNode : node.nextNode;
    if (driver->nextNode) t.LookAt(*driver->nextNode);
    t.SetPosition(t.position() + t.right() * w);
  } else {
    driver->wayMove = game::WayMove::Right;
    driver->myStatue = "PreviousPoint";
    driver->currentNode = &node.transform();
    driver->nextNode = node.nextNode;
    if (driver->nextNode) t.LookAt(*driver->nextNode);
    t.SetPosition(t.position() + t.right() * (eng::Random::Range(-w, w) * 0.5f));
  }
  // Level: node and car stand at different heights.
  t.SetEulerAngles({0, t.eulerAngles().y, 0});
  return car;
}

std::vector<eng::GameObject*> PlaceTraffic(int count, const std::vector<eng::Prefab>& templates,
                                           const std::vector<eng::Vector3>& keepClear, float gap) {
  std::vector<eng::GameObject*> cars;
  if (count <= 0 || templates.empty()) return cars;
  std::vector<game::Node*> middle;
  for (game::Node* n : eng::FindObjectsOfType<game::Node>())
    if (!n->firistNode && !n->lastNode) middle.push_back(n);
  // A seeded shuffle spreads the cars over the whole network.
  for (size_t i = middle.size(); i > 1; --i) std::swap(middle[i - 1], middle[eng::Random::Range(0, int(i))]);
  std::vector<eng::Vector3> taken = keepClear;
  for (game::Node* n : middle) {
    if (int(cars.size()) >= count) break;
    const eng::Vector3 at = n->transform().position();
    if (!FarFromAll(at, taken, gap)) continue;
    if (eng::GameObject* car = PlaceCarAtNode(templates[cars.size() % templates.size()], *n)) {
      cars.push_back(car);
      taken.push_back(at);
    }
  }
  return cars;
}

}  // namespace content::traffic
