/*
 * Gives each test a fresh engine and a fully wired hub, plus helpers to step time, move the camera
 * and read how far an element has turned. SetUp clears static state, creates the engine and then
 * calls Build, which fills in the hub's references before the first frame runs. Element and
 * Trigger share one numbering from 1 to 5, which IsOpen passes on to the hub. The raw pointers own
 * nothing and are set again by each Build, so they must not be used once TearDown has reset the
 * engine.
 */
#pragma once
// The command hub with a parked car's five body elements and their
// triggers, the element button and labels, the camera standing for the
// player, the garage controller for the language, and the door sounds.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "garage/Garage_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input/input.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"
#include "vehicle/GameControl.h"

namespace game {
// Hands out the hub's own flag by reference, so a test can set an element's state as well as read
// it.
struct GameControlTestAccess {
  static bool& open(GameControl& hub, int number) { return hub.IsOpen(number); }
};
}  // namespace game

class HubTest : public ::testing::Test {
 protected:
  // One frame's length in seconds; the 2.6 s wait in AwaitProximityCheck is therefore about 156
  // frames.
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    // Tests share one process, so static values and input are cleared before the new engine and
    // its objects exist.
    eng::ClassValues::ResetAll();
    eng::Input::Reset();
    engine = std::make_unique<eng::Engine>();
    Build();
  }
  void TearDown() override { engine.reset(); }

  void Frames(int n) { engine->RunFrames(n, kDt); }
  void Seconds(double s) { engine->RunSeconds(s, kDt); }

  void Build() {
    garage = eng::GameObject::Create("Garage_controller")->AddComponent<game::Garage_controller>();
    car = eng::GameObject::Create("car");
    camera = eng::GameObject::Create("Main Camera");
    PlaceCamera(8);
    hub = eng::GameObject::Create("GameControl")->AddComponent<game::GameControl>();
    hub->controlMode = game::ControlMode::touch;
    hub->garage_controller = &garage->gameObject();
    hub->main_game_car = car;
    hub->main_game_camera = camera;
    const char* names[] = {"car_baggage", "car_bonnet", "car_FR_door", "car_BR_door", "car_BL_door"};
    eng::Ref<eng::GameObject>* elements[] = {&hub->car_baggage, &hub->car_bonnet, &hub->car_FR_door,
                                             &hub->car_BR_door, &hub->car_BL_door};
    eng::Ref<eng::GameObject>* triggers[] = {&hub->open_baggage_trigger, &hub->open_bonnet_trigger,
                                             &hub->open_FR_door_trigger, &hub->open_BR_door_trigger,
                                             &hub->open_BL_door_trigger};
    // The three arrays run in the same order: i = 2 makes car_FR_door and car_FR_door_trigger,
    // which Element(3) and Trigger(3) return.
    for (int i = 0; i < 5; ++i) {
      *elements[i] = eng::GameObject::Create(names[i], &car->transform());
      *triggers[i] = eng::GameObject::Create(std::string(names[i]) + "_trigger", &car->transform());
    }
    button = eng::GameObject::Create("button_open_carElements");
    hub->button_open_carElements = button;
    hub->openbut_text = button->AddComponent<eng::Text>();
    hub->getInVehicle = eng::GameObject::Create("getInVehicle");
    hub->button_incar_text = hub->getInVehicle->AddComponent<eng::Text>();
    hub->openDoor = Sound("door_open");
    hub->closeDoor = Sound("door_close");
    // One frame with every reference in place, so a test body starts after the hub's first frame.
    Frames(1);
  }

  eng::AudioSource* Sound(const char* name) {
    auto* s = car->AddComponent<eng::AudioSource>();
    s->clip = std::make_shared<eng::AudioClip>();
    s->clip->name = name;
    // Silent samples give the clip content to play without loading a file.
    s->clip->samples.assign(44100, 0);
    return s;
  }
  // Distance runs along negative z at height 1, so PlaceCamera(8) puts the camera at (0, 1, -8).
  void PlaceCamera(float metres) { camera->transform().SetPosition({0, 1, -metres}); }
  // Lets the next 2.5 s proximity check see where the camera now is, and
  // the frame after it act on that.
  void AwaitProximityCheck() { Seconds(2.6); }

  // n must be 1 to 5, as it indexes the array at n - 1.
  eng::GameObject* Element(int n) const {
    eng::GameObject* all[] = {hub->car_baggage, hub->car_bonnet, hub->car_FR_door,
                              hub->car_BR_door, hub->car_BL_door};
    return all[n - 1];
  }
  eng::GameObject* Trigger(int n) const {
    eng::GameObject* all[] = {hub->open_baggage_trigger, hub->open_bonnet_trigger,
                              hub->open_FR_door_trigger, hub->open_BR_door_trigger,
                              hub->open_BL_door_trigger};
    return all[n - 1];
  }
  // Degrees between an element's local orientation and the given Euler angles.
  float AngleTo(int n, const eng::Vector3& euler) const {
    // Uses the local rotation, so turning the whole car leaves the result unchanged.
    return eng::Quat::Angle(Element(n)->transform().localRotation(), eng::Quat::Euler(euler));
  }
  float Opening(int n) const { return AngleTo(n, {0, 0, 0}); }
  bool& IsOpen(int n) { return game::GameControlTestAccess::open(*hub, n); }
  std::string Label() const { return hub->openbut_text->text(); }

  std::unique_ptr<eng::Engine> engine;
  game::Garage_controller* garage = nullptr;
  game::GameControl* hub = nullptr;
  eng::GameObject* car = nullptr;
  eng::GameObject* camera = nullptr;
  eng::GameObject* button = nullptr;
};
