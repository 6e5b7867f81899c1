#pragma once
// A fresh headless engine per test with the physics world, every class-wide
// value at its start state, and helpers to place plain nodes and walls.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input/input.h"
#include "platform/core/time.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics.h"

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::ClassValues::ResetAll();
    eng::Input::Reset();
    engine = std::make_unique<eng::Engine>();
  }
  void TearDown() override { engine.reset(); }

  void Frames(int n) { engine->RunFrames(n); }
  void Seconds(double s) { engine->RunSeconds(s); }

  static eng::GameObject* Node(const std::string& name, const eng::Vector3& at,
                               const eng::Vector3& euler = {0, 0, 0},
                               eng::GameObject* parent = nullptr) {
    eng::GameObject* go = eng::GameObject::Create(name, parent ? &parent->transform() : nullptr);
    go->transform().SetPosition(at);
    go->transform().SetEulerAngles(euler);
    return go;
  }
  // A box across the +Z/−Z axis, its near face `face` on z.
  static eng::GameObject* WallBehind(float face, bool trigger) {
    eng::GameObject* go = Node("wall", {0, 1, face - 0.5f});
    auto* box = go->AddComponent<eng::BoxCollider>();
    box->SetSize({10, 6, 1});
    box->SetTrigger(trigger);
    return go;
  }

  std::unique_ptr<eng::Engine> engine;
};
