/*
 * Runs one pedestrian: it strolls between random points of the nav mesh, stops for cars, plays
 * idle actions, and falls or dies when hit. Routines started in Start wait, roll a chance, stop
 * the agent and set action_timer; Update counts the timer down and lets the agent go again. While
 * walking, the agent only proposes a velocity, which Update hands to the character to move the
 * body. Collisions enter separately, leading to a fall that leaves the pedestrian fearful, or to
 * Die, which swaps animation for the ragdoll.
 */
#include "people/AICharacterControl.h"

#include <algorithm>
#include <utility>

#include "people/AIContoller.h"
#include "people/ThirdPersonCharacter.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/colliders.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

namespace game {
namespace {

using eng::GameObject;
using eng::Vector3;
using eng::WaitForSeconds;

constexpr float kNearCar = 4;        // a car this near stops a pedestrian
constexpr float kFearfulNearCar = 2; // ... a fearful one
constexpr float kKnockDownSpeed = 2;
constexpr float kKillSpeed = 10;
constexpr float kWeakKillSpeed = 1.5f;
constexpr float kBodyRemoval = 10;   // a dead body lies this long
// Counted from one: the mask built from it is 1 << (1 - 1) = 1, the lowest area bit.
constexpr int kWalkableArea = 1;

// The draws repeat the table sizes by hand: Range(1, 5) - 1 gives 0 to 3 here and Range(1, 9) - 1
// gives 0 to 7 for the talks. A table that changes length needs its bound changed too.
constexpr const char* kGestures[] = {"hello_anim01", "talk_no_anim", "angry1_anim", "angry2_anim"};
constexpr const char* kTalks[] = {"talk_anim01", "talk_anim02", "talk_anim03", "talk_anim04",
                                  "talk_anim05", "talk_anim06", "talk_anim07", "talk_anim08"};

}  // namespace

void AICharacterControl::Start() {
  tagged_.reserve(256);  // room for every car's tagged parts
  // The props are made now, hidden, so that an idle action allocates nothing.
  for (auto [prop, kept] : {std::pair{&phone_pref, &phoneKept_}, std::pair{&bootle_pref, &bottleKept_}})
    if (prop->build && my_right_hand) {
      *kept = eng::Instantiate(*prop, my_right_hand->position(), my_right_hand->rotation(), my_right_hand.get());
      (*kept)->SetActive(false);
    }
  // Looked up before the routines start and before the talk check, because StopAgent does nothing
  // while agent is null and a talking pedestrian would walk off.
  agent = GetComponentInChildren<eng::NavMeshAgent>();
  character = GetComponent<ThirdPersonCharacter>();
  m_Animator = GetComponent<eng::Animator>();
  if (agent) {
    agent->updateRotation = false;  // turning comes from the locomotion
    agent->updatePosition = false;  // the root motion moves the body ...
    agent->followTransform = true;  // ... and the agent follows it
  }
  near_car = false;
  StartCoroutine(Check_near_objects());
  StartCoroutine(Random_agent_action());
  StartCoroutine(Random_agent_action_podbor());
  action_timer = 0;
  weakness = false;
  if (talk_mode) {
    StopAgent();
    StartCoroutine(Talk_mode_active());
  }
  human_action = false;
}

// The timers run ahead of the early returns on purpose: a stopped agent leaves this method early,
// and it is the timers that resume it.
void AICharacterControl::Update() {
  const float dt = eng::Time::deltaTime;
  if (action_timer > 0) {
    action_timer -= dt;
    if (near_car) FaceNearCar();
    // Ends whichever action set the timer, 0.1 s before zero, so a value of 0.3 holds the
    // pedestrian for about 0.2 s. Zeroing the timer makes this run once per action, and clearing
    // human_action lets the next idle action start.
    if (action_timer <= 0.1f) {
      ResumeAgent();
      m_Animator->SetBool("phone_look", false);
      PutAway(this_my_phone);
      near_car = false;
      human_action = false;
      action_timer = 0;
    }
  }
  if (talk_timer > 0) {
    talk_timer -= dt;
    // The end of a talk has two steps: talk_stop goes up at 0.2 s and comes down at 0.1 s, when
    // talk_mode is cleared as well.
    if (talk_timer <= 0.2f) {
      ResumeAgent();
      m_Animator->SetBool("talk_stop", true);
      if (talk_timer <= 0.1f) {
        m_Animator->SetBool("talk_stop", false);
        talk_mode = false;
        talk_timer = 0;
      }
    }
  }
  if (reaction_pause_timer > 0) reaction_pause_timer -= dt;

  eng::NavMeshAgent* a = agent.get();
  if (!a || !a->isActiveAndEnabled() || a->pathPending()) return;
  // A stopped agent keeps its desired velocity: the pedestrian stands still
  // and draws no destination until it resumes.
  if (a->isStopped) {
    character->Move(eng::Vec3::zero, false, false);
    return;
  }
  MuckAbout();
  if (a->remainingDistance() > a->stoppingDistance)
    character->Move(a->desiredVelocity() * 0.5f, false, false);
  else
    character->Move(eng::Vec3::zero, false, false);
}

// A desired velocity near zero means the agent has arrived or has no path yet. When no point is
// found the destination stays as it was, and the next walking frame tries again.
void AICharacterControl::MuckAbout() {
  if (eng::Vec3::Magnitude(agent->desiredVelocity()) >= 0.1f) return;
  if (std::optional<Vector3> target = GetRandomTargetPoint()) agent->SetDestination(*target);
}

std::optional<Vector3> AICharacterControl::GetRandomTargetPoint() {
  // Negative means not measured yet. A failed measurement leaves it negative, so the next call
  // measures again; after a success the box is reused.
  if (boundsSize < 0) {
    // The box round every vertex of the mesh's triangulation, taken without
    // building the triangle lists.
    if (!eng::NavMesh::VertexBounds(minBoundsPoint, maxBoundsPoint)) return std::nullopt;
    boundsSize = eng::Vec3::Distance(minBoundsPoint, maxBoundsPoint);
  }
  const Vector3 guess{eng::Random::Range(minBoundsPoint.x, maxBoundsPoint.x),
                      eng::Random::Range(minBoundsPoint.y, maxBoundsPoint.y),
                      eng::Random::Range(minBoundsPoint.z, maxBoundsPoint.z)};
  eng::NavMeshHit hit;
  // The search radius is a hundredth of the box's diagonal: 3 units for a diagonal of 300. A guess
  // farther than that from walkable mesh yields no point.
  if (!eng::NavMesh::SamplePosition(guess, hit, boundsSize / 100, 1 << (kWalkableArea - 1))) return std::nullopt;
  return hit.position;
}

// Scans all tagged objects for the closest, whatever its distance, so callers apply their own
// limit. The winner is also kept in near_auto for FaceNearCar; when nothing is found the result is
// null and near_auto keeps its earlier value.
GameObject* AICharacterControl::findNearObject(std::string_view tag) {
  GameObject::FindGameObjectsWithTag(tag, tagged_);
  GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (GameObject* go : tagged_) {
    const float d = DistanceTo(*go);
    if (d < bestDistance) {
      bestDistance = d;
      best = go;
    }
  }
  if (best) near_auto = best;
  return best;
}

float AICharacterControl::DistanceTo(const GameObject& other) const {
  return eng::Vec3::Distance(other.transform().position(), transform().position());
}

// The argument reads opposite to the name: true switches the ragdoll on, freeing the bodies to
// physics and enabling their colliders, and false switches it off.
void AICharacterControl::DisableRagdoll(bool active) {
  GameObject& root = playerRoot->gameObject();
  for (eng::Rigidbody* b : root.GetComponentsInChildren<eng::Rigidbody>(true)) b->SetKinematic(!active);
  for (eng::Collider* c : root.GetComponentsInChildren<eng::Collider>(true)) c->SetEnabled(active);
}

void AICharacterControl::StopAgent() {
  if (agent) agent->isStopped = true;
}

void AICharacterControl::ResumeAgent() {
  if (agent) agent->isStopped = false;
}

// Turns about the vertical only: a full look-at tilted the pedestrian
// towards a car's lower or higher centre, and its frozen rotation never
// righted it.
void AICharacterControl::FaceNearCar() {
  const GameObject* car = near_auto.get();
  if (!car) return;
  Vector3 to = car->transform().position() - transform().position();
  to.y = 0;
  // With the car straight above, below or at the same spot nothing is left to normalize, so the
  // heading stays.
  if (eng::Vec3::Magnitude(to) < 1e-3f) return;
  transform().SetRotation(eng::Quat::LookRotation(glm::normalize(to)));
}

// Shows the one kept copy instead of making a new one for each action, and sets its pose in the
// hand again every time.
GameObject* AICharacterControl::HoldProp(const eng::Prefab& prop, eng::Ref<GameObject>& kept, const Vector3& localPos,
                                         const Vector3& localEuler) {
  eng::Transform& hand = *my_right_hand;
  if (!kept) kept = eng::Instantiate(prop, hand.position(), hand.rotation(), &hand);
  GameObject* held = kept.get();  // made at the start
  held->SetActive(true);
  held->transform().SetLocalPosition(localPos);
  held->transform().SetLocalRotation(eng::Quat::Euler(localEuler));
  return held;
}

// Hides the prop and clears only the in-hand reference; the kept one still holds it for the next
// action. An empty reference is fine, as Update calls this after actions that had no phone.
void AICharacterControl::PutAway(eng::Ref<GameObject>& inHand) {
  if (GameObject* prop = inHand.get()) prop->SetActive(false);
  inHand = nullptr;
}

eng::Routine AICharacterControl::Check_near_objects() {
  for (;;) {
    // Read before the wait, so a fall during the wait changes the pace and distance from the next
    // round on. The gesture test below reads fear afresh for that reason.
    const bool fearful = fear;
    co_await WaitForSeconds(fearful ? 1.0f : 2.5f);
    if (fearful) {
      if (GameObject* car = findNearObject("Vehicle"); car && DistanceTo(*car) < kFearfulNearCar) {
        StopAgent();
        action_timer = 0.3f;
      }
      continue;
    }
    if (talk_mode || human_action) continue;
    GameObject* car = findNearObject("Vehicle");
    if (!car || DistanceTo(*car) >= kNearCar) continue;
    StopAgent();
    near_car = true;
    // Values 81 to 99 pass, a 19 in 100 chance, and the pause timer keeps gestures at least 10 s
    // apart. Otherwise the pedestrian just halts briefly.
    if (eng::Random::Range(0, 100) > 80 && reaction_pause_timer <= 0 && !fear) {
      const char* gesture = kGestures[eng::Random::Range(1, 5) - 1];
      m_Animator->SetBool(gesture, true);
      co_await WaitForSeconds(0.1f);
      m_Animator->SetBool(gesture, false);
      action_timer = eng::Random::Range(3.5f, 5.0f);
      reaction_pause_timer = 10;
    } else {
      action_timer = eng::Random::Range(0.2f, 0.5f);
    }
  }
}

eng::Routine AICharacterControl::Random_agent_action() {
  for (;;) {
    co_await WaitForSeconds(6.5f);
    // Values 0 to 29 pass, so about three rounds in ten go on, unless fear, a talk or a running
    // action forbids it.
    if (eng::Random::Range(0, 100) >= 30 || fear || talk_mode || human_action) continue;
    human_action = true;
    if (eng::Random::Range(1, 3) == 1) {
      StopAgent();
      action_timer = float(eng::Random::Range(4, 20));
      m_Animator->SetBool("phone_look", true);
      this_my_phone = HoldProp(phone_pref, phoneKept_, {-0.155f, -0.07f, -0.02f}, {106.64f, -39.765f, 70.457f});
    } else {
      StopAgent();
      action_timer = 5;
      m_Animator->SetBool("drink", true);
      co_await WaitForSeconds(0.1f);
      m_Animator->SetBool("drink", false);
      this_my_bootle = HoldProp(bootle_pref, bottleKept_, {-0.124f, 0.056f, 0.205f}, {144.65f, -5.481f, -14.55f});
      // The bottle is put away 0.1 + 4.5 = 4.6 s after the start, shortly before the 5 s timer
      // releases the agent at about 4.9 s.
      co_await WaitForSeconds(4.5f);
      PutAway(this_my_bootle);
    }
  }
}

eng::Routine AICharacterControl::Random_agent_action_podbor() {
  for (;;) {
    co_await WaitForSeconds(11);
    // Values 0 to 6 pass, a 7 in 100 chance every 11 s.
    if (eng::Random::Range(0, 100) > 6 || fear || talk_mode) continue;
    StopAgent();
    action_timer = eng::Random::Range(1.7f, 4.0f);
    m_Animator->SetBool("podbor", true);
    co_await WaitForSeconds(0.2f);
    m_Animator->SetBool("podbor", false);
  }
}

eng::Routine AICharacterControl::Talk_mode_active() {
  co_await WaitForSeconds(0.1f);
  const char* talk = kTalks[eng::Random::Range(1, 9) - 1];
  m_Animator->SetBool(talk, true);
  co_await WaitForSeconds(0.3f);
  m_Animator->SetBool(talk, false);
}

// Stops the pedestrian for about 2.9 s and makes it fearful, which nothing here undoes. A phone in
// the hand is hidden later, when Update ends the action.
eng::Routine AICharacterControl::agent_padenie_car() {
  StopAgent();
  if (agent) agent->speed = 5;  // half its desired velocity asks for a run from now on
  fear = true;
  action_timer = 3;
  StartCoroutine(padenie_weakness());
  m_Animator->SetBool("phone_look", false);
  m_Animator->SetBool("padenie", true);
  co_await WaitForSeconds(0.2f);
  m_Animator->SetBool("padenie", false);
}

// Runs beside the fall as its own routine: the lower killing speed applies from 0.4 s to 2.7 s
// after the hit.
eng::Routine AICharacterControl::padenie_weakness() {
  co_await WaitForSeconds(0.4f);
  weakness = true;
  co_await WaitForSeconds(2.3f);
  weakness = false;
}

void AICharacterControl::OnCollisionEnter(const eng::Collision& collision) {
  // Contacts reported after Die has asked for destruction are dropped, so a death is not counted
  // twice.
  if (IsDestroyRequested() || !collision.gameObject || !collision.gameObject->CompareTag("Vehicle") || !collision.rigidbody) return;
  const float speed = eng::Vec3::Magnitude(collision.rigidbody->velocity());
  if (speed > kKnockDownSpeed) StartCoroutine(agent_padenie_car());
  // At speed 5 a first hit only knocks down, but the same hit during weakness kills. At 1.8 a weak
  // pedestrian dies without a new fall.
  if (speed > (weakness ? kWeakKillSpeed : kKillSpeed)) Die();
}

void AICharacterControl::Die() {
  eng::Destroy(this);  // the routines end with it
  // The pedestrian's own body and collider stop acting as solid physics, and the animator is
  // switched off, before the ragdoll wakes; otherwise they would work against the limbs.
  if (auto* body = GetComponent<eng::Rigidbody>()) body->SetKinematic(true);
  if (auto* capsule = GetComponent<eng::Collider>()) capsule->SetTrigger(true);
  m_Animator->SetEnabled(false);
  if (agent) eng::Destroy(agent.get());
  character->SetEnabled(false);
  DisableRagdoll(true);
  if (auto* voice = GetComponent<eng::AudioSource>(); voice && !deathSoundClips.empty()) {
    voice->clip = deathSoundClips[size_t(eng::Random::Range(0, int(deathSoundClips.size())))];
    voice->Play();
  }
  // With a population manager the kill is counted and the body's removal handed over; without one
  // the object schedules its own destruction after the same 10 s.
  if (AIContoller* population = AIContoller::manager.get()) {
    population->CountKill();
    population->RemoveAfter(gameObject(), kBodyRemoval);
  } else {
    eng::Destroy(&gameObject(), kBodyRemoval);
  }
}

}  // namespace game
