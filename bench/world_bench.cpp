// The world as the game loads it (city, car, player on foot, cameras, UI,
// world controller), then N walking people beside the player, in view, or N
// driving cars circling on a pad beyond the city. Prints the cost of a
// frame of 1/60 s, the extra cost per person or car over the world alone,
// and the heap allocations per frame (every allocator entry).
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "allocation_counter.h"
#include "content/characters/human_body.h"
#include "content/vehicles/saloon_car.h"
#include "people/ThirdPersonCharacter.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/time.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"
#include "world_start.h"

namespace {

using eng::GameObject;
using eng::Vector3;

constexpr float kFrame = 1.0f / 60.0f;
const Vector3 kPlayerStart{695.7f, 20.8f, 828.14f};
const Vector3 kPad{3000, 0, 3000};  // beyond the city: the cars' own flat ground
constexpr float kCarSpacing = 30;

// Walks in a slow circle, as a pedestrian's controller would ask.
class Stroller : public eng::Component {
 public:
  float phase = 0;
  void FixedUpdate() override {
    phase += eng::Time::fixedDeltaTime * 0.3f;
    GetComponent<game::ThirdPersonCharacter>()->Move({std::sin(phase) * 0.5f, 0, std::cos(phase) * 0.5f},
                                                     false, false);
  }
};

// Drives in a circle on the traffic commands.
class CircleDriver : public eng::Component {
 public:
  void Update() override {
    auto* ai = GetComponent<game::AIVehicle>();
    ai->AIAccel = 0.4f;
    ai->AISteer = 0.6f;
  }
};

void AddWalker(const Vector3& at) {
  GameObject* go = GameObject::Create("Walker");
  go->transform().SetPosition(at);
  content::AddHumanBody(*go, content::ManBuild());
  auto* capsule = go->AddComponent<eng::CapsuleCollider>();
  capsule->SetRadius(0.3f);
  capsule->SetHeight(1.8f);
  capsule->SetCenter({0, 0.9f, 0});
  capsule->friction = 0;
  go->AddComponent<eng::Rigidbody>()->SetMass(70);
  go->AddComponent<game::ThirdPersonCharacter>()->m_GroundCheckDistance = 0.2f;
  go->AddComponent<Stroller>()->phase = at.x;
}

void AddCarPad(int cars) {
  const float half = std::ceil(std::sqrt(float(cars))) * kCarSpacing * 0.5f + 50;
  auto* ground = GameObject::Create("Pad");
  ground->transform().SetPosition(kPad);
  ground->AddComponent<eng::MeshCollider>()->SetMesh(
      {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}}, {0, 2, 1, 0, 3, 2});
  const int side = int(std::ceil(std::sqrt(float(cars))));
  for (int i = 0; i < cars; ++i) {
    const Vector3 at = kPad + Vector3{(i % side - side * 0.5f) * kCarSpacing, 0.7f,
                                      (i / side - side * 0.5f) * kCarSpacing};
    content::SaloonLook look;
    look.status = game::VehicleStatus::AI;
    eng::Instantiate(content::SaloonCar(look), at, eng::Quat::identity)->AddComponent<CircleDriver>();
  }
}

struct World {
  World() {
    engine->System<eng::RenderSystem>();
    engine->System<eng::UISystem>();
    LoadWorldScene(*engine);
    Frames(120);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(kFrame);
  }
  BenchStart start{"bench_world"};  // the saves to a file count, as in the game
  std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
};

enum class Kind { None, Walkers, Cars };

void Run(benchmark::State& state, Kind kind) {
  const int n = int(state.range(0));
  World world;
  world.engine->BeginCreation();
  if (kind == Kind::Walkers)
    for (int i = 0; i < n; ++i)  // a ring in front of the walking camera
      AddWalker(kPlayerStart + Vector3{float(i % 8) * 1.5f - 5, 0, 4.0f + float(i / 8) * 1.5f});
  if (kind == Kind::Cars) AddCarPad(n);
  world.engine->EndCreation();
  world.Frames(300);  // settled: walking or circling, every effect made
  long allocs = 0, frames = 0;
  for (auto _ : state) {
    allocs += alloc_count::During([&] { world.engine->Frame(kFrame); });
    ++frames;
  }
  state.counters["n"] = n;
  state.counters["allocs/frame"] = double(allocs) / double(frames);
}

void BM_World(benchmark::State& state) { Run(state, Kind::None); }
void BM_WorldWalkers(benchmark::State& state) { Run(state, Kind::Walkers); }
void BM_WorldCars(benchmark::State& state) { Run(state, Kind::Cars); }
BENCHMARK(BM_World)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldWalkers)->Arg(2)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldCars)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);

// Sets each run against the world alone: microseconds per person or car.
class ScalingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      const std::string name = r.benchmark_name();
      const int n = std::atoi(name.c_str() + name.find('/') + 1);
      const double allocs = r.counters.at("allocs/frame");
      if (name.rfind("BM_WorldWalkers", 0) == 0) walkers[n] = {r.GetAdjustedCPUTime(), allocs};
      else if (name.rfind("BM_WorldCars", 0) == 0) cars[n] = {r.GetAdjustedCPUTime(), allocs};
      else alone = {r.GetAdjustedCPUTime(), allocs};
    }
  }
  void PrintTable() const {
    std::printf("\nworld alone: %.1f us/frame, %.2f allocs/frame\n", alone.first, alone.second);
    std::printf("%8s %6s %10s %12s %13s\n", "kind", "n", "us/frame", "us per each", "allocs/frame");
    for (const auto& [label, table] : {std::pair{"walkers", &walkers}, std::pair{"cars", &cars}})
      for (const auto& [n, figures] : *table)
        std::printf("%8s %6d %10.1f %12.2f %13.2f\n", label, n, figures.first, (figures.first - alone.first) / n,
                    figures.second);
  }

 private:
  std::pair<double, double> alone{0, 0};
  std::map<int, std::pair<double, double>> walkers, cars;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ScalingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintTable();
  benchmark::Shutdown();
  return 0;
}
