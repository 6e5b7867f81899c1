#include "people/AIContoller.h"

#include <algorithm>
#include <cstdio>

#include "people/PopulationSlot.h"
#include "platform/core/game_object.h"
#include "platform/core/input/input.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/ui/debug_gui.h"
#include "vehicle/PlayerCamera.h"

namespace game {

void AIContoller::Awake() {
  if (playerCamera) player = &playerCamera->transform();
  manager = this;
}

void AIContoller::TakeSlot(eng::GameObject& root, bool human) {
  auto* slot = root.AddComponent<PopulationSlot>();
  slot->human = human;
  if (human) {
    ++currentHumans;
    ++tally_.humansSpawned;
    tally_.peakHumans = std::max(tally_.peakHumans, currentHumans);
  } else {
    ++currentVehicles;
    tally_.peakVehicles = std::max(tally_.peakVehicles, currentVehicles);
  }
}

bool AIContoller::FreeSlot(eng::GameObject& root) {
  auto* slot = root.GetComponent<PopulationSlot>();
  if (!slot || !slot->held) return false;
  slot->held = false;
  if (slot->human) {
    currentHumans = std::max(0, currentHumans - 1);
    ++tally_.humansDespawned;
  } else {
    currentVehicles = std::max(0, currentVehicles - 1);
  }
  return true;
}

void AIContoller::RemoveAfter(eng::GameObject& root, float delay) {
  Invoke([this, body = eng::Ref<eng::GameObject>(&root)] {
    if (eng::GameObject* go = body.get(); go && !go->IsDestroyRequested()) {
      FreeSlot(*go);
      eng::Destroy(go);
    }
  }, delay);
}

void AIContoller::Update() {
  // Cars placed by other means count towards the peak too.
  tally_.peakVehicles = std::max(tally_.peakVehicles, currentVehicles);
  tally_.peakHumans = std::max(tally_.peakHumans, currentHumans);
  // R is also the garage's spoiler key and the terminal's rate key, so the
  // reload is a test key of the status mode only.
  if (!showStatus) return;
  if (eng::Input::GetKeyDown(eng::KeyCode::R)) eng::SceneManager::ReloadCurrentScene();
  ++frameCount;
  dt += eng::Time::deltaTime;
  if (dt > 1 / updateRate) {
    fps = float(frameCount) / dt;
    // Each window starts at zero: carrying the leftover time into the next
    // window while dropping its frames read 51.4 at a steady 60.
    dt = 0;
    frameCount = 0;
  }
  DrawStatus();
}

void AIContoller::DrawStatus() const {
  char line[64];
  const eng::Color black{0, 0, 0, 1};
  std::snprintf(line, sizeof line, "Max Vehicles: %d/%d", currentVehicles, maxVehicles);
  eng::DebugGui::Label({10, 30, 200, 20}, line, 18, black);
  std::snprintf(line, sizeof line, "Max Humans: %d/%d", currentHumans, maxHumans);
  eng::DebugGui::Label({10, 60, 200, 20}, line, 18, black);
  std::snprintf(line, sizeof line, "FPS: %.1f", double(fps));
  eng::DebugGui::Label({10, 100, 200, 20}, line, 18, black);
}

}  // namespace game
