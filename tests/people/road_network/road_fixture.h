#pragma once
// A headless engine with the population manager and a player node, and small
// road networks built from hand-written city data.
#include <gtest/gtest.h>

#include <string>

#include "content/roads/road_network.h"
#include "people/AIContoller.h"
#include "people/Node.h"
#include "people/WaysControl.h"
#include "platform/core/core_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

class RoadTest : public CoreTest {
 public:
  static constexpr float kDt = 1.0f / 60.0f;

  // A path along +z at x from z0 to z1 with `count` nodes.
  static city::RoadPath Path(std::string name, float x, float z0, float z1, int count, bool twoWay, int start,
                             int end, float width = 4.5f) {
    city::RoadPath p;
    p.name = std::move(name);
    for (int k = 0; k < count; ++k) p.nodes.push_back({x, 0.5f, z0 + (z1 - z0) * float(k) / float(count - 1)});
    p.twoWay = twoWay;
    p.width = width;
    p.start = start;
    p.end = end;
    return p;
  }
  static city::Junction Junction(std::string name, eng::Vector3 at, std::vector<city::JunctionWay> ways) {
    city::Junction j;
    j.name = std::move(name);
    j.pos = at;
    j.ways = std::move(ways);
    return j;
  }

 protected:
  // Builds the network as a scene with the manager and the player at
  // `player`, and runs its first frame.
  void Build(const city::CityData& data, eng::Vector3 player = {0, 0, 0}) {
    eng::SceneManager::Register(2, "roads", [data, player, this] {
      eng::GameObject* p = eng::GameObject::Create("player");
      p->transform().SetPosition(player);
      auto* manager = eng::GameObject::Create("AIContoller")->AddComponent<game::AIContoller>();
      manager->player = &p->transform();
      this->player = &p->transform();
      stats = content::roads::BuildRoadNetwork(data);
    });
    engine->LoadSceneNow(2);
    engine->Frame(kDt);  // every first frame
  }

  static game::Node& NodeOf(const std::string& path, int number) {
    eng::Transform* t = eng::GameObject::Find(path)->transform().Find(std::to_string(number));
    return *t->GetComponent<game::Node>();
  }
  static game::WaysControl& JunctionOf(const std::string& name) {
    return *eng::GameObject::Find(name)->GetComponent<game::WaysControl>();
  }
  void Seconds(float s) {
    for (int i = 0, n = int(s / kDt + 0.5f); i < n; ++i) engine->Frame(kDt);
  }

  eng::Transform* player = nullptr;
  content::roads::RoadNetworkStats stats;
};
