// Breakable props, despawn and the spawner's car pass in the city:
// - a frame of the city with every bin, sign and fence piece resting, and
//   with N of them knocked loose and tumbling;
// - one hit (the body, the sound, the rubbish, the cell mesh blanked);
// - one despawn check of N owners near the player (nothing removed);
// - one car pass of the spawner over the real road network at the cap
//   (every qualifying node tried, nothing made).
// Each reports the heap allocations per iteration after warm-up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "allocation_counter.h"
#include "content/city/city_builder.h"
#include "content/layers.h"
#include "content/props/breakable_props.h"
#include "content/roads/road_network.h"
#include "content/vehicles/traffic_car.h"
#include "people/AIContoller.h"
#include "people/CreateAI.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/renderers.h"
#include "world/DestroySceneObject.h"
#include "world/Rigidbody_forObjects_and_destroy.h"

namespace {

using eng::GameObject;
using eng::Vector3;

constexpr float kDt = 1.0f / 60;
const Vector3 kPlayer{696, 21.5f, 800};  // the start avenue

// The city, its props and roads, the manager with the player node and a
// main camera there looking west along the avenue.
struct City {
  std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
  game::AIContoller* manager = nullptr;
  GameObject* camera = nullptr;
  bool ok = false;

  City() {
    eng::log::SetQuiet(true);
    eng::AudioSystem::SetHeadless(true);
    eng::Random::InitState(17);
    const auto data = city::CityData::Load(city::CityData::DefaultFile());
    if (!data) return;
    engine->BeginCreation();
    city::BuildCity(*data);
    content::props::BuildBreakableProps(*data, nullptr);
    content::roads::BuildRoadNetwork(*data);
    camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform().SetPositionAndRotation(kPlayer, eng::Quat::Euler(0, -90, 0));
    camera->AddComponent<eng::Camera>()->farClipPlane = 900;
    manager = GameObject::Create("AIContoller")->AddComponent<game::AIContoller>();
    manager->player = &camera->transform();
    manager->showStatus = false;  // as in the world; without a UI system its labels would pile up
    engine->EndCreation();
    engine->Frame(kDt);  // the paths take their road kinds
    ok = true;
  }

  // Props of the kinds, nearest the player first.
  std::vector<game::Rigidbody_forObjects_and_destroy*> Props(int n) const {
    auto all = eng::FindObjectsOfType<game::Rigidbody_forObjects_and_destroy>();
    std::sort(all.begin(), all.end(), [](auto* a, auto* b) {
      return eng::Vec3::Distance(a->transform().position(), kPlayer) <
             eng::Vec3::Distance(b->transform().position(), kPlayer);
    });
    all.resize(std::min(all.size(), size_t(n)));
    return all;
  }
};

// A car-sized body tagged "Vehicle" thrown at a prop from 2 m away.
void Throw(game::Rigidbody_forObjects_and_destroy& prop) {
  GameObject* car = GameObject::Create("car");
  car->tag = "Vehicle";
  const Vector3 at = prop.transform().position();
  car->transform().SetPosition(at + Vector3{-2, 0.3f, 0});
  auto* body = car->AddComponent<eng::Rigidbody>();
  body->SetMass(1500);
  body->SetUseGravity(false);
  car->AddComponent<eng::BoxCollider>()->SetSize({1.6f, 0.6f, 1.6f});
  body->SetVelocity({15, 0, 0});
  eng::Destroy(car, 0.5f);
}

void Report(benchmark::State& state, long allocations) {
  state.counters["allocs_per_iteration"] = double(allocations) / double(state.iterations());
}

// Frame cost with every prop resting (Arg 0) or with N knocked loose.
void BM_PropsFrame(benchmark::State& state) {
  City c;
  if (!c.ok) return state.SkipWithError("no city data");
  for (auto* p : c.Props(int(state.range(0)))) Throw(*p);
  for (int i = 0; i < 120; ++i) c.engine->Frame(kDt);  // loose, under way; their fades begin after 4 s
  long allocations = 0;
  for (auto _ : state) allocations += alloc_count::During([&] { c.engine->Frame(kDt); });
  state.counters["props"] = double(eng::FindObjectsOfType<game::Rigidbody_forObjects_and_destroy>().size());
  Report(state, allocations);
}
BENCHMARK(BM_PropsFrame)->Arg(0)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond)->Iterations(200);

// One hit, called as a contact calls it: the body, the sound object, the
// rubbish, the merged mesh blanked and the fade's routine started.
void BM_PropHit(benchmark::State& state) {
  City c;
  if (!c.ok) return state.SkipWithError("no city data");
  auto props = c.Props(300);
  GameObject* car = GameObject::Create("car");
  car->tag = "Vehicle";
  car->transform().SetPosition({0, -50, 0});
  auto* shape = car->AddComponent<eng::SphereCollider>();
  c.engine->Frame(kDt);
  size_t next = 0;
  long allocations = 0;
  for (auto _ : state) {
    if (next == props.size()) return state.SkipWithError("out of props");
    auto* p = props[next++];
    allocations += alloc_count::During([&] { p->OnTriggerEnter(*shape); });
  }
  Report(state, allocations);
}
BENCHMARK(BM_PropHit)->Unit(benchmark::kMicrosecond)->Iterations(250);

// 1.5 s of frames (one despawn check each) for N owners near the player,
// each with a drawn body; Arg 1 = 0 gives the same owners without the
// despawn, so the difference over N is the cost of one check.
void BM_DespawnChecks(benchmark::State& state) {
  eng::log::SetQuiet(true);
  eng::AudioSystem::SetHeadless(true);
  eng::Engine engine;
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<eng::Camera>();
  auto* manager = GameObject::Create("AIContoller")->AddComponent<game::AIContoller>();
  manager->player = &cam->transform();
  manager->showStatus = false;
  const auto cube = eng::Mesh::Box({1, 1, 1});
  const auto material = eng::Material::Make({1, 1, 1, 1});
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* owner = GameObject::Create("owner");
    owner->transform().SetPosition({float(i % 16) * 3 - 24, 0, float(i / 16) * 3 - 24});
    auto* r = owner->AddComponent<eng::MeshRenderer>();
    r->mesh = cube;
    r->material = material;
    if (!state.range(1)) continue;
    auto* d = owner->AddComponent<game::DestroySceneObject>();
    d->myRoot = owner;
    d->myBody = r;
    d->human = true;
  }
  for (int i = 0; i < 100; ++i) engine.Frame(kDt);
  long allocations = 0;
  for (auto _ : state)
    allocations += alloc_count::During([&] {
      for (int i = 0; i < 90; ++i) engine.Frame(kDt);
    });
  Report(state, allocations);
}
BENCHMARK(BM_DespawnChecks)->Args({256, 0})->Args({256, 1})->Unit(benchmark::kMicrosecond)->Iterations(50);

// One car pass of the spawner on the start avenue over the city's roads,
// at the cap: the sphere search, the view test of every node and a free
// check with a template draw at each qualifying node.
void BM_CarPass(benchmark::State& state) {
  City c;
  if (!c.ok) return state.SkipWithError("no city data");
  c.manager->vehiclesTemplates = content::TrafficCarTemplates();
  c.manager->maxVehicles = 0;
  auto* spawner = c.camera->AddComponent<game::CreateAI>();
  spawner->nodeMask = 1 << content::layers::kRoadNodes;
  spawner->createHumans = false;
  spawner->createVehicles = false;
  c.engine->Frame(kDt);
  spawner->createVehicles = true;
  long allocations = 0;
  for (auto _ : state) {
    spawner->vehicleTimer = 0;
    allocations += alloc_count::During([&] { spawner->Update(); });
  }
  Report(state, allocations);
}
BENCHMARK(BM_CarPass)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
