/*
 * Both the start and the load event turn the loading text on; the clip event supplies the scene's
 * build index.
 */
#include "flow/LogotipLoad.h"

#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"

namespace game {

void LogotipLoad::Start() { text_load->SetActive(true); }

void LogotipLoad::LoadScene_event(int scene_nomber) {
  text_load->SetActive(true);
  eng::SceneManager::LoadScene(scene_nomber);
}

void LogotipLoad::DeleteObject_event() { eng::Destroy(&gameObject()); }

}  // namespace game
