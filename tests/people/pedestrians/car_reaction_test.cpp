// A pedestrian and cars: the near-car check, the gestures, the nearest-car
// search, and hits by speed.
#include <gtest/gtest.h>

#include <cmath>

#include "pedestrian_fixture.h"

using namespace eng;

namespace {
constexpr const char* kGestures[] = {"hello_anim01", "talk_no_anim", "angry1_anim", "angry2_anim"};
}

class CarReactionTest : public PedestrianTest {
 protected:
  // A pedestrian held in place (its agent off: it neither walks nor draws
  // destinations), its first frame done.
  game::AICharacterControl& StandingPedestrian() {
    auto& p = MakePedestrian();
    Frames(1);
    p.agent->SetEnabled(false);
    return p;
  }
  // Runs to just before the next normal check (every 2.5 s from the start).
  void ToJustBeforeCheck(int check) {
    while (Time::time < 2.5 * check - 0.03) Frames(1);
  }
  bool AnyGesture(game::AICharacterControl& p) {
    for (const char* g : kGestures)
      if (Anim(p).GetBool(g)) return true;
    return false;
  }
};

TEST_F(CarReactionTest, ACarCloserThanFourMetresStopsThePedestrianFacingItUpright) {
  struct Case {
    float distance;
    bool stops;
  };
  for (const Case c : {Case{4.0f, false}, Case{3.99f, true}}) {
    SCOPED_TRACE(c.distance);
    TearDown();
    SetUp();
    auto& p = StandingPedestrian();
    ToJustBeforeCheck(1);
    const Vector3 at = Pos(p);
    // The car stands off to the side and a little higher: the turn must be about the vertical only.
    GameObject& car = MakeCar(at + Vector3{0, 0, 0});
    car.transform().SetPosition(at + Vector3{-c.distance, 0, 0});
    car.GetComponent<BoxCollider>()->SetEnabled(false);  // only its position counts here
    Frames(3);
    EXPECT_EQ(p.agent->isStopped, c.stops);
    EXPECT_EQ(p.near_car, c.stops);
    if (!c.stops) continue;
    Frames(8);  // past a gesture's 0.1 s pulse, when there is one
    EXPECT_GT(p.action_timer, 0);
    const Vector3 f = p.transform().forward();
    EXPECT_LT(f.x, -0.99f);                  // faces the car
    EXPECT_NEAR(p.transform().up().y, 1, 1e-4f);  // upright
  }
}

TEST_F(CarReactionTest, AfterAGestureNoOtherForTenSecondsButTheShortStopsGoOn) {
  auto& p = StandingPedestrian();
  GameObject& car = MakeCar(Pos(p) + Vector3{-3, 0, 0});
  car.GetComponent<BoxCollider>()->SetEnabled(false);
  // Checks come every 2.5 s; find the first gesture (19 in 100 checks).
  int checks = 0;
  while (!AnyGesture(p) && checks < 400) {
    const double until = Time::time + 2.5;
    while (Time::time < until && !AnyGesture(p)) Frames(1);
    ++checks;
  }
  ASSERT_TRUE(AnyGesture(p));
  const double gestureAt = Time::time;
  Frames(7);
  EXPECT_FALSE(AnyGesture(p));  // a 0.1 s pulse
  EXPECT_GE(p.action_timer, 3.5f - 0.05f);
  EXPECT_LE(p.action_timer, 5.0f);
  EXPECT_GT(p.reaction_pause_timer, 9.9f);
  // Within the 10 s: checks still stop the pedestrian for 0.2 to 0.5 s, with no gesture.
  int shortStops = 0;
  while (Time::time < gestureAt + 9.8) {
    const float before = p.action_timer;
    Frames(1);
    EXPECT_FALSE(AnyGesture(p)) << Time::time - gestureAt;
    if (p.action_timer > before + 0.1f) {
      EXPECT_GE(p.action_timer, 0.19f);
      EXPECT_LE(p.action_timer, 0.5f);
      ++shortStops;
    }
  }
  EXPECT_GE(shortStops, 1);
}

TEST_F(CarReactionTest, FindNearObjectTakesTheNearestAndKeepsTheFirstOfATie) {
  auto& p = StandingPedestrian();
  const Vector3 at = Pos(p);
  EXPECT_EQ(p.findNearObject("Vehicle"), nullptr);  // none: near_auto stays as it was
  EXPECT_EQ(p.near_auto.get(), nullptr);

  GameObject& far = MakeCar(at + Vector3{10, 0, 0});
  GameObject& tieA = MakeCar(at + Vector3{0, 0, 6});
  GameObject& tieB = MakeCar(at + Vector3{0, 0, -6});
  EXPECT_EQ(p.findNearObject("Vehicle"), &tieA);
  EXPECT_EQ(p.near_auto.get(), &tieA);
  (void)far;
  (void)tieB;

  for (GameObject* car : {&far, &tieA, &tieB}) Destroy(car);
  Frames(1);
  EXPECT_EQ(p.findNearObject("Vehicle"), nullptr);
  EXPECT_EQ(p.near_auto.get(), nullptr);  // the remembered car is gone
}

TEST_F(CarReactionTest, ARemovedCarTurnsNobody) {
  auto& p = StandingPedestrian();
  const Vector3 at = Pos(p);
  GameObject& car = MakeCar(at + Vector3{-3, 0, 0});
  car.GetComponent<BoxCollider>()->SetEnabled(false);
  ToJustBeforeCheck(1);
  Frames(3);
  ASSERT_TRUE(p.near_car);
  p.action_timer = 3;  // a long pause
  Destroy(&car);
  Frames(1);
  p.transform().SetRotation(Quat::Euler(0, 40, 0));
  const Quaternion facing = p.transform().rotation();
  Frames(10);
  EXPECT_LT(Quat::Angle(p.transform().rotation(), facing), 0.5f);
}

// Hits by a car, (speed, seconds since a knock-down) -> what happens.
TEST_F(CarReactionTest, HitsByCarSpeed) {
  enum Result { Nothing, KnockDown, Death };
  struct Case {
    float speed;
    float afterKnockDown;  // below 0: no knock-down before
    Result result;
  };
  const Case cases[] = {
      {2.0f, -1, Nothing}, {2.01f, -1, KnockDown}, {10.0f, -1, KnockDown}, {10.01f, -1, Death},
      {1.6f, 1, Death},    {1.6f, 3, Nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.speed << " m/s, " << c.afterKnockDown << " s after");
    TearDown();
    SetUp();
    auto& p = StandingPedestrian();
    GameObject* self = &p.gameObject();
    Frames(30);
    if (c.afterKnockDown >= 0) {
      GameObject& first = MakeCar(Pos(p) + Vector3{0, 0.9f, -2.3f}, {0, 0, 4});
      while (!p.fear) Frames(1);
      Destroy(&first);
      const double knockedAt = Time::time;
      while (Time::time < knockedAt + c.afterKnockDown - 0.2) Frames(1);
    }
    const bool feared = p.fear;
    // The car starts 0.1 m from the capsule and meets it within a few steps.
    MakeCar(Pos(p) + Vector3{-(0.3f + 0.9f + 0.1f), 0.9f, 0}, {c.speed, 0, 0});
    Frames(20);
    auto* control = self->GetComponent<game::AICharacterControl>();
    switch (c.result) {
      case Nothing:
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->fear, feared);
        break;
      case KnockDown:
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->fear);
        break;
      case Death:
        EXPECT_EQ(control, nullptr);
        break;
    }
  }
}
