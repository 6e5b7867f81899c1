#pragma once
// The population manager: one per world scene, reachable through `manager`.
// Holds the caps and live counts of traffic cars and pedestrians, their
// template lists, the two camera components other components use and the
// player node; in its status mode (a test mode) it shows a small overlay with
// the counts and an FPS meter, and R reloads the scene.
#include <vector>

#include "platform/core/class_values.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/prefab.h"
#include "platform/core/transform.h"

namespace eng {
class GameObject;
}

namespace game {

class VehicleCamera;
class PlayerCamera;

class AIContoller : public eng::Component {
 public:
  inline static eng::Ref<AIContoller> manager;

  int maxVehicles = 8;
  int maxHumans = 8;
  eng::Ref<VehicleCamera> vehicleCamera;  // enabled while the driving camera is in use
  eng::Ref<PlayerCamera> playerCamera;
  int currentVehicles = 0;
  int currentHumans = 0;
  eng::Ref<eng::Transform> player;  // the walking camera's node, taken at creation

  bool showStatus = true;
  std::vector<eng::Prefab> vehiclesTemplates;
  std::vector<eng::Prefab> humansTemplates;
  int frameCount = 0;
  float dt = 0;
  float fps = 0;
  float updateRate = 10;

  // Population totals of this scene, for run reports: the most of each kind
  // alive at once, and pedestrians created, removed and killed.
  struct Tally {
    int peakVehicles = 0, peakHumans = 0;
    int humansSpawned = 0, humansDespawned = 0, humansKilled = 0;
  };
  const Tally& tally() const { return tally_; }

  // A car or pedestrian the spawner creates takes a slot: the count of its
  // kind rises and the object carries the mark. Whichever removal comes first
  // (the distance despawn or a death's delayed removal) gives the slot back
  // through FreeSlot, once; objects without the mark (talking pairs) free nothing.
  void TakeSlot(eng::GameObject& root, bool human);
  // Frees the slot root holds, if any; true when a count was lowered.
  bool FreeSlot(eng::GameObject& root);
  // A pedestrian died (for the tally).
  void CountKill() { ++tally_.humansKilled; }
  // Removes root delay seconds from now, giving back its slot then (a dead
  // body: a death freed no slot before, so kills emptied the city).
  void RemoveAfter(eng::GameObject& root, float delay);

  void Awake() override;
  void Update() override;

 private:
  void DrawStatus() const;

  Tally tally_;
  inline static eng::ClassValues::Registrar reset_{[] { manager.Reset(); }};
};

}  // namespace game
