/*
 * Gives the population manager its templates, adds the spawner to the main camera and places the
 * talking pairs from the city data. Traffic is set up in either case; the pedestrian templates and
 * the pairs depend on the people flag.
 */
#include <utility>

#include "content/layers.h"
#include "content/people/pedestrians.h"
#include "content/vehicles/traffic_car.h"
#include "content/world_scene/world_parts.h"
#include "people/AICharacters_talk.h"
#include "people/AIContoller.h"
#include "people/CreateAI.h"
#include "platform/core/game_object.h"

namespace content::world {

using eng::GameObject;

void BuildPopulation(eng::GameObject& mainCamera, game::AIContoller& population, const city::CityData& city,
                     bool people) {
  population.vehiclesTemplates = TrafficCarTemplates();
  // The spawner rides on the main camera, so it follows the player.
  auto* spawner = mainCamera.AddComponent<game::CreateAI>();
  spawner->nodeMask = 1 << layers::kRoadNodes;
  if (!people) return;  // an empty template list keeps the spawner's pedestrian pass off
  population.humansTemplates = people::PedestrianTemplates();

  GameObject* spots = GameObject::Create("talking_spots");
  for (const city::Placements::TalkingSpot& s : city.placements.talkingSpots) {
    GameObject* go = GameObject::Create("AICharacters_talk", &spots->transform());
    // The pair's node goes midway between its stands: poses at x 10 and x 14 put it at x 12. It is
    // placed before the stands are made, since moving it afterwards would carry them along.
    go->transform().SetPosition((s.a.pos + s.b.pos) * 0.5f);
    auto* pair = go->AddComponent<game::AICharacters_talk>();
    pair->humansTemplates = population.humansTemplates;
    // Each pose travels with the address of the field it fills, so one body serves both stands.
    for (auto [pose, point] : {std::pair{&s.a, &pair->AI_1_point}, std::pair{&s.b, &pair->AI_2_point}}) {
      GameObject* p = GameObject::Create("stand", &go->transform());
      p->transform().SetPositionAndRotation(pose->pos, eng::Quat::Euler(0, pose->yaw, 0));
      *point = &p->transform();
    }
  }
}

}  // namespace content::world
