// Placements from the city data: the car finder's points along the roads,
// the part drops (their pick-up comes with the part drops themselves; for now
// each is a gold wheel or wing) and the trigger volumes of the first prompts.
#include "content/world_scene/world_parts.h"
#include "flow/Game_controller.h"
#include "flow/Prompts_trigger_controller.h"
#include "platform/physics/colliders.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderers.h"

namespace content::world {

void BuildTeleportPoints(game::Game_controller& controller, const city::CityData& city) {
  eng::GameObject* parent = eng::GameObject::Create("teleport_points");
  int n = 0;
  for (const city::Pose& p : city.placements.carFinderPoints) {
    eng::GameObject* go = eng::GameObject::Create("teleport_point_" + std::to_string(++n), &parent->transform());
    go->transform().SetPosition(p.pos);
    go->transform().SetEulerAngles({0, p.yaw, 0});
    controller.teleport_points.emplace_back(&go->transform());
  }
}

void BuildDrops(const city::CityData& city) {
  auto gold = eng::Material::Make({0.95f, 0.75f, 0.2f, 1});
  gold->smoothness = 0.8f;
  gold->emission = {0.25f, 0.18f, 0.02f, 1};
  const auto wheel = eng::Mesh::Cylinder(0.35f, 0.25f, 16);
  const auto wing = eng::Mesh::Box({1.2f, 0.08f, 0.35f});
  for (const city::Drop& d : city.placements.drops) {
    eng::GameObject* go = eng::GameObject::Create(d.name);
    go->transform().SetPosition(d.pos);
    eng::GameObject* look = eng::GameObject::Create("look", &go->transform());
    const bool isWheel = d.name.find("wheel") != std::string::npos;
    look->transform().SetLocalPosition({0, 0.6f, 0});
    look->transform().SetLocalEulerAngles({0, 0, isWheel ? 90.0f : 0.0f});
    auto* r = look->AddComponent<eng::MeshRenderer>();
    r->mesh = isWheel ? wheel : wing;
    r->material = gold;
  }
}

void BuildPromptTriggers(const city::CityData& city) {
  for (const city::PromptVolume& v : city.placements.prompts) {
    eng::GameObject* go = eng::GameObject::Create(v.name);
    go->transform().SetPosition(v.box.center);
    auto* box = go->AddComponent<eng::BoxCollider>();
    box->SetSize(v.box.size);
    box->SetTrigger(true);
    // The data numbers the prompt; the trigger counts from 1.
    go->AddComponent<game::Prompts_trigger_controller>()->prompt_nomber = v.number + 1;
  }
}

}  // namespace content::world
