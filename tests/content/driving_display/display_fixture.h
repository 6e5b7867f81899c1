/*
 * Gives the driving display tests a loaded world and direct pointers to the pieces they watch.
 * SetUp only prepares the screen and the input; a test must call Load before it uses a pointer,
 * and then moves time on with Frames or Seconds at a fixed step. Calling Load again in the same
 * test finds every piece anew, so pointers copied earlier should not be reused.
 */
#pragma once
// The world scene as the executable loads it, with a finger and mouse
// source the tests drive, and the driving display's pieces found.
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>

#include "content/world_scene/world_scene_fixture.h"
#include "people/AIContoller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_fixture.h"
#include "vehicle/AIVehicle.h"
#include "vehicle/GameControl.h"
#include "vehicle/GameUI.h"
#include "vehicle/PlayerCamera.h"
#include "vehicle/VehicleCamera.h"

class DisplayTest : public WorldSceneFixture {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    // Has to come first: the engine used below is not made here.
    WorldSceneFixture::SetUp();
    eng::Screen::width = 1280;
    eng::Screen::height = 720;
    engine->System<eng::InputSystem>().AddSource(&input);
  }

  // Loads the world; `edit` runs on the scene before its first frame.
  void Load(const std::function<void()>& edit = {}) {
    LoadWorld();
    ui = eng::FindObjectsOfType<game::GameUI>(true).front();
    car = eng::GameObject::Find("PlayerCar");
    driver = car->GetComponent<game::AIVehicle>();
    driving = game::AIContoller::manager->vehicleCamera.get();
    walking = game::AIContoller::manager->playerCamera.get();
    mainCamera = eng::GameObject::Find("Main Camera");
    // Runs after the pointers are set, so an edit can use them.
    if (edit) edit();
  }
  void Frames(int n) { engine->RunFrames(n, kDt); }
  void Seconds(double s) { engine->RunSeconds(s, kDt); }
  // Returns the first match in the engine's object list, or null when no object has the name.
  static eng::GameObject* Named(const char* name) {
    for (auto& go : eng::Engine::Get().objects())
      if (go->name == name) return go.get();
    return nullptr;
  }

  QueuedInput input;
  game::GameUI* ui = nullptr;
  eng::GameObject* car = nullptr;
  eng::GameObject* mainCamera = nullptr;
  game::AIVehicle* driver = nullptr;
  game::VehicleCamera* driving = nullptr;
  game::PlayerCamera* walking = nullptr;
};
