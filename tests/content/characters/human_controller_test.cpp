/*
 * Drives the human animator controller on a bare object, with no body, and checks which state it
 * is in and how far the clip has run. Each test changes parameters, steps frames so that
 * transitions can be taken, then reads State and T. PlayOut steps on to the end of the current
 * clip, for the tests that depend on what follows it.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/characters/human_animator_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/core_fixture.h"

using namespace eng;
using content::CarStepStateName;
using content::HumanAnimatorController;

class HumanController : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    animator = GameObject::Create("person")->AddComponent<Animator>();
    animator->SetController(HumanAnimatorController());
  }
  std::string State() const { return std::string(animator->GetCurrentAnimatorStateInfo(0).name); }
  // Counted in clip lengths: 1 is the end, and a state that holds its last pose goes on past 1.
  float T() const { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }
  // Frames until the current state's clip has ended.
  void PlayOut() {
    while (T() < 1) Frames(1);
  }
  Animator* animator = nullptr;
};

TEST_F(HumanController, StartsGroundedAndMovesOnFootByItsParameters) {
  EXPECT_EQ(State(), "Grounded");
  animator->SetBool("Crouch", true);
  Frames(1);
  EXPECT_EQ(State(), "Crouching");
  // Crouch is still raised, so this also shows that leaving the ground wins over crouching.
  animator->SetBool("OnGround", false);
  Frames(1);
  EXPECT_EQ(State(), "Airborne");
  animator->SetBool("OnGround", true);
  animator->SetBool("Crouch", false);
  Frames(1);
  EXPECT_EQ(State(), "Grounded");
}

TEST_F(HumanController, CarSequenceStepsByCarStatusAndEndsOnFoot) {
  // As the car sequence drives it: each step restarts with the next value.
  animator->ForceStateNormalizedTime(0);
  animator->SetFloat("CarStatus", 1);
  animator->SetBool("DriveCar", true);
  animator->Play("Drive Car");
  for (int step = 1; step <= 6; ++step) {
    if (step > 1) {
      PlayOut();
      animator->SetFloat("CarStatus", static_cast<float>(step));
      // PlayOut leaves the time at 1 or more; going back to 0 makes the next step count from its
      // start, as the T() < 0.1 check expects.
      animator->ForceStateNormalizedTime(0);
    }
    Frames(1);
    EXPECT_EQ(State(), CarStepStateName(step)) << step;
    EXPECT_LT(T(), 0.1f) << step;
  }
  // The door is shut after half of the last clip; walking resumes only
  // after "DriveCar" is cleared.
  while (T() < 0.8f) Frames(1);
  EXPECT_EQ(State(), CarStepStateName(6));
  animator->SetBool("DriveCar", false);
  Frames(1);
  EXPECT_EQ(State(), "Grounded");
}

TEST_F(HumanController, SitDownHoldsUntilTheNextStep) {
  animator->SetFloat("CarStatus", 4);
  animator->SetBool("DriveCar", true);
  animator->Play("Drive Car", 0, 0);
  Frames(1);
  ASSERT_EQ(State(), CarStepStateName(4));
  Frames(600);  // driving for ten seconds
  EXPECT_EQ(State(), CarStepStateName(4));
  EXPECT_GE(T(), 1.0f);
}

TEST_F(HumanController, ActionPulsesPlayTheirClipAndReturn) {
  const char* pulses[] = {"dance_1", "dance_2", "dance_3", "hello_anim01", "talk_no_anim",
                          "angry1_anim", "angry2_anim", "drink", "podbor", "padenie"};
  for (const char* p : pulses) {
    animator->SetBool(p, true);
    Frames(6);  // a 0.1 s pulse
    animator->SetBool(p, false);
    const std::string playing = State();
    EXPECT_NE(playing, "Grounded") << p;
    // The first of the six frames enters the state at time 0 and the other five advance it, 5/60 s
    // in all: about 0.042 of a 2 s clip. A flag that restarted the clip while raised would leave a
    // smaller value.
    EXPECT_NEAR(T(), 5 / 60.0f / animator->GetCurrentAnimatorStateInfo(0).length, 1e-3f) << p;
    PlayOut();
    Frames(1);
    EXPECT_EQ(State(), "Grounded") << p;
  }
}

TEST_F(HumanController, HeldActionsLastUntilTheirEndFlag) {
  struct Case {
    const char* start;
    const char* end;
    bool endValue;
  } cases[] = {{"phone_look", "phone_look", false}, {"talk_anim03", "talk_stop", true},
               {"talk_anim08", "talk_stop", true}};
  for (const Case& c : cases) {
    animator->SetBool(c.start, true);
    Frames(18);
    // phone_look is ended by clearing its own flag, so it must stay raised here. The names are
    // compared as strings because != on two char pointers compares addresses.
    if (std::string(c.start) != c.end) animator->SetBool(c.start, false);
    Frames(600);
    EXPECT_NE(State(), "Grounded") << c.start;
    animator->SetBool(c.end, c.endValue);
    Frames(1);
    EXPECT_EQ(State(), "Grounded") << c.start;
    // Both talk cases share talk_stop; left raised, it could end the second one early.
    if (std::string(c.start) != c.end) animator->SetBool(c.end, false);
  }
}

TEST_F(HumanController, HostAnswersStartOnlyFromStanding) {
  animator->SetBool("dialog_next_pose", true);
  Frames(1);
  EXPECT_EQ(State(), "Dialog Next");
  Frames(300);  // the flag stays raised: the pose holds and does not restart
  EXPECT_EQ(State(), "Dialog Next");
  EXPECT_GT(T(), 1);
  // dialog_next_pose is still raised, so the new answer has to take over from a held pose within
  // one frame.
  animator->SetBool("dialog_success_pose", true);
  Frames(1);
  EXPECT_EQ(State(), "Dialog Success");
}
