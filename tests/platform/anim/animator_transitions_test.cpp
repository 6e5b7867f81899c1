/*
 * Drives the animator's state machine through its parameters and reads back the current state and
 * its normalised time. The tests set values on an animator, run frames of 0.02 s and then look at
 * layer 0, since a changed parameter moves the state only when a frame runs, whereas Play and
 * ForceStateNormalizedTime act at once. Most use the shared Locomotion controller; those about
 * exit times, playback speeds and any-state transitions build their own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "anim_fixture.h"

using namespace eng;

namespace {
std::shared_ptr<AnimatorController> Locomotion() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "test";
  // On by default, as otherwise the transition to Airborne would be due in the very first frame.
  c->AddBool("OnGround", true);
  c->AddBool("Crouch");
  c->AddBool("wave");
  c->AddFloat("Speed");
  // The state added first is the one an animator starts in.
  c->AddState(ClipState("Grounded", 1));
  c->AddState(ClipState("Crouching", 1));
  c->AddState(ClipState("Airborne", 1));
  c->AddState(ClipState("Running", 1));
  c->AddState(ClipState("Wave", 0.5f, false));
  c->AddTransition("Grounded", "Airborne", {IfNot("OnGround")});
  c->AddTransition("Airborne", "Grounded", {If("OnGround")});
  c->AddTransition("Grounded", "Crouching", {If("Crouch")});
  c->AddTransition("Crouching", "Grounded", {IfNot("Crouch")});
  c->AddTransition("Grounded", "Running", {Greater("Speed", 0.5f)});
  c->AddTransition("Running", "Grounded", {Less("Speed", 0.5f)});
  c->AddTransition(AnimatorController::kAnyState, "Wave", {If("wave")});
  // It has no condition, so the clip's progress alone ends the state.
  c->AddTransition("Wave", "Grounded").hasExitTime = true;
  return c;
}
}  // namespace

class AnimatorTransitions : public AnimTest {};

TEST_F(AnimatorTransitions, ParameterConditionsMoveBetweenStates) {
  struct Case {
    const char* setBool;
    bool boolValue;
    float speed;
    const char* expected;
  } cases[] = {
      {"OnGround", false, 0, "Airborne"},
      {"Crouch", true, 0, "Crouching"},
      {nullptr, false, 0.6f, "Running"},
      {nullptr, false, 0.5f, "Grounded"},  // Greater is strict
  };
  // One controller serves the animators of all cases, so a case sets values on its animator and
  // leaves the controller as it is.
  auto controller = Locomotion();
  for (const Case& c : cases) {
    Animator* a = MakeAnimated(controller);
    // Without a bool name the case works through Speed alone.
    if (c.setBool) a->SetBool(c.setBool, c.boolValue);
    a->SetFloat("Speed", c.speed);
    Step(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName(c.expected))
        << c.expected << " got " << a->GetCurrentAnimatorStateInfo(0).name;
    // Undoing the parameter goes back.
    if (c.setBool) a->SetBool(c.setBool, !c.boolValue);
    a->SetFloat("Speed", 0);
    Step(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Grounded")) << c.expected;
  }
}

TEST_F(AnimatorTransitions, PulseStartsAClipOnceAndItsEndReturns) {
  Animator* a = MakeAnimated(Locomotion());
  a->SetBool("wave", true);
  Step(1);
  ASSERT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Wave"));
  // A restart would leave the state's name the same, so the count of entries is what reveals it.
  const uint32_t entries = a->stateEntries();
  Step(5);  // held high: the any-state transition does not restart the clip
  EXPECT_EQ(a->stateEntries(), entries);
  // 5 x 0.02 / 0.5 = 0.2: the frame that entered Wave added no time to it.
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 5 * kDt / 0.5f, 1e-4f);
  // Cleared before the clip ends; back in Grounded with the value still set, the any-state
  // condition would hold again.
  a->SetBool("wave", false);
  Step(18);  // 0.46 s of a 0.5 s clip
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Wave"));
  Step(2);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
}

TEST_F(AnimatorTransitions, ExitTimeOfALoopWaitsForTheCrossingWithTheCondition) {
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("go");
  c->AddState(ClipState("Loop", 1));
  c->AddState(ClipState("Next", 1));
  // The returned reference is to the stored transition, so the fields set below take effect in the
  // controller.
  auto& t = c->AddTransition("Loop", "Next", {If("go")});
  t.hasExitTime = true;
  t.exitTime = 0.5f;
  Animator* a = MakeAnimated(c);
  Step(30);  // past 0.5 without the condition
  a->SetBool("go", true);
  Step(10);  // at 0.8: already past this loop's exit time
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Loop"));
  // The exit time recurs in each loop, at 0.5, 1.5 and so on, and the condition must hold in the
  // frame that crosses it. Being past 0.5 with "go" set is therefore not enough.
  Step(34);  // at 1.48
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Loop"));
  Step(2);  // crosses 1.5
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Next"));
}

TEST_F(AnimatorTransitions, NormalisedTimeCountsLoopsAndScalesWithBothSpeeds) {
  auto c = std::make_shared<AnimatorController>();
  AnimatorState loop = ClipState("Loop", 2);
  loop.speed = 0.5f;
  c->AddState(loop);
  c->AddState(ClipState("Once", 0.5f, false));
  Animator* a = MakeAnimated(c);
  a->speed = 2;  // 2 x 0.5: real time
  Step(150);     // 3 s of a 2 s loop
  AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  EXPECT_NEAR(info.normalizedTime, 1.5f, 1e-3f);
  // 2 s / 0.5 = 4 s; the animator's own speed of 2 does not enter into it.
  EXPECT_FLOAT_EQ(info.length, 4.0f);  // at the state's own speed
  // Asking for a layer that does not exist gives an empty info.
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).name.empty());

  a->speed = 1;
  a->Play("Once", 0, 0);
  // 50 frames are 1 s, twice the 0.5 s clip, hence 2.0.
  Step(50);  // a clip played once keeps counting past its end
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0f, 1e-3f);

  a->Play("Once");  // already current: carries on
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0f, 1e-3f);
  a->Play("Once", 0, 0);  // forced replay
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  Step(5);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-4f);
  // Moves the time within the current state, without a frame and without leaving the state.
  a->ForceStateNormalizedTime(0);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Once"));
}

TEST_F(AnimatorTransitions, DisabledAnimatorStandsStill) {
  Animator* a = MakeAnimated(Locomotion());
  a->SetEnabled(false);
  // Values set while disabled are kept, and the first frame after enabling acts on them.
  a->SetBool("OnGround", false);
  Step(10);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  a->SetEnabled(true);
  Step(1);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Airborne"));
}

TEST_F(AnimatorTransitions, UnknownNamesAreReportedOnceAndChangeNothing) {
  log::StartCapture();
  Animator* a = MakeAnimated(Locomotion());
  a->SetBool("NoSuch", true);
  a->SetFloat("OnGround", 3);  // a bool set as a float
  a->Play("NoState");
  EXPECT_TRUE(a->GetBool("OnGround"));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
  EXPECT_TRUE(log::Contains("has no parameter \"NoSuch\""));
  // The one line is the unknown parameter's; the float set on a bool and the unknown state add
  // none.
  EXPECT_EQ(log::Captured().size(), 1u);
  log::StopCapture();
}

TEST_F(AnimatorTransitions, DampedFloatApproachesWithoutOvershoot) {
  Animator* a = MakeAnimated(Locomotion());
  // The damped form moves the value by one time step per call, with the step passed in, so this
  // test runs no frames.
  a->SetFloat("Speed", 1, 0.1f, kDt);
  const float first = a->GetFloat("Speed");
  EXPECT_GT(first, 0.0f);
  EXPECT_LT(first, 0.5f);
  float last = first;
  for (int i = 0; i < 50; ++i) {
    a->SetFloat("Speed", 1, 0.1f, kDt);
    EXPECT_GE(a->GetFloat("Speed"), last);
    EXPECT_LE(a->GetFloat("Speed"), 1.0f);
    last = a->GetFloat("Speed");
  }
  // 51 calls make 1.02 s, about ten damp times, which leaves less than 0.001 to go.
  EXPECT_NEAR(last, 1.0f, 1e-3f);
  // A longer damp time is slower; no damp time sets at once.
  a->SetFloat("Speed", 0);
  // Starts from 0 again, so this single step compares directly with the first one at 0.1 s.
  a->SetFloat("Speed", 1, 0.3f, kDt);
  EXPECT_LT(a->GetFloat("Speed"), first);
  a->SetFloat("Speed", 0.25f, 0, kDt);
  EXPECT_EQ(a->GetFloat("Speed"), 0.25f);
}

// Each any-state transition waits on one value being set; whichever way a
// value gets set (a default, a bool, a float, a damped float), and wherever
// it sits among the parameters or the conditions, the transition fires.
TEST_F(AnimatorTransitions, AnyStateTransitionsFireHoweverTheirValueIsSet) {
  struct Case {
    const char* name;
    // Adds the transitions under test to a controller that already has its parameters and states.
    std::function<void(AnimatorController&)> conditions;
    std::function<void(Animator&)> set;  // nothing: expected from the start
  } cases[] = {
      {"default on", [](AnimatorController& c) { c.AddTransition(AnimatorController::kAnyState, "Wave", {If("ready")}); },
       nullptr},
      {"bool set", [](AnimatorController& c) { c.AddTransition(AnimatorController::kAnyState, "Wave", {If("wave")}); },
       [](Animator& a) { a.SetBool("wave", true); }},
      {"bool past the 64th",
       [](AnimatorController& c) { c.AddTransition(AnimatorController::kAnyState, "Wave", {If("late")}); },
       [](Animator& a) { a.SetBool("late", true); }},
      {"float", [](AnimatorController& c) { c.AddTransition(AnimatorController::kAnyState, "Wave", {If("Speed")}); },
       [](Animator& a) { a.SetFloat("Speed", 0.3f); }},
      {"damped float",
       [](AnimatorController& c) { c.AddTransition(AnimatorController::kAnyState, "Wave", {If("Speed")}); },
       [](Animator& a) { a.SetFloat("Speed", 1, 0.1f, kDt); }},
      {"second condition",
       [](AnimatorController& c) {
         // Both conditions must hold, and the one on "wave" comes second in the list.
         c.AddTransition(AnimatorController::kAnyState, "Wave", {Greater("Speed", 0.5f), If("wave")});
       },
       [](Animator& a) {
         // Both values change before the next frame, as either alone would leave the transition
         // waiting.
         a.SetFloat("Speed", 1);
         a.SetBool("wave", true);
       }},
      {"beside one waiting",
       [](AnimatorController& c) {
         // Stays unmet throughout, since "wave" is not set here; it must not hold back the
         // transition added after it.
         c.AddTransition(AnimatorController::kAnyState, "Wave", {If("wave")});
         c.AddTransition(AnimatorController::kAnyState, "Wave", {Greater("Speed", 0.5f)});
       },
       [](Animator& a) { a.SetFloat("Speed", 1); }},
  };
  for (const Case& k : cases) {
    // A new controller for each case, because each adds different transitions.
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("wave");
    c->AddBool("ready", true);
    c->AddFloat("Speed");
    // Fills the list up to 70 parameters, so that "late" comes at index 70, beyond the first 64.
    for (int i = int(c->parameters.size()); i < 70; ++i) c->AddBool("pad" + std::to_string(i));
    c->AddBool("late");
    c->AddState(ClipState("Idle", 1));
    c->AddState(ClipState("Wave", 1));
    k.conditions(*c);
    Animator* a = MakeAnimated(c);
    // An empty function marks the case whose default value must fire the transition in the first
    // frame, so there is no idle spell to check.
    if (k.set) {
      // Some frames in Idle show that the transition does not fire by itself, and that a value
      // changed after it was found waiting is still noticed.
      Step(3);
      EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << k.name << ": before";
      k.set(*a);
    }
    Step(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Wave")) << k.name;
  }
}
