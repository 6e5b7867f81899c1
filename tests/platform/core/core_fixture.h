/*
 * Class-wide values are reset before the engine is built, so it starts from defaults. Fixtures
 * that override SetUp must call this one first, since engine is null until then.
 */
#pragma once
// A fresh headless engine per test, every class-wide value at its start state.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input/input.h"
#include "platform/core/prefab.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::ClassValues::ResetAll();
    eng::Input::Reset();
    eng::SceneManager::ClearRegistry();
    engine = std::make_unique<eng::Engine>();
  }
  void TearDown() override {
    // The engine goes while the scene registry is still filled.
    engine.reset();
    eng::SceneManager::ClearRegistry();
  }
  void Frames(int n) { engine->RunFrames(n); }
  std::unique_ptr<eng::Engine> engine;
};
