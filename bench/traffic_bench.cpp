// Traffic in the city: the cost of a frame (traffic drivers, probes,
// junctions, lights, the physics steps with the driving model) with 8, 32
// and 128 cars, per car, and the heap allocations per frame once the cars
// have driven a while (their tyre effects exist).
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "content/city/city_builder.h"
#include "content/roads/road_network.h"
#include "content/traffic/traffic_placement.h"
#include "content/vehicles/traffic_car.h"
#include "people/AIContoller.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace {

void BM_TrafficFrame(benchmark::State& state) {
  eng::log::SetQuiet(true);
  eng::AudioSystem::SetHeadless(true);
  eng::Random::InitState(16);
  const auto data = city::CityData::Load(city::CityData::DefaultFile());
  if (!data) return state.SkipWithError("no city data");
  eng::Engine engine;
  engine.BeginCreation();
  city::BuildCity(*data);
  content::roads::BuildRoadNetwork(*data);
  eng::GameObject* flyer = eng::GameObject::Create("player");
  flyer->transform().SetPosition({800, 50, 800});
  auto* manager = eng::GameObject::Create("AIContoller")->AddComponent<game::AIContoller>();
  manager->player = &flyer->transform();
  manager->showStatus = false;  // as in the world; without a UI system its labels would pile up
  engine.EndCreation();
  engine.Frame(1.0f / 60);  // the paths take their road kinds
  const int cars = int(content::traffic::PlaceTraffic(int(state.range(0)), content::TrafficCarTemplates(),
                                                      {flyer->transform().position()})
                           .size());
  for (int i = 0; i < 600; ++i) engine.Frame(1.0f / 60);  // under way, tyre effects made

  long allocations = 0;
  for (auto _ : state) {
    alloc_count::count = 0;
    alloc_count::on = true;
    engine.Frame(1.0f / 60);
    alloc_count::on = false;
    allocations += alloc_count::count;
  }
  state.counters["cars"] = cars;
  state.counters["seconds_per_car"] =
      benchmark::Counter(double(cars), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_TrafficFrame)->Arg(0)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace

BENCHMARK_MAIN();
