#include "people/ThirdPersonCharacter.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace game {
using namespace eng;

void ThirdPersonCharacter::Start() {
  m_AudioSource = GetComponent<AudioSource>();
  m_Animator = GetComponent<Animator>();
  m_Rigidbody = GetComponent<Rigidbody>();
  m_Capsule = GetComponent<CapsuleCollider>();
  if (m_Capsule) {
    m_CapsuleHeight = m_Capsule->height();
    m_CapsuleCenter = m_Capsule->center();
  }
  m_StepCycle = 0;
  m_NextStep = 0;
  if (m_Rigidbody) m_Rigidbody->SetFreezeRotation(true, true, true);
  m_OrigGroundCheckDistance = m_GroundCheckDistance;
}

void ThirdPersonCharacter::Move(Vector3 move, bool crouch, bool jump) {
  if (Vec3::Magnitude(move) > 1) move = Vec3::Normalized(move);
  move = transform().InverseTransformDirection(move);
  CheckGroundStatus();
  move = Vec3::ProjectOnPlane(move, m_GroundNormal);
  m_TurnAmount = std::atan2(move.x, move.z);
  m_ForwardAmount = move.z;
  ApplyExtraTurnRotation();
  if (m_IsGrounded)
    HandleGroundedMovement(crouch, jump);
  else
    HandleAirborneMovement();
  ScaleCapsuleForCrouching(crouch);
  PreventStandingInLowHeadroom();
  UpdateAnimator(move);
}

void ThirdPersonCharacter::CheckGroundStatus() {
  // The ray starts inside the body's own capsule, which it never sees. The
  // headroom probe of this Move is asked here too, both answered from one
  // search of the world: nothing moves in between but the character's own
  // body, which neither probe sees. Without a capsule there is no headroom
  // probe (a sphere of no size meets nothing).
  const Vector3 origin = transform().position() + Vec3::up * 0.1f;
  const float r = m_Capsule ? HeadroomRadius() : 0;
  const Physics::FootProbes probes = {origin,
                                      Vec3::down,
                                      m_GroundCheckDistance,
                                      QueryTriggerInteraction::UseGlobal,
                                      m_Capsule ? HeadroomFrom() : origin,
                                      m_Capsule ? HeadroomTo() : origin,
                                      r,
                                      QueryTriggerInteraction::Ignore,
                                      LayerMask::All,
                                      m_Rigidbody.get()};
  Physics::FootAnswers answers;
  Physics::WalkProbes(probes, answers, m_ProbeMemo);
  m_HeadroomBlocked = answers.headroomBlocked;
  m_IsGrounded = answers.grounded;
  m_GroundNormal = answers.grounded ? answers.ground.normal : Vec3::up;
  if (m_Animator) m_Animator->applyRootMotion = answers.grounded;
}

void ThirdPersonCharacter::ApplyExtraTurnRotation() {
  const float turnSpeed = Mathf::Lerp(m_StationaryTurnSpeed, m_MovingTurnSpeed, m_ForwardAmount);
  transform().Rotate({0, m_TurnAmount * turnSpeed * Time::deltaTime, 0});
}

void ThirdPersonCharacter::HandleGroundedMovement(bool crouch, bool jump) {
  if (!jump || crouch || !m_Animator || !m_Rigidbody) return;
  if (!m_Animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded")) return;
  const Vector3 v = m_Rigidbody->velocity();
  m_Rigidbody->SetVelocity({v.x, m_JumpPower, v.z});
  m_IsGrounded = false;
  m_Animator->applyRootMotion = false;
  m_GroundCheckDistance = 0.1f;
}

void ThirdPersonCharacter::HandleAirborneMovement() {
  if (!m_Rigidbody) return;
  m_Rigidbody->AddForce(Physics::gravity * m_GravityMultiplier - Physics::gravity);
  m_GroundCheckDistance = m_Rigidbody->velocity().y < 0 ? m_OrigGroundCheckDistance : 0.01f;
}

// The headroom probe: a sphere of half the capsule radius swept up from just
// above the feet over the standing height, not counting what it touches at
// its start (the ground under it). The character's own colliders never take
// part.
float ThirdPersonCharacter::HeadroomRadius() const { return m_Capsule->radius() * k_Half; }
Vector3 ThirdPersonCharacter::HeadroomFrom() const { return transform().position() + Vec3::up * HeadroomRadius(); }
Vector3 ThirdPersonCharacter::HeadroomTo() const { return HeadroomFrom() + Vec3::up * (m_CapsuleHeight - HeadroomRadius()); }

void ThirdPersonCharacter::ScaleCapsuleForCrouching(bool crouch) {
  if (!m_Capsule) return;
  if (m_IsGrounded && crouch) {
    if (m_Crouching) return;
    m_Capsule->SetHeight(m_Capsule->height() / 2);
    m_Capsule->SetCenter(m_Capsule->center() / 2.0f);
    m_Crouching = true;
    return;
  }
  if (m_HeadroomBlocked) {
    m_Crouching = true;
    return;
  }
  m_Capsule->SetHeight(m_CapsuleHeight);
  m_Capsule->SetCenter(m_CapsuleCenter);
  m_Crouching = false;
}

void ThirdPersonCharacter::PreventStandingInLowHeadroom() {
  if (!m_Crouching && m_Capsule && m_HeadroomBlocked) m_Crouching = true;
}

void ThirdPersonCharacter::UpdateAnimator(const Vector3& move) {
  if (!m_Animator) return;
  Animator& a = *m_Animator;
  if (a.controller() != m_Parameters.of) FindAnimatorParameters();
  const AnimatorParameters& p = m_Parameters;
  const float dt = Time::deltaTime;
  a.SetFloat(p.forward, m_ForwardAmount, 0.1f, dt);
  a.SetFloat(p.turn, m_TurnAmount, 0.1f, dt);
  a.SetBool(p.crouch, m_Crouching);
  a.SetBool(p.onGround, m_IsGrounded);
  if (!m_IsGrounded && m_Rigidbody) a.SetFloat(p.jump, m_Rigidbody->velocity().y);
  // Which leg leads, from where the walk cycle is.
  const float cycleTime = a.currentState() >= 0 ? a.normalizedTime() : 0.0f;
  const float runCycle = Mathf::Repeat(cycleTime + m_RunCycleLegOffset, 1);
  const float jumpLeg = (runCycle < k_Half ? 1.0f : -1.0f) * m_ForwardAmount;
  if (m_IsGrounded) a.SetFloat(p.jumpLeg, jumpLeg);
  const float speed = Vec3::Magnitude(move);
  if (!m_Crouching) ProgressStepCycle(speed);
  a.speed = m_IsGrounded && speed > 0 ? m_AnimSpeedMultiplier : 1.0f;
}

void ThirdPersonCharacter::FindAnimatorParameters() {
  const Animator& a = *m_Animator;
  using Type = eng::AnimatorParameterType;
  m_Parameters = {a.controller(),
                  a.ParameterIndex("Forward", Type::Float),
                  a.ParameterIndex("Turn", Type::Float),
                  a.ParameterIndex("Crouch", Type::Bool),
                  a.ParameterIndex("OnGround", Type::Bool),
                  a.ParameterIndex("Jump", Type::Float),
                  a.ParameterIndex("JumpLeg", Type::Float)};
}

void ThirdPersonCharacter::OnAnimatorMove() {
  if (!m_IsGrounded || Time::deltaTime <= 0 || !m_Rigidbody || !m_Animator) return;
  Vector3 v = m_Animator->deltaPosition() * m_MoveSpeedMultiplier / Time::deltaTime;
  v.y = m_Rigidbody->velocity().y;
  if (Resting(v)) return;
  m_Rigidbody->SetVelocity(v);
}

// A person standing still lets its body fall asleep: a sleeping body costs
// the physics nothing, and its probes keep their answers while nothing
// round it changes. Setting even a crawl of a speed every frame would keep
// it awake, so after a second of asking for next to none it is put to sleep
// and left so; any real speed, a push or a touch wakes it.
bool ThirdPersonCharacter::Resting(const Vector3& velocity) {
  constexpr float kStill = 0.01f;  // m/s
  constexpr float kSettle = 1;     // s
  if (Vec3::Magnitude(velocity) >= kStill) {
    m_StillTime = 0;
    return false;
  }
  if (m_Rigidbody->IsSleeping()) return true;
  m_StillTime += Time::deltaTime;
  if (m_StillTime < kSettle) return false;
  m_Rigidbody->Sleep();
  return true;
}

void ThirdPersonCharacter::ProgressStepCycle(float speed) {
  if (m_Rigidbody && Vec3::SqrMagnitude(m_Rigidbody->velocity()) > 0)
    m_StepCycle += speed * Time::fixedDeltaTime;
  if (!(m_StepCycle > m_NextStep)) return;
  m_NextStep = m_StepCycle + m_StepInterval;
  if (footsSoundActive) PlayFootStepAudio();
}

void ThirdPersonCharacter::PlayFootStepAudio() {
  if (!m_IsGrounded || !m_AudioSource) return;
  // The ray reaches 2 below the feet. It starts a little higher, as a
  // resting body settles a hair into the ground and a ray starting inside
  // the ground finds nothing.
  constexpr float kLift = 0.1f;
  RaycastHit hit;
  if (!Physics::Raycast(transform().position() + Vec3::up * kLift, Vec3::down, hit, 2 + kLift) ||
      !hit.collider)
    return;
  const GameObject& ground = hit.collider->gameObject();
  std::vector<std::shared_ptr<AudioClip>>* set = nullptr;
  if (ground.CompareTag("Floor")) set = &m_FloorstepSounds;
  else if (ground.CompareTag("Grass")) set = &m_GroundstepSounds;
  else if (ground.CompareTag("Stone") || ground.CompareTag("Street")) set = &m_FootstepSounds;
  if (!set || set->size() < 2) return;
  // Never the clip just played: it waits at index 0.
  const int n = Random::Range(1, static_cast<int>(set->size()));
  m_AudioSource->PlayOneShot((*set)[n]);
  std::swap((*set)[n], (*set)[0]);
}

}  // namespace game
