#pragma once
// Traffic on a small road network over flat ground, real physics, fixed
// 1/60 s frames: a cross junction "J" at the origin with four two-way arms
// ("s" from the south towards J, "n" from J north, "w" from the west towards
// J, "e" from J east), each 14 m to 240 m from the centre, and dead ends
// "S", "N", "W", "E" at 250 m. Cars are placed as the spawner places them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/layers.h"
#include "platform/audio/audio_system.h"
#include "content/roads/road_network.h"
#include "content/traffic/traffic_placement.h"
#include "content/vehicles/traffic_car.h"
#include "people/AIContoller.h"
#include "people/Node.h"
#include "people/WaysControl.h"
#include "platform/core/core_fixture.h"
#include "platform/core/game_object.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "vehicle/AIVehicle.h"
#include "vehicle/VehicleControl.h"

namespace game {
struct AIVehicleTestAccess {
  static float& waitingTime(AIVehicle& v) { return v.waitingTime; }
  static float& stopTimer(AIVehicle& v) { return v.stopTimer; }
  static bool& RearGear(AIVehicle& v) { return v.RearGear; }
  static float& currentFwdSpeed(AIVehicle& v) { return v.currentFwdSpeed; }
  static float targetAngle(const AIVehicle& v) { return v.targetAngle; }
  static void Refresh(AIVehicle& v, const Node& n) { v.widthDistanceRefrash(n); }
  static eng::Transform* RandomWay(AIVehicle& v, WaysControl& j) { return v.RandomWay(j, j.ways); }
};
}  // namespace game
using AIAccess = game::AIVehicleTestAccess;

class TrafficTest : public CoreTest {
 public:
  static constexpr float kDt = 1.0f / 60.0f;
  static constexpr float kArmStart = 14;  // arrival nodes lie this far from J
  static constexpr float kStopLine = 11.2f;  // as in the city: 2.8 m ahead of the arrival node
  static constexpr float kWidth = 4.5f;
  static constexpr int kSteps = 18;  // nodes 12.6 m apart

  // The cross network; `lights` runs J's lights (phase 1 s and n, phase 2 w and e).
  static city::CityData Cross(bool lights = false) {
    city::CityData d;
    auto arm = [&](std::string name, eng::Vector3 from, eng::Vector3 to, int start, int end) {
      city::RoadPath p;
      p.name = std::move(name);
      for (int k = 0; k <= kSteps; ++k) p.nodes.push_back(from + (to - from) * (float(k) / float(kSteps)));
      p.twoWay = true;
      p.width = kWidth;
      p.start = start;
      p.end = end;
      d.paths.push_back(p);
    };
    // Junctions: 0 J, 1 S, 2 N, 3 W, 4 E.
    arm("s", {0, 0.5f, -240}, {0, 0.5f, -kArmStart}, 1, 0);
    arm("n", {0, 0.5f, kArmStart}, {0, 0.5f, 240}, 0, 2);
    arm("w", {-240, 0.5f, 0}, {-kArmStart, 0.5f, 0}, 3, 0);
    arm("e", {kArmStart, 0.5f, 0}, {240, 0.5f, 0}, 0, 4);
    auto junction = [&](std::string name, eng::Vector3 at, std::vector<city::JunctionWay> ways) {
      city::Junction j;
      j.name = std::move(name);
      j.pos = at;
      j.ways = std::move(ways);
      d.junctions.push_back(j);
    };
    junction("J", {0, 0.5f, 0}, {{0, false, 1}, {1, true, 1}, {2, false, 1}, {3, true, 1}});
    junction("S", {0, 0.5f, -250}, {{0, true, 1}});
    junction("N", {0, 0.5f, 250}, {{1, false, 1}});
    junction("W", {-250, 0.5f, 0}, {{2, true, 1}});
    junction("E", {250, 0.5f, 0}, {{3, false, 1}});
    if (lights) {
      d.junctions[0].lights = true;
      d.junctions[0].phases = {3, 12};
      d.junctions[0].greenTime = 12;
    }
    return d;
  }

 protected:
  void SetUp() override {
    eng::AudioSystem::SetHeadless(true);
    CoreTest::SetUp();
  }
  // Flat ground, the network and the manager with the player node at
  // `player`; one frame runs so the paths take their road kinds.
  void Build(const city::CityData& data, eng::Vector3 player = {0, 100, 0}) {
    eng::SceneManager::Register(2, "traffic", [data, player, this] {
      eng::GameObject* ground = eng::GameObject::Create("ground");
      ground->tag = "Street";
      ground->layer = content::layers::kGround;
      auto* box = ground->AddComponent<eng::BoxCollider>();
      box->SetSize({1000, 1, 1000});
      box->SetCenter({0, -0.5f, 0});
      eng::GameObject* p = eng::GameObject::Create("player");
      p->transform().SetPosition(player);
      auto* manager = eng::GameObject::Create("AIContoller")->AddComponent<game::AIContoller>();
      manager->player = &p->transform();
      this->player = &p->transform();
      content::roads::BuildRoadNetwork(data);
    });
    engine->LoadSceneNow(2);
    engine->Frame(kDt);
  }

  static game::Node& NodeOf(const std::string& path, int number) {
    return *eng::GameObject::Find(path)->transform().Find(std::to_string(number))->GetComponent<game::Node>();
  }

  // A traffic saloon at a node; direction 1 backward along the path, 2 forward.
  game::AIVehicle& Car(const std::string& path, int node, int direction,
                       content::TrafficBody body = content::TrafficBody::Saloon) {
    eng::GameObject* go = content::traffic::PlaceCarAtNode(content::TrafficCar(body), NodeOf(path, node), direction);
    return *go->GetComponent<game::AIVehicle>();
  }

  void Seconds(float s) {
    for (int i = 0, n = int(s / kDt + 0.5f); i < n; ++i) engine->Frame(kDt);
  }
  // Frames until pred holds (true) or `max` seconds pass (false).
  bool Until(const std::function<bool()>& pred, float max) {
    for (int i = 0, n = int(max / kDt + 0.5f); i < n; ++i) {
      if (pred()) return true;
      engine->Frame(kDt);
    }
    return pred();
  }

  static float Speed(const game::AIVehicle& v) { return v.vehicleSpeed; }
  static eng::Vector3 Pos(const game::AIVehicle& v) { return v.transform().position(); }
  // The car's front and rear bumper points.
  static eng::Vector3 Front(const game::AIVehicle& v) {
    return v.transform().TransformPoint({0, 0, 2.3f});
  }
  static eng::Vector3 Rear(const game::AIVehicle& v) {
    return v.transform().TransformPoint({0, 0, -2.3f});
  }
  // A static wall box.
  static eng::GameObject* Wall(const eng::Vector3& centre, const eng::Vector3& size) {
    eng::GameObject* go = eng::GameObject::Create("wall");
    auto* box = go->AddComponent<eng::BoxCollider>();
    box->SetSize(size);
    go->transform().SetPosition(centre);
    return go;
  }

  eng::Transform* player = nullptr;
};
