#pragma once
// The player's character on foot beside the player's parked car on a flat
// street, with the command hub in touch mode, its get-in button, and the
// walking and driving cameras reached through the population manager.
#include <functional>
#include <utility>
#include <vector>

#include "content/player/player_character.h"
#include "content/vehicles/saloon_car.h"
#include "content/vehicles/traffic_car.h"
#include "people/AIContoller.h"
#include "people/ThirdPersonCharacter.h"
#include "people/ThirdPersonUserControl.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/core/core_fixture.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "vehicle/AIVehicle.h"
#include "vehicle/CarComponents.h"
#include "vehicle/DriveVehicle.h"
#include "vehicle/GameControl.h"
#include "platform/core/held_keys.h"
#include "vehicle/PlayerCamera.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle/VehicleControl.h"

class DriveTest : public CoreTest {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;
  // Inside the handle trigger, a little behind and outside the handle point.
  static constexpr eng::Vector3 kBesideHandle{-1.75f, -0.4f, 0.15f};

  void SetUp() override {
    eng::AudioSystem::SetHeadless(true);
    CoreTest::SetUp();
    engine->System<eng::InputSystem>().AddSource(&keys);
    Build();
  }
  void TearDown() override {
    engine->System<eng::InputSystem>().RemoveSource(&keys);
    CoreTest::TearDown();
  }

  void Build() {
    auto* ground = eng::GameObject::Create("street");
    ground->tag = "Street";
    ground->AddComponent<eng::BoxCollider>()->SetSize({60, 1, 60});
    ground->transform().SetPosition({0, -0.5f, 0});

    hub = eng::GameObject::Create("GameControl")->AddComponent<game::GameControl>();
    hub->controlMode = game::ControlMode::touch;
    hub->getInVehicle = eng::GameObject::Create("getInVehicle");
    hub->getInVehicle->SetActive(false);

    if (trafficCar) {
      car = eng::Instantiate(content::TrafficCar(content::TrafficBody::Saloon), {0, 0.6f, 0}, eng::Quat::identity);
    } else {
      car = eng::Instantiate(content::SaloonCar(), {0, 0.6f, 0}, eng::Quat::identity);
      car->GetComponent<game::AIVehicle>()->vehicleStatus = game::VehicleStatus::EmptyOff;
    }
    seat = car->GetComponent<game::CarComponents>();

    auto* cam = eng::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({-6, 2, -4});
    cam->AddComponent<eng::Camera>();
    walkingCamera = cam->AddComponent<game::PlayerCamera>();
    drivingCamera = cam->AddComponent<game::VehicleCamera>();
    drivingCamera->SetEnabled(false);
    auto* population = eng::GameObject::Create("AIContoller")->AddComponent<game::AIContoller>();
    population->vehicleCamera = drivingCamera;
    population->playerCamera = walkingCamera;
    // The traffic car stands for the player node just ahead of it.
    if (trafficCar) {
      population->player = &eng::GameObject::Create("player node")->transform();
      population->player->SetPosition({0, 1, 5});
    }

    // Let the car settle on its wheels before the character arrives.
    Seconds(1);
    eng::Transform& c = car->transform();
    eng::Vector3 at = c.TransformPoint(kBesideHandle);
    at.y = 0;
    player = &content::MakePlayerCharacter(at, 90);
    walkingCamera->target = &player->transform();
    drive = player->GetComponent<game::DriveVehicle>();
    animator = player->GetComponent<eng::Animator>();
    Frames(1);
  }

  void Frames(int n) { engine->RunFrames(n, kDt); }
  void Seconds(double s) { engine->RunSeconds(s, kDt); }
  // Steps frames until done() holds, at most `limit` seconds of game time.
  bool RunUntil(const std::function<bool()>& done, float limit = 20) {
    for (int i = 0; i < static_cast<int>(limit / kDt); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  bool RunUntilStep(game::PlayerCarStatus s, float limit = 20) {
    return RunUntil([&] { return drive->carStatus() == s; }, limit);
  }

  float DoorYaw() const {
    float yaw = seat->door->localEulerAngles().y;
    return yaw > 180 ? yaw - 360 : yaw;
  }
  float StateTime() const { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }
  game::VehicleStatus CarStatus() const { return car->GetComponent<game::AIVehicle>()->vehicleStatus; }

  bool trafficCar = false;  // a traffic car, driving, in place of the player's parked car
  HeldKeys keys;
  game::GameControl* hub = nullptr;
  eng::GameObject* car = nullptr;
  game::CarComponents* seat = nullptr;
  game::PlayerCamera* walkingCamera = nullptr;
  game::VehicleCamera* drivingCamera = nullptr;
  eng::GameObject* player = nullptr;
  game::DriveVehicle* drive = nullptr;
  eng::Animator* animator = nullptr;
};
