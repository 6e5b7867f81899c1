// Placements from the city data: the car finder's points along the roads
// and the trigger volumes of the first prompts.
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
