#pragma once
// A bare headless engine with an in-memory store, the garage controller, a
// camera, sale points and an agent wired as the world wires them (without
// their looks), and a player body that walks in and out of their areas.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "flow/UIGame_promt.h"
#include "flow/save_keys.h"
#include "garage/Garage_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/core/game_object.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "world/bare_world.h"
#include "world/house_sale.h"
#include "world/houses_sentence_buy.h"

class HousesTest : public BareWorldTest {
 protected:
  // The store a run starts from: language, character and name.
  static void Store(float language, int character, const std::string& name) {
    eng::Prefs::SetFloat("language", language);
    eng::Prefs::SetInt(keys::sexual_character, character);
    eng::Prefs::SetString(keys::playername_save, name);
  }

  game::Garage_controller& Garage() {
    engine->BeginCreation();
    auto* g = eng::GameObject::Create("Garage_controller")->AddComponent<game::Garage_controller>();
    engine->EndCreation();
    return *g;
  }
  eng::GameObject& Camera(const eng::Vector3& at) {
    eng::GameObject* go = eng::GameObject::Create("Main Camera");
    go->transform().SetPosition(at);
    return *go;
  }

  static eng::GameObject& Object(const char* name, bool active = true) {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->SetActive(active);
    return *go;
  }
  static eng::Text& Label(const char* name, std::string_view text = "") {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->AddComponent<eng::RectTransform>();
    auto* t = go->AddComponent<eng::Text>();
    t->SetText(text);
    return *t;
  }

  // The owned versions of the three houses, hidden.
  struct Owned {
    eng::GameObject* house[3];
  };
  static Owned OwnedHouses() {
    return {{&Object("purchased_house1", false), &Object("purchased_house2", false),
             &Object("purchased_house3", false)}};
  }

  // Sale point of `house` at `at`: a 4 m trigger box, its audio source,
  // bubble, button with its label and marker ring; active unless `active`.
  game::house_sale& SalePoint(int house, const eng::Vector3& at, const Owned& owned, bool active = true) {
    eng::GameObject& go = Object("house_sale", active);
    go.transform().SetPosition(at);
    auto* area = go.AddComponent<eng::BoxCollider>();
    area->SetSize({4, 3, 4});
    area->SetCenter({0, 1.5f, 0});
    area->SetTrigger(true);
    go.AddComponent<eng::AudioSource>();
    auto* s = go.AddComponent<game::house_sale>();
    s->count_this_house = house;
    s->UI_dealer_dialog = &Object("bubble");
    s->UI_game_buttonBuyHouse = &Object("button_buy");
    s->mission_round = &Object("mission_round");
    s->text_dialog = &Label("text_dialog");
    s->UI_game_buttonBuyHouse_text = &Label("text_buy");
    s->purchased_house1 = owned.house[0];
    s->purchased_house2 = owned.house[1];
    s->purchased_house3 = owned.house[2];
    s->click = eng::ClipLibrary::Get("click");
    s->buy_house = eng::ClipLibrary::Get("coin");
    return *s;
  }

  // The agent at the origin with his 3 m area, bubble, button and plaques,
  // over three inactive sale points far apart; built in one creation, as
  // the world builds him.
  struct Agent {
    eng::Ref<game::houses_sentence_buy> agent;
    eng::Ref<game::house_sale> sale[3];
    Owned owned;
  };
  Agent MakeAgent() {
    engine->BeginCreation();
    Agent a;
    a.owned = OwnedHouses();
    for (int n = 1; n <= 3; ++n) a.sale[n - 1] = &SalePoint(n, {200.0f * n, 0, 0}, a.owned, false);
    eng::GameObject& go = Object("house_agent");
    auto* area = go.AddComponent<eng::SphereCollider>();
    area->SetRadius(3);
    area->SetTrigger(true);
    auto* h = go.AddComponent<game::houses_sentence_buy>();
    h->UI_dealer_dialog = &Object("bubble");
    h->UI_game_buttonBuyHouse = &Object("button_understand");
    h->text_dialog = &Label("text_dialog", "Hello! Several houses are for sale in our city.");
    h->UI_game_buttonBuyHouse_text = &Label("text_understand", "понял");
    h->house_sale_01 = &a.sale[0]->gameObject();
    h->house_sale_02 = &a.sale[1]->gameObject();
    h->house_sale_03 = &a.sale[2]->gameObject();
    h->purchased_house1 = a.owned.house[0];
    h->purchased_house2 = a.owned.house[1];
    h->purchased_house3 = a.owned.house[2];
    h->table_purchased_house_1 = &Label("plaque1");
    h->table_purchased_house_2 = &Label("plaque2");
    h->table_purchased_house_3 = &Label("plaque3");
    a.agent = h;
    engine->EndCreation();
    return a;
  }

  // A kinematic capsule tagged "Player", 10 m west of the origin.
  eng::Rigidbody& Player() {
    eng::GameObject* go = eng::GameObject::Create("player");
    go->tag = "Player";
    go->transform().SetPosition({-10, 0, 0});
    auto* body = go->AddComponent<eng::Rigidbody>();
    body->SetKinematic(true);
    auto* capsule = go->AddComponent<eng::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter({0, 0.9f, 0});
    return *body;
  }
  void MoveTo(eng::Rigidbody& body, const eng::Vector3& at, int frames = 3) {
    body.MovePosition(at);
    Frames(frames);
  }

  static bool Played(eng::AudioSource& source, const std::shared_ptr<eng::AudioClip>& clip) {
    for (auto& v : source.oneShots())
      if (v.clip == clip.get()) return true;
    return false;
  }
  static bool Shown(const eng::Ref<eng::GameObject>& go) { return go && go->activeSelf(); }
};
