#include <gtest/gtest.h>

#include "anim_fixture.h"

using namespace eng;

namespace {
// Walk at 1.5 m/s at Forward 0.5 and 4 m/s at Forward 1, turning 90 deg/s per unit of Turn.
std::shared_ptr<AnimatorController> Walker() {
  auto c = std::make_shared<AnimatorController>();
  c->AddFloat("Forward");
  c->AddFloat("Turn");
  AnimatorState s;
  s.name = "Grounded";
  s.motions = {Blend(0, 2), Blend(0.5f, 1, {0, 0, 1.5f}), Blend(1, 0.5f, {0, 0, 4})};
  s.blendParameter = "Forward";
  s.turnParameter = "Turn";
  s.turnAngularSpeed = 90;
  c->AddState(s);
  return c;
}

// Adds up the root motion it is handed.
class MotionSink : public Component {
 public:
  Vector3 moved{0};
  float yaw = 0;
  int calls = 0;
  void OnAnimatorMove() override {
    auto* a = GetComponent<Animator>();
    moved += a->deltaPosition();
    yaw += glm::degrees(glm::angle(a->deltaRotation()));
    ++calls;
  }
};
}  // namespace

class AnimatorRootMotion : public AnimTest {};

TEST_F(AnimatorRootMotion, HandlerGetsTheBlendedDisplacementInWorldSpace) {
  struct Case {
    float forward, animatorSpeed, yawDegrees;
    Vector3 perSecond;
  } cases[] = {
      {0.5f, 1, 0, {0, 0, 1.5f}},
      {0.75f, 1, 0, {0, 0, 2.75f}},  // half way between walk and run
      {1, 1, 90, {4, 0, 0}},        // facing +X
      {0.5f, 2, 0, {0, 0, 3}},      // playback speed scales root motion
      {0, 1, 0, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    Animator* a = MakeAnimated(Walker());
    a->transform().SetEulerAngles({0, c.yawDegrees, 0});
    a->speed = c.animatorSpeed;
    a->SetFloat("Forward", c.forward);
    auto* sink = a->gameObject().AddComponent<MotionSink>();
    Step(50);
    EXPECT_EQ(sink->calls, 50);
    EXPECT_NEAR(Vec3::Distance(sink->moved, c.perSecond), 0, 1e-3f) << c.forward;
    // A handler takes the motion over: the animator does not move the object.
    EXPECT_EQ(a->transform().position(), Vec3::zero);
  }
}

TEST_F(AnimatorRootMotion, WithoutAHandlerApplyRootMotionMovesAndTurnsTheObject) {
  Animator* a = MakeAnimated(Walker());
  a->SetFloat("Forward", 0.5f);
  Step(10);
  EXPECT_EQ(a->transform().position(), Vec3::zero);  // off by default
  a->applyRootMotion = true;
  a->SetFloat("Turn", 1);
  Step(50);
  EXPECT_NEAR(Quat::ToEuler(a->transform().rotation()).y, 90, 0.05f);
  // Moving while turning a quarter circle: ends right of and ahead of start.
  Vector3 p = a->transform().position();
  EXPECT_NEAR(Vec3::Magnitude(p), 1.5f * 2 / Mathf::PI * std::sqrt(2.0f), 0.02f);
  EXPECT_GT(p.x, 0.9f);
  EXPECT_GT(p.z, 0.9f);
}

TEST_F(AnimatorRootMotion, DisabledAnimatorOrHandlerGetsNoMove) {
  Animator* a = MakeAnimated(Walker());
  a->SetFloat("Forward", 1);
  auto* sink = a->gameObject().AddComponent<MotionSink>();
  Step(1);
  sink->SetEnabled(false);
  a->applyRootMotion = true;  // with its only handler disabled, the animator moves the object
  Step(1);
  EXPECT_EQ(sink->calls, 1);
  EXPECT_NEAR(a->transform().position().z, 4 * kDt, 1e-5f);
  a->SetEnabled(false);
  sink->SetEnabled(true);
  Step(3);
  EXPECT_EQ(sink->calls, 1);
}
