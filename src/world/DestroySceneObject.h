#pragma once
// Put on every traffic car and pedestrian: every 1.5 s it removes its owner
// once the owner is farther than clearDistance from the population
// manager's player node and no camera draws myBody, and gives the owner's
// slot back to the manager. Only an owner the spawner counted lowers a count
// (the manager's FreeSlot); pairs in conversation free nothing, and a count
// never goes below 0.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace eng {
class GameObject;
class Renderer;
}  // namespace eng

namespace game {

class DestroySceneObject : public eng::Component {
 public:
  float clearDistance = 150;
  eng::Ref<eng::GameObject> myRoot;  // what goes: the whole car or person
  eng::Ref<eng::Renderer> myBody;    // whose visibility keeps it
  bool human = false;
  bool vehicle = false;

  static constexpr float kCheckEvery = 1.5f;

  void Start() override;
  eng::Routine check_dist();
};

}  // namespace game
