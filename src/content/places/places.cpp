#include "content/places/places.h"

#include "content/layers.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/particle_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "world/Layer_Distance.h"
#include "world/blackout_display.h"
#include "world/fountain_distance.h"

namespace content::places {

using eng::GameObject;

void BuildStartFade() {
  GameObject* go = GameObject::Create("blackout_display");
  auto* canvas = go->AddComponent<eng::Canvas>();
  canvas->sortingOrder = 500;  // over the game, the garage and the maps; under the service dialogs
  auto* image = go->AddComponent<eng::Image>();
  image->color = {0, 0, 0, 1};
  image->raycastTarget = false;
  go->AddComponent<game::blackout_display>();
}

void BuildFountains(const city::CityData& city, GameObject& mainCamera) {
  for (const city::Prop& p : city.props) {
    if (p.kind != "fountain") continue;
    // From the basin's top (the city's fountain is 2.4 m high): a spray
    // thrown up and falling back into the pool, white-blue, short-lived.
    GameObject* go = GameObject::Create("fountain_jets");
    go->transform().SetPosition(p.pose.pos + eng::Vector3{0, 2.45f, 0});
    auto* jets = go->AddComponent<eng::ParticleSystem>();
    jets->playOnAwake = false;  // the first distance look starts it
    jets->startColor = {0.88f, 0.95f, 1.0f, 0.9f};
    jets->rate = 130;
    jets->lifetime = 1.5f;
    jets->startSpeed = 5;
    jets->startSize = 0.28f;
    jets->gravity = 0.9f;
    jets->spread = 20;
    jets->maxParticles = 220;
    go->AddComponent<game::fountain_distance>()->main_camera = &mainCamera;
  }
}

void AddLayerDistances(GameObject& mainCamera) {
  auto* d = mainCamera.AddComponent<game::Layer_Distance>();
  d->distances[content::layers::kSmallProps] = kSmallPropsDistance;
  d->distances[content::layers::kPickups] = kPickupsDistance;
}

}  // namespace content::places
