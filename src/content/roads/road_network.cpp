/*
 * Turns the city data's indices into linked scene objects in three passes. Junction objects come
 * first so that path ends can point at them, then paths with their chained nodes, then the
 * junctions' controls, which need the finished nodes. The junction and path lists must keep the
 * city data's order, as their positions serve as the indices. Light posts add to one mesh, which
 * gets its renderer at the end.
 */
#include "content/roads/road_network.h"

#include <memory>
#include <string>
#include <vector>

#include "content/city/city_materials.h"
#include "content/roads/light_post.h"
#include "people/Node.h"
#include "people/VehiclePath.h"
#include "people/WaysControl.h"
#include "platform/core/game_object.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh.h"
#include "platform/render/renderers.h"

namespace content::roads {
namespace {

using eng::GameObject;
using eng::Transform;

// The loop takes in the node layer itself, so node triggers do not meet one another either.
void IsolateNodeLayer() {
  for (int layer = 0; layer < 32; ++layer) eng::Physics::IgnoreLayerCollision(kRoadNodeLayer, layer);
}

GameObject* MakeNode(Transform& path, int number, const eng::Vector3& at) {
  GameObject* go = GameObject::Create(std::to_string(number), &path);
  go->layer = kRoadNodeLayer;
  go->transform().SetPosition(at);
  auto* trigger = go->AddComponent<eng::SphereCollider>();
  trigger->SetRadius(kNodeTriggerRadius);
  trigger->SetCenter({0, kNodeTriggerHeight, 0});
  trigger->SetTrigger(true);
  return go;
}

}  // namespace

RoadNetworkStats BuildRoadNetwork(const city::CityData& city, GameObject** rootOut) {
  RoadNetworkStats st;
  IsolateNodeLayer();
  GameObject* root = GameObject::Create("RoadNetwork");
  if (rootOut) *rootOut = root;

  // Junction objects first, so the path ends can link to them.
  std::vector<GameObject*> junctions;
  auto housing = std::make_shared<eng::Mesh>();
  for (const city::Junction& j : city.junctions) {
    GameObject* go = GameObject::Create(j.name, &root->transform());
    go->transform().SetPosition(j.pos);
    junctions.push_back(go);
  }

  // Paths with their nodes, linked in order; the ends link to their junctions.
  std::vector<std::vector<Transform*>> pathNodes;
  for (const city::RoadPath& p : city.paths) {
    GameObject* path = GameObject::Create(p.name, &root->transform());
    std::vector<Transform*> nodes;
    for (size_t k = 0; k < p.nodes.size(); ++k)
      nodes.push_back(&MakeNode(path->transform(), int(k) + 1, p.nodes[k])->transform());
    // An index outside the list, such as -1, leaves that end of the path with a null link.
    auto junction = [&](int index) -> Transform* {
      return index >= 0 && index < int(junctions.size()) ? &junctions[index]->transform() : nullptr;
    };
    // A lone node is both first and last, and links straight to the junctions at both ends.
    for (size_t k = 0; k < nodes.size(); ++k) {
      auto* n = nodes[k]->gameObject().AddComponent<game::Node>();
      n->previousNode = k == 0 ? junction(p.start) : nodes[k - 1];
      n->nextNode = k + 1 == nodes.size() ? junction(p.end) : nodes[k + 1];
      n->widthDistance = p.width;
      n->parentPath = p.name;
      n->firistNode = k == 0;
      n->lastNode = k + 1 == nodes.size();
    }
    path->AddComponent<game::VehiclePath>();
    st.nodes += int(nodes.size());
    // Stored for a path without nodes too, so that an entry's index stays the path's index.
    pathNodes.push_back(std::move(nodes));
  }
  st.paths = int(city.paths.size());

  for (size_t i = 0; i < city.junctions.size(); ++i) {
    const city::Junction& j = city.junctions[i];
    auto* c = junctions[i]->AddComponent<game::WaysControl>();
    c->ways = int(j.ways.size());
    std::vector<Transform*> wayNodes;
    for (const city::JunctionWay& w : j.ways) {
      // A way must name an existing path, or at() throws, and that path needs at least one node
      // for front() and back().
      const std::vector<Transform*>& nodes = pathNodes.at(w.path);
      wayNodes.push_back(w.first ? nodes.front() : nodes.back());
    }
    // The control has four fixed slots; at a junction of three ways the fourth gets a null node
    // and mode 0.
    eng::Ref<Transform>* way[] = {&c->way1, &c->way2, &c->way3, &c->way4};
    int* mode[] = {&c->way1Mode, &c->way2Mode, &c->way3Mode, &c->way4Mode};
    for (size_t k = 0; k < 4; ++k) {
      *way[k] = k < wayNodes.size() ? wayNodes[k] : nullptr;
      *mode[k] = k < j.ways.size() ? j.ways[k].mode : 0;
    }
    c->TCActive = j.lights;
    if (j.lights) {
      c->trafficNumbers = j.phases;
      c->TrafficWays = int(j.phases.size());
      c->TrafficTime = j.greenTime;
    }
    for (const city::LightPost& post : j.lightPosts) {
      // Posts number the ways from 1, so way 2 takes wayNodes[1]; a post whose number is outside
      // the junction's ways is neither built nor counted.
      if (post.way < 1 || post.way > int(wayNodes.size())) continue;
      BuildLightPost(*junctions[i], post.pose, *wayNodes[post.way - 1], *housing);
      ++st.lightPosts;
    }
  }
  st.junctions = int(city.junctions.size());
  if (st.lightPosts > 0) {
    // The housing's vertices are already in world coordinates, so this object and the root must
    // stay unmoved.
    GameObject* posts = GameObject::Create("light_posts", &root->transform());
    auto* r = posts->AddComponent<eng::MeshRenderer>();
    r->mesh = housing;
    r->material = city::MaterialFor(city::Surface::Metal);
  }
  return st;
}

}  // namespace content::roads
