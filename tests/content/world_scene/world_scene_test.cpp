// The world scene as the executable loads it: every object the world
// controller and the other owners look for, wired; the car and the player at
// their places; the first hint prompt.
#include "content/world_scene/world_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "content/world_scene/world_scene_fixture.h"

#include "content/city/city_data.h"
#include "content/layers.h"
#include "flow/Game_controller.h"
#include "flow/UIGame_promt.h"
#include "garage/Garage_controller.h"
#include "people/AIContoller.h"
#include "platform/audio/audio_system.h"
#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/physics/colliders.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderers.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "vehicle/GameControl.h"
#include "vehicle/PlayerCamera.h"
#include "vehicle/VehicleCamera.h"
#include "world/MoneySpawnPoint.h"
#include "world/fountain_distance.h"
#include "world/moneta.h"
#include "world/secretpack.h"

namespace {

using eng::GameObject;
using eng::Vector3;

class WorldSceneTest : public WorldSceneFixture {
 protected:
  // Looks the object up afresh on each call, so after a second load it gives that world's
  // controller. It returns null if the object or its component is absent, which lets a test assert
  // on it before use.
  game::Game_controller* Controller() const {
    GameObject* go = GameObject::Find("Game_controller");
    return go ? go->GetComponent<game::Game_controller>() : nullptr;
  }
};

// Passing true includes inactive children. The error panel is hidden when the world starts, so its
// texts would be missed without it.
std::vector<std::string> Texts(const GameObject& panel) {
  std::vector<std::string> out;
  for (auto* t : panel.GetComponentsInChildren<eng::Text>(true)) out.push_back(t->text());
  return out;
}

TEST_F(WorldSceneTest, TheWorldHoldsEveryObjectTheControllersLookForWired) {
  engine->LoadSceneNow(content::kWorldSceneIndex);
  engine->RunFrames(3);
  game::Game_controller* gc = Controller();
  ASSERT_NE(gc, nullptr);
  // These references are checked as one condition, so a failure says that one is unset but not
  // which.
  EXPECT_TRUE(gc->main_camera && gc->main_game_car && gc->main_character_man && gc->minimap_car_icon &&
              gc->minimap_car_backflash && gc->button_find_teleport_car && gc->ui_panel_error_find_car &&
              gc->horn && gc->horn_2);
  EXPECT_GE(gc->teleport_points.size(), 40u);
  EXPECT_EQ(gc->main_game_player->tag, "Player");
  ASSERT_TRUE(gc->point_player_spawn_near_car);
  // Being a child of the car, the spawn point travels with it, so a driver gets out beside the car
  // wherever it stands.
  EXPECT_TRUE(gc->point_player_spawn_near_car->transform().IsChildOf(gc->main_game_car->transform()));
  EXPECT_NE(GameObject::Find("Garage_controller")->GetComponent<game::Garage_controller>(), nullptr);

  ASSERT_TRUE(game::GameControl::manager);
  EXPECT_EQ(game::GameControl::manager->controlMode, game::ControlMode::touch);
  ASSERT_TRUE(game::AIContoller::manager);
  const auto& population = *game::AIContoller::manager;
  ASSERT_TRUE(population.vehicleCamera && population.playerCamera && population.player);
  EXPECT_FALSE(population.vehicleCamera->enabled()) << "the world starts on foot";
  EXPECT_EQ(population.playerCamera->target.get(), &gc->main_game_player->transform());

  // The icon keeps this fixed height far below the streets, whatever the height of the car, so
  // only its x and z carry the car's place.
  EXPECT_NEAR(gc->minimap_car_icon->transform().position().y, -62.3f, 1e-4f);
  EXPECT_TRUE(gc->minimap_car_icon->activeSelf());
  EXPECT_FALSE(gc->button_find_teleport_car->activeSelf());
  EXPECT_FALSE(gc->ui_panel_error_find_car->activeSelf());
  for (const char* drop : {"Drop_wheel03", "Drop_wheel04", "Drop_wheel05", "Drop_spoiler02", "Drop_spoiler03",
                           "Drop_wheel06"})
    EXPECT_NE(GameObject::Find(drop), nullptr) << drop;
}

TEST_F(WorldSceneTest, TheErrorPanelSpeaksThePlayersLanguage) {
  struct Case {
    float language;
    const char *title, *advice;
  };
  for (const Case& c : {Case{0, "Failed to find the car", "Come closer to the road"},
                        Case{1, "Не удалось найти машину", "Подойди ближе к дороге"}}) {
    SCOPED_TRACE(c.title);
    // Stored before the load, because the world picks the panel's texts as it is built. The second
    // pass loads the world again on the same engine, and Controller() then finds the new panel.
    eng::Prefs::SetFloat("language", c.language);
    engine->LoadSceneNow(content::kWorldSceneIndex);
    engine->RunFrames(1);
    const auto texts = Texts(*Controller()->ui_panel_error_find_car);
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.title), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.advice), texts.end());
  }
}

TEST_F(WorldSceneTest, TheCarAndThePlayerSettleOnTheGroundAtTheirStartPlaces) {
  engine->LoadSceneNow(content::kWorldSceneIndex);
  // Three seconds let both bodies come to rest, so the heights checked are those of standing on
  // the ground and not of the spot where they were placed.
  engine->RunSeconds(3);
  game::Game_controller* gc = Controller();
  const Vector3 car = gc->main_game_car->transform().position();
  const Vector3 player = gc->main_game_player->transform().position();
  EXPECT_NEAR(car.x, 696.4f, 0.3f);
  EXPECT_NEAR(car.z, 799.6f, 0.3f);
  // The car's height has a wider margin than the player's: 19.2 to 20.8 passes for the car, 19.7
  // to 20.3 for the player.
  EXPECT_NEAR(car.y, 20.0f, 0.8f) << "resting on the street";
  EXPECT_NEAR(player.x, 695.7f, 0.1f);
  EXPECT_NEAR(player.z, 828.14f, 0.1f);
  EXPECT_NEAR(player.y, 20.0f, 0.3f) << "standing on the ground";
}

TEST_F(WorldSceneTest, AFreshStartShowsTheWelcomePromptFromTheStartAreaAboutASecondIn) {
  engine->LoadSceneNow(content::kWorldSceneIndex);
  engine->RunFrames(5);
  // The key is written when the trigger is met, within five frames, although the window opens only
  // about a second later. Reading the key alone therefore does not tell whether the prompt is on
  // screen.
  EXPECT_TRUE(eng::Prefs::HasKey("startPrompt_save")) << "the player starts inside the start-area trigger";
  // The start places lie about 28.5 m apart (z 828.14 against 799.6), so the player has not met
  // the trigger at the car yet.
  EXPECT_FALSE(eng::Prefs::HasKey("nearcarPrompt_save"));
  GameObject* holder = GameObject::Find("UI_game_prompt");
  ASSERT_NE(holder, nullptr);
  auto* prompt = holder->GetComponent<game::UIGame_promt>();
  ASSERT_NE(prompt, nullptr);
  EXPECT_FALSE(prompt->prompt_window->activeSelf());
  engine->RunSeconds(1.1);
  EXPECT_TRUE(prompt->prompt_window->activeSelf());
  EXPECT_EQ(prompt->prompt_name_text->text(), prompt->prompt_startgame_en_name);
  EXPECT_NE(GameObject::Find("prompt_trigger_nearcar"), nullptr) << "the car's trigger waits";
  // The start trigger is gone once it has fired, while the one at the car remains for its own
  // prompt.
  EXPECT_EQ(GameObject::Find("prompt_trigger_start"), nullptr);
}

TEST_F(WorldSceneTest, EveryCoinSpotKeepsACoinUnderPickupsAndEveryPackLiesAtItsSpotWithItsNumberUntilTaken) {
  const auto city = city::CityData::Load(city::CityData::DefaultFile());
  ASSERT_TRUE(city);
  // Set before the load, since a pack already taken is left out while the world is being placed.
  eng::Prefs::SetInt("check_get_secretpack_7", 1);
  engine->LoadSceneNow(content::kWorldSceneIndex);
  engine->RunFrames(3);
  const auto points = eng::FindObjectsOfType<game::MoneySpawnPoint>();
  ASSERT_EQ(points.size(), city->placements.coins.size());
  // Pairs spawn points and coin placements by index, so it relies on the search returning the
  // points in the order of the city data. A change in creation order would break this check even
  // with each coin in its place.
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(glm::distance(points[i]->transform().position(), city->placements.coins[i]), 0, 1e-3f);
    if (!points[i]->this_money) continue;  // drew nothing this time
    EXPECT_NEAR(glm::distance(points[i]->this_money->transform().position(), city->placements.coins[i]), 0, 1e-3f);
    ASSERT_NE(points[i]->this_money->transform().parent(), nullptr);
    EXPECT_EQ(points[i]->this_money->transform().parent()->gameObject().name, "Pickups");
  }
  int placed = 0;
  // Counts coins that carry money or crystals. The loop above skips empty spots and would pass if
  // none had drawn a coin, so at least one is demanded here.
  for (const auto* m : eng::FindObjectsOfType<game::moneta>()) placed += m->money_change || m->crystal_change;
  EXPECT_GT(placed, 0);

  const auto packs = eng::FindObjectsOfType<game::secretpack>();
  EXPECT_EQ(packs.size(), city->placements.packs.size() - 1) << "the taken pack 7 is not placed";
  for (const city::Pack& want : city->placements.packs) {
    // Packs are found by the number in their name, then the component's own number is compared, so
    // a pack with the wrong number under the right name is caught.
    GameObject* go = GameObject::Find("secretpack_" + std::to_string(want.pack_nomber));
    if (want.pack_nomber == 7) {
      EXPECT_EQ(go, nullptr);
      continue;
    }
    ASSERT_NE(go, nullptr) << want.pack_nomber;
    EXPECT_EQ(go->GetComponent<game::secretpack>()->pack_nomber, want.pack_nomber);
    EXPECT_NEAR(glm::distance(go->transform().position(), want.pos), 0, 1e-3f);
  }
}

// The fade, the fountains and the view distances as the world wires them:
// the jets of each park fountain start once the camera is near, and the
// small layers end sooner than the city's.
TEST_F(WorldSceneTest, TheWorldStartsUnderAFadeItsFountainsPlayNearTheCameraAndSmallLayersEndSooner) {
  engine->LoadSceneNow(content::kWorldSceneIndex);
  engine->RunFrames(2);
  // Held as a Ref because the fade is destroyed during the test: the reference then reads as
  // false, where a plain pointer would dangle.
  eng::Ref<GameObject> fade = GameObject::Find("blackout_display");
  ASSERT_TRUE(fade);
  EXPECT_EQ(fade->GetComponent<eng::Image>()->color.a, 1);

  const auto fountains = eng::FindObjectsOfType<game::fountain_distance>();
  // Asserted and not just expected, because both entries are indexed below.
  ASSERT_EQ(fountains.size(), 2u);
  GameObject* camera = GameObject::Find("Main Camera");
  auto* view = camera->GetComponent<eng::Camera>();
  // Walk the camera's node to the first fountain; its followers would put
  // it back, so the check reads the fountain against a node of its own.
  GameObject* near = GameObject::Create("near");
  near->transform().SetPosition(fountains[0]->transform().position() + Vector3{0, 0, 10});
  // Only the first fountain is given the stand-by node, 10 m away. The second keeps the real
  // camera and serves as the contrast: its jets must stay off over the same 2.5 s.
  fountains[0]->main_camera = near;
  engine->RunSeconds(2.5);
  EXPECT_FALSE(fade) << "the fade is gone after 2 s";
  EXPECT_TRUE(fountains[0]->particleObject->isPlaying());
  EXPECT_FALSE(fountains[1]->particleObject->isPlaying()) << "the start is far from the park";
  EXPECT_EQ(fountains[1]->main_camera.get(), camera);

  // A layer distance of zero means no limit of its own, so the camera's far plane applies. That is
  // why the small layers are tested for more than zero before their order is compared.
  EXPECT_EQ(view->layerCullDistances[0], 0) << "buildings and roads keep the far plane";
  EXPECT_GT(view->layerCullDistances[content::layers::kSmallProps], 0);
  EXPECT_LT(view->layerCullDistances[content::layers::kPickups],
            view->layerCullDistances[content::layers::kSmallProps]);
}

// The benches and the resting bins, signs and fences share the small props'
// cells: a cell draws once per material, however many kinds stand in it.
TEST_F(WorldSceneTest, EachSmallPropCellDrawsOncePerMaterial) {
  LoadWorld();
  std::map<std::tuple<const eng::Material*, int, int>, std::vector<std::string>> cells;
  for (const eng::MeshRenderer* r : eng::FindObjectsOfType<eng::MeshRenderer>()) {
    if (r->gameObject().layer != content::layers::kSmallProps || !r->enabled()) continue;  // a prop's own look is off
    Vector3 lo, hi;
    r->GetBounds(lo, hi);
    const Vector3 mid = (lo + hi) * 0.5f;
    // The key is the material with the 64 m square holding the middle of the renderer's bounds: x
    // 700 gives 700 / 64 = 10.9, so column 10, spanning 640 to 704. Rounding down with floor
    // matters below zero, where -10 belongs to column -1 and a plain cast would put it in column
    // 0.
    cells[{r->material.get(), int(std::floor(mid.x / 64)), int(std::floor(mid.z / 64))}].push_back(
        r->gameObject().name);
  }
  // Without this the loop below would pass on a world that has no small props at all.
  EXPECT_GT(cells.size(), 20u);
  // A second renderer with the same material in the same square lands under the same key, so a
  // list longer than one means props there were not merged into one draw. The message names the
  // first and last of them.
  for (const auto& [cell, names] : cells)
    EXPECT_EQ(names.size(), 1u) << names.front() << " and " << names.back();
}

}  // namespace
