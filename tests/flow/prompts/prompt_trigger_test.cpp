// The two trigger volumes of the first prompts: who sets them off, what they
// raise and store, and that each goes for good.
#include <gtest/gtest.h>

#include <memory>

#include "flow/Prompts_trigger_controller.h"
#include "flow/UIGame_promt.h"
#include "flow/save_keys.h"
#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/prefs.h"

namespace {

using game::Prompts_trigger_controller;
using game::UIGame_promt;

// Puts tagged bodies into or beside a trigger volume, runs the engine for a few physics steps, and
// reads the result from the stored keys and from UIGame_promt's static fields. Those fields, the
// store and gravity live outside the engine object, so every test and every table case starts by
// renewing them. Keys meant to be there already must be raised before the first step.
class PromptTriggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::ClassValues::ResetAll();
    eng::Physics::gravity = {0, 0, 0};
    eng::Prefs::OpenInMemory();
    engine = std::make_unique<eng::Engine>();
  }
  void TearDown() override {
    // The engine goes while the store is still open, so whatever runs as its objects are destroyed
    // can still reach the keys.
    engine.reset();
    eng::Prefs::Close();
    // Gravity is static and outlives the engine; left at zero it would leak into later tests in
    // the same process.
    eng::Physics::gravity = {0, -9.81f, 0};
  }
  void Restart() {
    TearDown();
    SetUp();
  }

  // Returned as a Ref, which turns false once the object is destroyed; a raw pointer could not be
  // asked.
  eng::Ref<eng::GameObject> Trigger(int which) {
    auto* go = eng::GameObject::Create("prompt_trigger");
    auto* box = go->AddComponent<eng::BoxCollider>();
    box->SetSize({4, 4, 4});
    box->SetTrigger(true);
    go->AddComponent<Prompts_trigger_controller>()->prompt_nomber = which;
    return go;
  }
  // A body with this tag, `x` metres from the trigger's centre.
  void Walker(const char* tag, float x) {
    auto* go = eng::GameObject::Create("walker");
    go->tag = tag;
    go->transform().SetPosition({x, 0, 0});
    go->AddComponent<eng::SphereCollider>()->SetRadius(0.3f);
    go->AddComponent<eng::Rigidbody>();
  }
  void Steps(int n) { engine->RunFrames(n, eng::Time::fixedDeltaTime); }

  std::unique_ptr<eng::Engine> engine;
};

TEST_F(PromptTriggerTest, ThePlayerInsideRaisesTheTriggersPromptStoresItsKeyAndRemovesIt) {
  struct Case {
    int trigger;
    keys::Flag key, otherKey;
    int prompt;
    bool stop;
  };
  const Case cases[] = {{1, keys::startPrompt_save, keys::nearcarPrompt_save, 0, false},
                        {2, keys::nearcarPrompt_save, keys::startPrompt_save, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger);
    Restart();
    // Neither case expects 7, so a trigger that leaves the number alone fails the check.
    UIGame_promt::prompt_nomber = 7;
    auto trigger = Trigger(c.trigger);
    Walker("Player", 0);
    Steps(3);
    EXPECT_TRUE(keys::Has(c.key));
    EXPECT_FALSE(keys::Has(c.otherKey));
    EXPECT_TRUE(UIGame_promt::prompt_active);
    EXPECT_EQ(UIGame_promt::prompt_nomber, c.prompt);
    EXPECT_EQ(UIGame_promt::prompt_stopactive, c.stop);
    EXPECT_FALSE(trigger) << "the trigger goes after its first contact";
  }
}

TEST_F(PromptTriggerTest, OthersAndThePlayerOutsideSetNothingOff) {
  auto trigger = Trigger(1);
  Walker("Human", 0);
  // The box reaches 2 m from its centre and this sphere comes no nearer than 4.7 m.
  Walker("Player", 5);
  Steps(10);
  EXPECT_TRUE(trigger);
  EXPECT_FALSE(keys::Has(keys::startPrompt_save));
  EXPECT_FALSE(UIGame_promt::prompt_active);
}

TEST_F(PromptTriggerTest, ATriggerWhosePromptWasShownGoesAtStartRaisingNothing) {
  keys::Raise(keys::startPrompt_save);
  keys::Raise(keys::nearcarPrompt_save);
  auto start = Trigger(1), nearCar = Trigger(2);
  Walker("Player", 0);
  Steps(3);
  EXPECT_FALSE(start);
  EXPECT_FALSE(nearCar);
  EXPECT_FALSE(UIGame_promt::prompt_active);
}

TEST_F(PromptTriggerTest, ATriggerWithTheOtherKeyStoredStays) {
  keys::Raise(keys::nearcarPrompt_save);
  // With no body in the world, only the trigger's own start check could remove it.
  auto start = Trigger(1);
  Steps(3);
  EXPECT_TRUE(start);
}

}  // namespace
