#pragma once
// A pedestrian's behaviour: steers a navigation agent to random points of
// the walkable mesh and feeds half the agent's desired velocity to the
// walking locomotion. Around that it runs timed routines: a check for near
// cars (stop, face the car, now and then a gesture), idle actions (phone,
// drink, picking up), talking for pairs, and a car's hit: a knock-down that
// leaves the pedestrian fearful for good, or death as a ragdoll with a cry.
//
// One mover: the animation's root motion moves the body and the agent only
// steers, its position following the body (the agent moving the body as
// well made two movers, and its pinning to the mesh left the body hanging
// where the ground lies below the mesh).
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math/math.h"
#include "platform/core/object.h"
#include "platform/core/prefab.h"
#include "platform/core/transform.h"

namespace eng {
class Animator;
class AudioClip;
class GameObject;
class NavMeshAgent;
}  // namespace eng

namespace game {

class ThirdPersonCharacter;

class AICharacterControl : public eng::Component {
 public:
  eng::Ref<eng::NavMeshAgent> agent;          // found on the first frame
  eng::Ref<ThirdPersonCharacter> character;   // found on the first frame
  eng::Ref<eng::Transform> playerRoot;        // root of the ragdoll limbs
  std::vector<std::shared_ptr<eng::AudioClip>> deathSoundClips;
  eng::Vector3 minBoundsPoint{0, 0, 0}, maxBoundsPoint{0, 0, 0};  // box round the walkable mesh
  float boundsSize = -std::numeric_limits<float>::infinity();     // below 0: box not computed yet
  eng::Ref<eng::Animator> m_Animator;
  bool near_car = false;                      // a car was within 4 m at the last check
  eng::Ref<eng::GameObject> near_auto;        // the nearest "Vehicle" of the last search
  float action_timer = 0;                     // time left of the current pause or action
  float reaction_pause_timer = 0;             // time left before another gesture
  bool fear = false;                          // knocked down once: for good
  bool weakness = false;                      // a slow hit kills
  bool human_action = false;                  // a phone or drink action is under way
  bool talk_mode = false;                     // set by a talking pair before the first frame
  float talk_timer = 0;                       // time left of talking
  eng::Ref<eng::Transform> my_right_hand;     // props in the hand attach here
  eng::Prefab bootle_pref, phone_pref;
  eng::Ref<eng::GameObject> this_my_bootle, this_my_phone;

  // The nearest object bearing the tag (kept in near_auto), or none (then
  // near_auto stays as it was). Ties keep the first found.
  eng::GameObject* findNearObject(std::string_view tag);
  // A new destination whenever the agent has nowhere left to go.
  virtual void MuckAbout();
  // A random point of walkable area 1; none when the draw misses the mesh.
  std::optional<eng::Vector3> GetRandomTargetPoint();
  // Limb bodies under playerRoot: kinematic = !active; their colliders: enabled = active.
  void DisableRagdoll(bool active);

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const eng::Collision& collision) override;

 private:
  eng::Routine Check_near_objects();
  eng::Routine Random_agent_action();
  eng::Routine Random_agent_action_podbor();
  eng::Routine agent_padenie_car();
  eng::Routine padenie_weakness();
  eng::Routine Talk_mode_active();

  void StopAgent();
  void ResumeAgent();
  void FaceNearCar();
  void Die();
  // Shows the prop in the right hand at its pose there. Each prop is made
  // from its template at the start, hidden, and afterwards only shown and
  // hidden again, so that an idle action allocates nothing.
  eng::GameObject* HoldProp(const eng::Prefab& prop, eng::Ref<eng::GameObject>& kept, const eng::Vector3& localPos,
                            const eng::Vector3& localEuler);
  static void PutAway(eng::Ref<eng::GameObject>& inHand);
  float DistanceTo(const eng::GameObject& other) const;

  std::vector<eng::GameObject*> tagged_;  // the tag search's list, reused
  eng::Ref<eng::GameObject> phoneKept_, bottleKept_;
};

}  // namespace game
