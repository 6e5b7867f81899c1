/*
 * Adds the advert and rating services to the world scene. BuildWorldServices puts both advert
 * components on one object and links reclam_controller to the garage, then gives the spawner its
 * kiosk template and one point per terminal in the city data. The garage interface must be built
 * first, as its label is looked up here.
 */
#include "content/services/world_services.h"

#include "content/city/city_data.h"
#include "content/services/rating_kiosk.h"
#include "garage/Garage_controller.h"
#include "platform/core/game_object.h"
#include "platform/device/settings.h"
#include "platform/ui/text.h"
#include "services/Rating_terminal_spawn.h"
#include "services/Reclam_contr_ya_rewarded.h"
#include "services/reclam_controller.h"

namespace content {

using eng::GameObject;

void BuildWorldServices(game::Garage_controller& garage, GameObject& garageUi, const city::CityData& city) {
  GameObject* video = GameObject::Create("reclam_controller");
  video->AddComponent<game::Reclam_contr_ya_rewarded>();
  auto* controller = video->AddComponent<game::reclam_controller>();
  controller->garage_controller = &garage.gameObject();
  controller->_rewardedVideo = eng::settings::network_b_rewarded_placement;
  // The path has to match the object names in the garage interface; when it finds nothing, the
  // label is not assigned.
  if (eng::Transform* label = garageUi.transform().Find("int_shop_panel/slot1/text_whatchvideo"))
    controller->text_whatchvideo = label->gameObject().GetComponent<eng::Text>();

  auto* spawner = GameObject::Create("Rating_terminal_spawn")->AddComponent<game::Rating_terminal_spawn>();
  spawner->rate_terminal_template = RatingKiosk();
  for (const city::Pose& point : city.placements.ratingTerminals) {
    GameObject* p = GameObject::Create("spawn_terminal_point", &spawner->transform());
    p->transform().SetPosition(point.pos);
    p->transform().SetRotation(eng::Quat::Euler(0, point.yaw, 0));
    spawner->spawn_terminal_points.push_back(&p->transform());
  }
}

}  // namespace content
