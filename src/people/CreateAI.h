#pragma once
// The population spawner: at a fixed interval it places new pedestrians on
// the walkable mesh and new traffic cars on road nodes out of the camera's
// view, within 200 m of its own position (it sits on the main camera's node,
// so it follows the player), while the manager's counts are below the caps.
// The pedestrian pass lives in CreateAI.cpp, the car pass in
// CreateAI_vehicles.cpp.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/prefab.h"
#include "platform/physics/physics.h"

namespace eng {
class Collider;
class GameObject;
}

namespace game {

class AIContoller;
class Node;

class CreateAI : public eng::Component {
 public:
  int nodeMask = eng::LayerMask::All;  // layers searched for road nodes
  float InstantiateTime = 2;           // seconds between attempts, per kind
  float vehicleTimer = 0;
  float humanTimer = 0;
  bool createVehicles = true;
  bool createHumans = true;
  eng::Ref<AIContoller> AICScript;
  eng::Ref<eng::GameObject> AiVehicleCreated;  // the car created last
  const eng::Prefab* AIVehicle = nullptr;      // the car template drawn last
  float offsetDistance = 25;                   // free radius required around a road node
  int randomWay = 0;                           // direction drawn for the last two-way spawn

  static constexpr float kReach = 200;  // both kinds appear within this of the spawner

  void Awake() override;
  void Update() override;

  // One pedestrian attempt with the given template.
  void CeateAIHuman(const eng::Prefab& human);
  // One car attempt at road node n.
  void InstantiateVehicle(Node& n);

 private:
  void HumansPass();
  void VehiclesPass();

  std::vector<eng::Collider*> found_;     // sphere-search results, reused
  std::vector<eng::Collider*> nearNode_;  // the car pass's free check at one node
};

}  // namespace game
