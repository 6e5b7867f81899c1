#pragma once
// A bare headless world at a fixed clock: the population manager with its
// player node at the origin and a camera there looking along +z, flat
// ground, and small helpers for owners that despawn and props that break.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "people/AIContoller.h"
#include "platform/core/game_object.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/renderers.h"
#include "world/bare_world.h"

class WorldTest : public BareWorldTest {
 protected:
  WorldTest() : BareWorldTest(17) {}

  void SetUp() override {
    BareWorldTest::SetUp();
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

  // A renderer of a 1 m box at `at`, on its own object.
  static eng::MeshRenderer& Box(eng::GameObject& on) {
    static const auto cube = eng::Mesh::Box({1, 1, 1});
    auto* r = on.AddComponent<eng::MeshRenderer>();
    r->mesh = cube;
    r->material = eng::Material::Make({1, 1, 1, 1});
    return *r;
  }

  eng::Camera* camera = nullptr;
  game::AIContoller* manager = nullptr;
};
