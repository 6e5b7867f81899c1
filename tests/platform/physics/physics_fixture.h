#pragma once
// A fresh headless engine per test with one physics step per frame, and
// builders for the ground, boxes and a plain four-wheel test car.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/query_memo.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::ClassValues::ResetAll();
    eng::Physics::gravity = {0, -9.81f, 0};
    eng::Physics::queriesHitTriggers = true;
    eng::Physics::ResetLayerCollisions();
    engine = std::make_unique<eng::Engine>();
  }
  void TearDown() override {
    engine.reset();
    eng::Physics::ResetLayerCollisions();
  }

  // Drops every object and system and starts again (between table cases).
  void FreshEngine() {
    engine.reset();
    engine = std::make_unique<eng::Engine>();
  }

  // Frames of one fixed step each.
  void Steps(int n) { engine->RunFrames(n, eng::Time::fixedDeltaTime); }
  void Seconds(float s) { Steps(static_cast<int>(std::lround(s / eng::Time::fixedDeltaTime))); }

  // A flat static triangle mesh, top at y = 0, tilted by pitch/roll degrees.
  eng::GameObject* Ground(float half = 500.0f, float pitch = 0.0f, float roll = 0.0f) {
    auto* go = eng::GameObject::Create("Ground");
    go->tag = "street";
    go->transform().SetEulerAngles({pitch, 0, roll});
    auto* mesh = go->AddComponent<eng::MeshCollider>();
    mesh->SetMesh({{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}},
                  {0, 2, 1, 0, 3, 2});
    return go;
  }

  eng::BoxCollider* StaticBox(const eng::Vector3& pos, const eng::Vector3& size,
                              std::string name = "Wall") {
    auto* go = eng::GameObject::Create(std::move(name));
    go->transform().SetPosition(pos);
    auto* box = go->AddComponent<eng::BoxCollider>();
    box->SetSize(size);
    return box;
  }

  eng::Rigidbody* DynamicBox(const eng::Vector3& pos, const eng::Vector3& size, float mass = 1.0f,
                             std::string name = "Box") {
    auto* go = eng::GameObject::Create(std::move(name));
    go->transform().SetPosition(pos);
    go->AddComponent<eng::BoxCollider>()->SetSize(size);
    auto* rb = go->AddComponent<eng::Rigidbody>();
    rb->SetMass(mass);
    return rb;
  }

  std::unique_ptr<eng::Engine> engine;
};

// True when every component of v is a finite number.
inline bool Finite(const eng::Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
