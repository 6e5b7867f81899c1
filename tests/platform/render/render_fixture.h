/*
 * Gives each test its own engine, with the clock and the static screen size reset before the
 * engine is built, so values left by an earlier test don't carry over. Tests add boxes, run frames
 * on the engine and read the renderers back.
 */
#pragma once
// A fresh headless engine with one main camera at the origin looking along +Z.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/render/screen.h"

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Time::Reset();
    eng::Screen::width = 1280;
    eng::Screen::height = 720;
    engine = std::make_unique<eng::Engine>();
    GameObject* go = eng::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    camera = go->AddComponent<eng::Camera>();
    // A box at z = 600 is therefore out of range, while one at z = 150 is culled only by a shorter
    // layer distance.
    camera->farClipPlane = 500;
  }
  void TearDown() override { engine.reset(); }

  using GameObject = eng::GameObject;
  eng::MeshRenderer* Box(const eng::Vector3& position, int layer = 0) {
    GameObject* go = GameObject::Create("Box");
    go->layer = layer;
    go->transform().SetPosition(position);
    auto* r = go->AddComponent<eng::MeshRenderer>();
    r->mesh = eng::Mesh::Box();
    r->material = eng::Material::Make({1, 1, 1, 1});
    return r;
  }

  std::unique_ptr<eng::Engine> engine;
  eng::Camera* camera = nullptr;
};
