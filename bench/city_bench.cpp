// City load costs: parsing the layout, building the walkable mesh (threads
// as in the game, and on one core), and making the static objects.
#include <benchmark/benchmark.h>

#include "content/city/city_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh_data.h"

namespace {

// The function-local static parses the layout on the first call and keeps it for the rest of the
// process, so the mesh and object benches work on the same data.
const city::CityData& Data() {
  static const city::CityData d = *city::CityData::Load(city::CityData::DefaultFile());
  return d;
}

void BM_ParseCity(benchmark::State& state) {
  // DoNotOptimize keeps the compiler from dropping a load whose result is otherwise unused.
  for (auto _ : state) benchmark::DoNotOptimize(city::CityData::Load(city::CityData::DefaultFile()));
}
BENCHMARK(BM_ParseCity)->Unit(benchmark::kMillisecond);

void BM_BuildCityNavMesh(benchmark::State& state) {
  // Gathered before the loop, so the timing covers only the mesh build.
  eng::NavMeshSource src = city::WalkableSource(Data());
  eng::NavMeshBuildSettings s;
  s.threads = int(state.range(0));
  size_t tiles = 0;
  for (auto _ : state) tiles = eng::BuildNavMeshData(src, s).tiles.size();
  state.counters["tiles"] = double(tiles);
}
BENCHMARK(BM_BuildCityNavMesh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BuildCityObjects(benchmark::State& state) {
  eng::log::SetQuiet(true);
  city::CityStats st;
  for (auto _ : state) {
    // A new engine per iteration keeps one city's objects from piling onto the next; making and
    // destroying it is part of the measured time.
    eng::Engine engine;
    engine.BeginCreation();
    st = city::BuildCity(Data());
    engine.EndCreation();
  }
  state.counters["batches"] = st.batches;
  state.counters["colliders"] = st.colliders;
  state.counters["triangles"] = double(st.triangles);
}
BENCHMARK(BM_BuildCityObjects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
