#pragma once
// A bare headless world at a fixed clock: the population manager with its
// player node at the origin and a camera there looking along +z, flat
// ground, and small helpers for owners that despawn and props that break.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "people/AIContoller.h"
#include "platform/audio/audio_system.h"
#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/renderers.h"

class WorldTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;  // one physics step per frame

  void SetUp() override {
    eng::ClassValues::ResetAll();
    eng::AudioSystem::SetHeadless(true);
    eng::Random::InitState(17);
    engine = std::make_unique<eng::Engine>();
    eng::GameObject* cam = eng::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    camera = cam->AddComponent<eng::Camera>();
    camera->farClipPlane = 1000;
    manager = eng::GameObject::Create("AIContoller")->AddComponent<game::AIContoller>();
    manager->player = &cam->transform();
    eng::GameObject* ground = eng::GameObject::Create("ground");
    ground->tag = "Street";
    auto* box = ground->AddComponent<eng::BoxCollider>();
    box->SetSize({400, 1, 400});
    box->SetCenter({0, -0.5f, 0});
  }
  void TearDown() override { engine.reset(); }

  void Frames(int n) { engine->RunFrames(n, kDt); }
  void Seconds(double s) { engine->RunSeconds(s, kDt); }

  // A renderer of a 1 m box at `at`, on its own object.
  static eng::MeshRenderer& Box(eng::GameObject& on) {
    static const auto cube = eng::Mesh::Box({1, 1, 1});
    auto* r = on.AddComponent<eng::MeshRenderer>();
    r->mesh = cube;
    r->material = eng::Material::Make({1, 1, 1, 1});
    return *r;
  }

  std::unique_ptr<eng::Engine> engine;
  eng::Camera* camera = nullptr;
  game::AIContoller* manager = nullptr;
};
