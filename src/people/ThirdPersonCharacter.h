#pragma once
// Walking locomotion of a person (the player's character and every
// pedestrian): turns the body towards the requested move, drives the
// animator's blend parameters, lets the animation's root motion move the
// rigid body while grounded, jumps, adds gravity in the air, crouches with
// a shrunken capsule and plays footsteps chosen by the ground's tag.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math/math.h"
#include "platform/core/object.h"
#include "platform/physics/query_memo.h"

namespace eng {
class Animator;
class AnimatorController;
class AudioClip;
class AudioSource;
class CapsuleCollider;
class Collider;
class Rigidbody;
}  // namespace eng

namespace game {

class ThirdPersonCharacter : public eng::Component {
 public:
  // Tuning and sound sets, set in the scene.
  float m_MovingTurnSpeed = 360;
  float m_StationaryTurnSpeed = 180;
  float m_JumpPower = 12;
  float m_GravityMultiplier = 2;
  float m_RunCycleLegOffset = 0.2f;
  float m_MoveSpeedMultiplier = 1;
  float m_AnimSpeedMultiplier = 1;
  float m_GroundCheckDistance = 0.1f;
  float m_StepInterval = 1;
  bool footsSoundActive = true;
  std::vector<std::shared_ptr<eng::AudioClip>> m_FootstepSounds;    // "Stone" or "Street"
  std::vector<std::shared_ptr<eng::AudioClip>> m_GroundstepSounds;  // "Grass"
  std::vector<std::shared_ptr<eng::AudioClip>> m_FloorstepSounds;   // "Floor"

  // move: world-space direction whose length is the speed fraction.
  void Move(eng::Vector3 move, bool crouch, bool jump);

  void Start() override;
  void OnAnimatorMove() override;

  // Read-only views of the working state.
  bool isGrounded() const { return m_IsGrounded; }
  bool isCrouching() const { return m_Crouching; }
  float forwardAmount() const { return m_ForwardAmount; }
  float turnAmount() const { return m_TurnAmount; }
  float stepCycle() const { return m_StepCycle; }

 private:
  void CheckGroundStatus();
  void ApplyExtraTurnRotation();
  void HandleGroundedMovement(bool crouch, bool jump);
  void HandleAirborneMovement();
  void ScaleCapsuleForCrouching(bool crouch);
  void PreventStandingInLowHeadroom();
  float HeadroomRadius() const;
  eng::Vector3 HeadroomFrom() const;
  eng::Vector3 HeadroomTo() const;
  void UpdateAnimator(const eng::Vector3& move);
  void ProgressStepCycle(float speed);
  void PlayFootStepAudio();
  bool Resting(const eng::Vector3& velocity);
  void FindAnimatorParameters();

  static constexpr float k_Half = 0.5f;
  eng::Ref<eng::Rigidbody> m_Rigidbody;
  eng::Ref<eng::Animator> m_Animator;
  eng::Ref<eng::CapsuleCollider> m_Capsule;
  eng::Ref<eng::AudioSource> m_AudioSource;
  bool m_IsGrounded = false;
  float m_OrigGroundCheckDistance = 0;
  float m_TurnAmount = 0;
  float m_ForwardAmount = 0;
  eng::Vector3 m_GroundNormal{0, 1, 0};
  float m_CapsuleHeight = 0;
  eng::Vector3 m_CapsuleCenter{0, 0, 0};
  bool m_Crouching = false;
  float m_StepCycle = 0;
  float m_NextStep = 0;
  float m_StillTime = 0;  // how long the root motion has asked for no speed
  // Headroom probe: its answer for the current Move, asked with the ground's.
  bool m_HeadroomBlocked = false;
  // A person standing still asks both probes the same question every frame.
  eng::QueryMemoPair m_ProbeMemo;
  // The animator's parameters set every frame, by index: found again
  // whenever its controller changes.
  struct AnimatorParameters {
    const eng::AnimatorController* of = nullptr;
    int forward = -1, turn = -1, crouch = -1, onGround = -1, jump = -1, jumpLeg = -1;
  } m_Parameters;
};

}  // namespace game
