/*
 * Checks the hub's timed work: opening and closing the car's five elements, choosing the button
 * and its label, and getting in and out. The tests set the trigger number or call the hub, run
 * frames, then compare angles, flags and visibility. An element's angle and its open flag are
 * separate: the angle arrives well before the flag flips, so several waits end just before or just
 * after a deadline. The driving, prompt and exit flags are class-wide, and tests reset them by
 * hand where an old value would hide a result.
 */
#include "flow/UIGame_promt.h"
#include "hub_fixture.h"
#include "vehicle/Car_noexit_collider_controll.h"

using namespace eng;
using game::Car_noexit_collider_controll;
using game::GameControl;
using game::UIGame_promt;

namespace {
constexpr Vector3 kBootOpen{-60, 0, 0};
}

// Opening 60 degrees at 100 a second takes 0.6 s, closing at 250 takes 0.24 s, yet the flag waits
// 2 s either way. The opening checks fall at 0.3, 0.7, 1.9 and 2.05 s, on both sides of that
// limit.
TEST_F(HubTest, BootOpensAtItsTriggerAndClosesAgainFaster) {
  AwaitProximityCheck();
  hub->opencar_trigger_control = 1;
  Frames(1);
  EXPECT_EQ(Label(), "open boot");
  ASSERT_TRUE(button->activeSelf());
  hub->Open_Car_Elements();
  EXPECT_TRUE(hub->openDoor->isPlaying());
  Seconds(0.3);
  EXPECT_NEAR(Opening(1), 30.0f, 1.0f) << "100 degrees per second";
  EXPECT_FALSE(button->activeSelf()) << "no button while the boot moves";
  Seconds(0.4);
  EXPECT_LT(AngleTo(1, kBootOpen), 0.01f) << "open within 0.7 s";
  Seconds(1.2);
  EXPECT_FALSE(IsOpen(1)) << "the flag flips only after 2 s";
  Seconds(0.15);
  EXPECT_TRUE(IsOpen(1));
  EXPECT_EQ(Label(), "close boot");
  EXPECT_TRUE(button->activeSelf());

  hub->Open_Car_Elements();
  EXPECT_TRUE(hub->closeDoor->isPlaying());
  Seconds(0.1);
  EXPECT_NEAR(Opening(1), 60.0f - 25.0f, 1.0f) << "250 degrees per second";
  Seconds(0.2);
  EXPECT_LT(Opening(1), 0.01f);
  Seconds(1.8);
  EXPECT_FALSE(IsOpen(1));
  EXPECT_EQ(Label(), "open boot");
}

TEST_F(HubTest, EachElementOpensToItsOwnAngles) {
  const Vector3 open[] = {{-60, 0, 0}, {50, 0, 0}, {0, -70, 0}, {0, -70, 0}, {0, 70, 0}};
  AwaitProximityCheck();
  for (int n = 1; n <= 5; ++n) {
    hub->opencar_trigger_control = n;
    Frames(1);
    hub->Open_Car_Elements();
    // Just past the 2 s after which the flag flips; the angle alone would be there sooner.
    Seconds(2.05);
    EXPECT_LT(AngleTo(n, open[n - 1]), 0.01f) << "element " << n;
    EXPECT_TRUE(IsOpen(n)) << "element " << n;
  }
}

TEST_F(HubTest, LabelsSayWhatThePressWillDoInTheChosenLanguage) {
  struct Labels { const char* open[2]; const char* close[2]; };
  const Labels boot{{"open boot", "открыть багажник"}, {"close boot", "закрыть багажник"}};
  const Labels bonnet{{"open bonnet", "открыть капот"}, {"close bonnet", "закрыть капот"}};
  const Labels door{{"open door", "открыть дверь"}, {"close door", "закрыть дверь"}};
  const Labels* byTrigger[] = {&boot, &bonnet, &door, &door, &door};
  AwaitProximityCheck();
  for (float language : {0.0f, 1.0f, 2.0f}) {
    garage->language_nomber = language;
    // Only 1 selects Russian; 0 and 2 both give the English texts.
    const int lang = language == 1.0f ? 1 : 0;
    for (int n = 1; n <= 5; ++n) {
      for (bool open : {false, true}) {
        // The flag is written without turning the element, so the label is shown to follow the
        // flag and not the angle.
        IsOpen(n) = open;
        hub->opencar_trigger_control = n;
        Frames(1);
        EXPECT_EQ(Label(), open ? byTrigger[n - 1]->close[lang] : byTrigger[n - 1]->open[lang])
            << "language " << language << " trigger " << n << (open ? " open" : " closed");
      }
    }
    EXPECT_EQ(hub->button_incar_text->text(), lang ? "за руль" : "drive");
  }
}

TEST_F(HubTest, TriggerNumberDecidesWhichTriggersAndButtonShow) {
  struct Case { int trigger; bool button; std::array<bool, 5> triggers; };
  AwaitProximityCheck();
  // 6 hides every trigger, 0 shows all five without a button, and 1 to 5 leave just their own. 6
  // comes again at the end to show that it also clears what 3 had turned on.
  for (Case c : {Case{6, false, {false, false, false, false, false}},
                 Case{0, false, {true, true, true, true, true}},
                 Case{3, true, {false, false, true, false, false}},
                 Case{6, false, {false, false, false, false, false}}}) {
    hub->opencar_trigger_control = c.trigger;
    Frames(1);
    EXPECT_EQ(button->activeSelf(), c.button) << "trigger " << c.trigger;
    for (int n = 1; n <= 5; ++n)
      EXPECT_EQ(Trigger(n)->activeSelf(), c.triggers[n - 1]) << "trigger " << c.trigger << ", " << n;
    if (c.trigger == 0) {
      EXPECT_EQ(Label(), "");
    }
  }
}

TEST_F(HubTest, ElementButtonOnlyNearTheCarAndOnFoot) {
  struct Case { float metres; bool driving; bool shown; };
  for (Case c : {Case{8, false, true}, Case{8, true, false}, Case{20, false, false}}) {
    PlaceCamera(c.metres);
    GameControl::driving = c.driving;
    hub->opencar_trigger_control = 1;
    // Distance and driving state are set before this wait, so the check it waits for sees the new
    // values.
    AwaitProximityCheck();
    EXPECT_EQ(button->activeSelf(), c.shown) << c.metres << " m, driving " << c.driving;
  }
}

TEST_F(HubTest, GetInAndOutRequestsNeedThreeSecondsBetweenThem) {
  UIGame_promt::prompt_stopactive = false;
  hub->GetInVehicle();
  EXPECT_TRUE(GameControl::driving);
  EXPECT_TRUE(UIGame_promt::prompt_stopactive);
  EXPECT_TRUE(Car_noexit_collider_controll::outcat_possible);
  // Cleared again as a probe: a get-in that is accepted would set it back to true.
  UIGame_promt::prompt_stopactive = false;

  Seconds(1);
  hub->GetInVehicle();
  EXPECT_FALSE(UIGame_promt::prompt_stopactive) << "a second get-in 1 s later does nothing";
  hub->GetOutVehicle();
  EXPECT_TRUE(GameControl::driving) << "nor does a get-out";
  // 2.95 s after the get-in; the next wait ends at 3.05 s. The requests refused at 1 s and here
  // don't restart the count, or the last get-out would be refused too.
  Seconds(1.95);
  EXPECT_TRUE(hub->close_all_elements) << "the first get-in's close-all still runs for 3 s";
  hub->GetOutVehicle();
  EXPECT_TRUE(GameControl::driving) << "still inside the 3 s";
  Seconds(0.1);
  EXPECT_FALSE(hub->close_all_elements);
  // The get-in left this true, so it must be cleared for the last check to show that the get-out
  // sets it.
  Car_noexit_collider_controll::outcat_possible = false;
  hub->GetOutVehicle();
  EXPECT_FALSE(GameControl::driving) << "3 s after the get-in";
  EXPECT_TRUE(Car_noexit_collider_controll::outcat_possible);
}

TEST_F(HubTest, GettingInClosesEveryOpenElement) {
  AwaitProximityCheck();
  // Angles and flags are set by hand to skip the opening, and have to agree as they would after a
  // real one.
  Element(1)->transform().SetLocalEulerAngles(kBootOpen);
  Element(3)->transform().SetLocalEulerAngles({0, -70, 0});
  IsOpen(1) = IsOpen(3) = true;
  hub->GetInVehicle();
  Seconds(0.5);
  // Both turn at 80 degrees a second here, so after 0.5 s 30 and 20 degrees remain, and after 1 s
  // both are shut. The boot's own button closes it at 250.
  EXPECT_NEAR(Opening(3), 70.0f - 40.0f, 1.0f) << "80 degrees per second";
  EXPECT_NEAR(Opening(1), 60.0f - 40.0f, 1.0f);
  Seconds(0.5);
  EXPECT_LT(Opening(1), 0.01f);
  EXPECT_LT(Opening(3), 0.01f);
  EXPECT_TRUE(IsOpen(1)) << "the flags clear at the end of the 3 s";
  Seconds(2.05);
  EXPECT_FALSE(hub->close_all_elements);
  for (int n = 1; n <= 5; ++n) EXPECT_FALSE(IsOpen(n)) << n;
}

TEST_F(HubTest, TheElementButtonNeverFlashesUpWhileDriving) {
  AwaitProximityCheck();
  hub->opencar_trigger_control = 1;
  Frames(1);
  ASSERT_TRUE(button->activeSelf());
  hub->GetInVehicle();
  // Four seconds, so the frames after the 3 s close-all are covered as well, with the trigger
  // number still at 1.
  for (int i = 0; i < 240; ++i) {
    Frames(1);
    ASSERT_FALSE(button->activeSelf()) << "frame " << i;
  }
}

TEST_F(HubTest, WalkingFarFromTheCarClosesItsElementsWithinEightSeconds) {
  struct Case { float metres; bool closes; };
  // The two distances lie on either side of the limit; at 60 m the bonnet must keep both its angle
  // and its flag.
  for (Case c : {Case{80, true}, Case{60, false}}) {
    SCOPED_TRACE(c.metres);
    TearDown();
    SetUp();
    Element(2)->transform().SetLocalEulerAngles({50, 0, 0});
    IsOpen(2) = true;
    PlaceCamera(c.metres);
    Seconds(8.05);
    EXPECT_EQ(hub->close_all_elements, c.closes);
    Seconds(2.0);
    EXPECT_EQ(IsOpen(2), !c.closes);
    EXPECT_EQ(Opening(2) < 0.01f, c.closes);
  }
}

TEST_F(HubTest, AnElementKeepsMovingWhenThePlayerStepsOutOfItsTrigger) {
  AwaitProximityCheck();
  hub->opencar_trigger_control = 1;
  Frames(1);
  hub->Open_Car_Elements();
  Seconds(0.2);
  // The boot is about 20 degrees open at this point; the remaining 40 and the flag at 2 s must
  // follow without the trigger.
  hub->opencar_trigger_control = 0;  // walked out
  Seconds(1.9);
  EXPECT_LT(AngleTo(1, kBootOpen), 0.01f);
  EXPECT_TRUE(IsOpen(1)) << "the flag matches the boot's angle";
}
