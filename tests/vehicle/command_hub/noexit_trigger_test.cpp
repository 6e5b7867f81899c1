/*
 * Checks how a trigger zone drives the static flag outcat_possible as bodies enter and leave it.
 * The fixture puts a unit box trigger at the origin, Ball makes bodies outside it, and MoveTo
 * carries them in or out through physics steps.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "vehicle/Car_noexit_collider_controll.h"

using namespace eng;
using game::Car_noexit_collider_controll;

class NoExitTriggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClassValues::ResetAll();
    engine = std::make_unique<Engine>();
    GameObject* zone = GameObject::Create("noexit_trigger");
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetSize({1, 1, 1});
    box->SetTrigger(true);
    zone->AddComponent<Car_noexit_collider_controll>();
  }
  void TearDown() override { engine.reset(); }

  // A small kinematic ball parked well away from the zone.
  Rigidbody* Ball(float x) {
    GameObject* go = GameObject::Create("ball");
    go->transform().SetPosition({x, 0, 5});
    go->AddComponent<SphereCollider>()->SetRadius(0.2f);
    auto* body = go->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    return body;
  }
  // The move is carried out by physics, so a few fixed-length frames run before the flag is read.
  void MoveTo(Rigidbody* body, const Vector3& at) {
    body->MovePosition(at);
    engine->RunFrames(3, Time::fixedDeltaTime);
  }

  std::unique_ptr<Engine> engine;
};

// The third step tells a last-event flag from a count of bodies inside: b is still in the zone
// when a leaves, yet the flag turns true.
TEST_F(NoExitTriggerTest, TheLastEnterOrExitWins) {
  Rigidbody* a = Ball(0);
  Rigidbody* b = Ball(2);
  engine->RunFrames(1);
  EXPECT_TRUE(Car_noexit_collider_controll::outcat_possible) << "allowed from the first frame";
  struct Step { Rigidbody* body; Vector3 to; bool possible; const char* what; };
  for (Step s : {Step{a, {0, 0, 0}, false, "a enters"}, Step{b, {0.2f, 0, 0}, false, "b enters"},
                 Step{a, {0, 0, 5}, true, "a leaves while b is still inside"},
                 Step{a, {0, 0, 0}, false, "a enters again"}}) {
    MoveTo(s.body, s.to);
    EXPECT_EQ(Car_noexit_collider_controll::outcat_possible, s.possible) << s.what;
  }
}
