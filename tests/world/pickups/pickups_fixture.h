#pragma once
// A bare headless engine with an in-memory store, the coin, pack and ring
// templates the world uses in miniature, and bodies that walk or drive
// through a pickup.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "flow/UIGame_promt.h"
#include "garage/Garage_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/time.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "world/bare_world.h"
#include "world/moneta.h"
#include "world/money_ring_destroy.h"
#include "world/secretpack.h"

class PickupsTest : public BareWorldTest {
 protected:
  PickupsTest() : BareWorldTest(13) {}

  static eng::GameObject& Child(eng::GameObject& root, const char* name) {
    return *eng::GameObject::Create(name, &root.transform());
  }
  static void Trigger(eng::GameObject& root) {
    auto* sphere = root.AddComponent<eng::SphereCollider>();
    sphere->SetRadius(0.8f);
    sphere->SetTrigger(true);
  }

  const eng::Prefab ring{"ring_sound_destroy", [](eng::GameObject& root) {
    root.AddComponent<eng::AudioSource>()->spatialBlend = 1;
    root.AddComponent<game::money_ring_destroy>()->money_ring = eng::ClipLibrary::Get("coin");
  }};
  const eng::Prefab coin{"moneta", [this](eng::GameObject& root) {
    auto* m = root.AddComponent<game::moneta>();
    m->moneymodel = &Child(root, "coin");
    m->goldpartmodel = &Child(root, "gear");
    m->moneyLight = &Child(root, "coin_glow");
    m->goldpartLight = &Child(root, "gear_glow");
    m->ring_sound_destroy = &ring;
    Trigger(root);
  }};

  game::moneta* Coin(const eng::Vector3& at) {
    return eng::Instantiate(coin, at, {})->GetComponent<game::moneta>();
  }
  // A coin that drew money (or the part) on its first frame; fails the test
  // when none does in 3000 tries.
  game::moneta* CoinOfKind(bool part, const eng::Vector3& at = {}) {
    for (int tries = 0; tries < 3000; ++tries) {
      eng::Ref<game::moneta> m = Coin(at);
      Frames(1);
      if (m && (part ? m->crystal_change : m->money_change)) return m.get();
      if (m) eng::Destroy(&m->gameObject());
      Frames(1);
    }
    ADD_FAILURE() << "no coin of that kind";
    return Coin(at);
  }
  game::secretpack* Pack(int number, const eng::Vector3& at) {
    eng::GameObject* go = eng::GameObject::Create("secretpack");
    go->transform().SetPosition(at);
    auto* p = go->AddComponent<game::secretpack>();
    p->pack_nomber = number;
    p->ring_sound_destroy = &ring;
    Trigger(*go);
    return p;
  }

  // A kinematic body with the tag on the root and on each collider: the
  // player has one sphere here, a car two boxes.
  eng::Rigidbody& Body(const std::string& tag, int boxes = 0) {
    eng::GameObject* go = eng::GameObject::Create("visitor");
    go->tag = tag;
    go->transform().SetPosition({-5, 0, 0});
    auto* body = go->AddComponent<eng::Rigidbody>();
    body->SetKinematic(true);
    if (boxes == 0) go->AddComponent<eng::SphereCollider>()->SetRadius(0.4f);
    for (int i = 0; i < boxes; ++i) {
      eng::GameObject& part = Child(*go, "box");
      part.tag = tag;
      part.transform().SetLocalPosition({0, 0.3f * i, 0.5f * i});
      part.AddComponent<eng::BoxCollider>()->SetSize({1.8f, 0.6f, 1.5f});
    }
    return *body;
  }
  // Moves the body along x from 5 m before `at` to 5 m past it.
  void PassThrough(eng::Rigidbody& body, const eng::Vector3& at) {
    for (int i = 0; i <= 50; ++i) {
      body.MovePosition(at + eng::Vector3{-5.0f + 0.2f * i, 0, 0});
      Frames(1);
    }
  }

  static int Rings() { return static_cast<int>(eng::FindObjectsOfType<game::money_ring_destroy>().size()); }
};
