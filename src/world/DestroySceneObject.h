#pragma once
// Put on every traffic car and pedestrian: every 1.5 s it removes its owner
// once the owner is farther than clearDistance from the population
// manager's player node and no camera draws myBody, and frees the owner's
// slot in the manager's live count.
//
// Only an owner the spawner counted lowers a count (`counted`, set when the
// spawner raises the count for it); a count never goes below 0. Owners
// placed some other way (pairs in conversation, say) free nothing.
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
  bool counted = false;  // holds one of the manager's counted slots

  static constexpr float kCheckEvery = 1.5f;

  void Start() override;
  eng::Routine check_dist();

  // Gives the owner's slot back to the manager, once: lowers currentHumans
  // or currentVehicles (never below 0) if the owner was counted. For every
  // removal of a counted owner, despawn or otherwise.
  void ReleaseSlot();
};

}  // namespace game
