// A sale point: a 4 m square area on the data's point, the seller at its
// back edge facing out, his bubble, the buy button, a spinning marker ring
// on the ground and a house icon on both maps.
#include <memory>
#include <string>

#include "content/houses/house_parts.h"
#include "content/houses/house_people.h"
#include "content/layers.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/core/game_object.h"
#include "platform/physics/colliders.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderers.h"
#include "platform/ui/bind.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "world/Miss_check_rotate.h"
#include "world/house_sale.h"

namespace content::houses {
namespace {

using eng::GameObject;
using eng::Vector3;

constexpr float kArea = 4;            // metres across
constexpr float kRingRadius = 1.7f;
constexpr float kIconHeight = -62.6f;  // among the maps' markers, over the flat city
constexpr eng::Color kRingColor{1.0f, 0.78f, 0.15f, 1}, kIconColor{1.0f, 0.6f, 0.1f, 1};

std::shared_ptr<eng::Material> Glowing(eng::Color c) {
  auto m = eng::Material::Make(c);
  m->emission = {c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, 1};
  return m;
}

// Twelve flat dashes round a circle: the turning shows.
std::shared_ptr<eng::Mesh> RingMesh() {
  auto ring = std::make_shared<eng::Mesh>();
  const auto dash = eng::Mesh::Box({0.75f, 0.04f, 0.18f});
  for (int i = 0; i < 12; ++i) {
    const float yaw = 30.0f * float(i);
    eng::Matrix4 m = glm::mat4_cast(eng::Quat::Euler(0, yaw, 0));
    m = glm::translate(m, Vector3{0, 0, kRingRadius});
    ring->Append(*dash, m);
  }
  return ring;
}

// A flat house outline facing up, `size` metres across.
std::shared_ptr<eng::Mesh> HouseIcon(float size) {
  auto m = std::make_shared<eng::Mesh>();
  const float h = size / 2;
  m->vertices = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h * 0.2f}, {0, 0, h}, {-h, 0, h * 0.2f}};
  m->normals.assign(5, {0, 1, 0});
  m->triangles = {0, 2, 1, 0, 4, 2, 4, 3, 2};
  return m;
}

void Icon(GameObject& point, const char* name, int layer, float size) {
  GameObject* go = GameObject::Create(name, &point.transform());
  go->layer = layer;
  go->transform().SetPosition({point.transform().position().x, kIconHeight, point.transform().position().z});
  auto* r = go->AddComponent<eng::MeshRenderer>();
  r->mesh = HouseIcon(size);
  r->material = eng::Material::Make(kIconColor);
  r->material->unlit = true;
  r->castShadows = false;
  r->receiveShadows = false;
}

}  // namespace

game::house_sale& BuildSalePoint(const city::House& house, const Owned (&owned)[3], HouseScreen& screen) {
  const int n = house.count_this_house;
  GameObject* go = GameObject::Create("house_sale_0" + std::to_string(n));
  go->SetActive(false);
  go->transform().SetPosition(house.salePoint);
  auto* area = go->AddComponent<eng::BoxCollider>();
  area->SetSize({kArea, 2.5f, kArea});
  area->SetCenter({0, 1.25f, 0});
  area->SetTrigger(true);
  auto* audio = go->AddComponent<eng::AudioSource>();
  audio->spatialBlend = 1;
  audio->minDistance = 4;
  auto* sale = go->AddComponent<game::house_sale>();
  sale->count_this_house = n;
  sale->click = eng::ClipLibrary::Get("click");
  sale->buy_house = eng::ClipLibrary::Get("buy_house");
  sale->purchased_house1 = owned[0].house;
  sale->purchased_house2 = owned[1].house;
  sale->purchased_house3 = owned[2].house;

  // The seller waits at the area's edge by the house, facing out.
  GameObject& seller = Person(*go, "seller", SellerBuild(n), {1.2f, 0, kArea / 2}, 180);
  eng::Text* label = nullptr;
  sale->UI_dealer_dialog = &screen.Bubble("UI_dealer_dialog_0" + std::to_string(n), seller.transform(), "", &label);
  sale->text_dialog = label;
  eng::Button& buy = screen.BottomButton("UI_game_buttonBuyHouse_0" + std::to_string(n),
                                         eng::Call(sale, &game::house_sale::ButtonBuyHouse), &label);
  sale->UI_game_buttonBuyHouse = &buy.gameObject();
  sale->UI_game_buttonBuyHouse_text = label;

  GameObject* ring = GameObject::Create("mission_round", &go->transform());
  ring->transform().SetLocalPosition({0, 0.08f, 0});
  auto* r = ring->AddComponent<eng::MeshRenderer>();
  r->mesh = RingMesh();
  r->material = Glowing(kRingColor);
  r->castShadows = false;
  ring->AddComponent<game::Miss_check_rotate>();
  sale->mission_round = ring;

  Icon(*go, "map_icon", layers::kMinimap, 12);
  Icon(*go, "map_icon_big", layers::kBigMap, 30);
  return *sale;
}

}  // namespace content::houses
