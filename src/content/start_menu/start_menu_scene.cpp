/*
 * Registers the start menu under its scene index and builds it: BuildStartMenuScene creates the
 * Start_game object with its sound and advice lists, then has BuildStage and BuildMenuUi fill in
 * its references.
 */
#include "content/start_menu/start_menu_scene.h"

#include "content/start_menu/start_menu_parts.h"
#include "flow/Start_game.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"

namespace content {

void BuildStartMenuScene() {
  eng::GameObject* go = eng::GameObject::Create("Start_game");
  // Zero makes the sound flat, so its volume does not depend on the camera's distance.
  go->AddComponent<eng::AudioSource>()->spatialBlend = 0;
  auto* menu = go->AddComponent<game::Start_game>();
  menu->click_sound = eng::ClipLibrary::Get("click");
  menu->en_advices = start_menu::EnglishAdvices();
  menu->ru_advices = start_menu::RussianAdvices();
  start_menu::BuildStage(*menu);
  start_menu::BuildMenuUi(*menu);
}

void RegisterStartMenuScene() {
  eng::SceneManager::Register(kStartMenuSceneIndex, "Start menu", BuildStartMenuScene);
}

}  // namespace content
