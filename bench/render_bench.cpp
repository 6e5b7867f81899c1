// Headless visibility cost: every renderer against every camera each frame,
// for a grid of boxes the size of a city block set.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/renderers.h"

// Builds its scene once, outside the timed loop: side × side boxes sharing one mesh and material,
// with cameras turned in quarter steps. Each iteration then runs a whole engine frame, so the time
// covers all the work of that frame. The visible count is read after the loop and is the last
// frame's.
static void BM_Visibility(benchmark::State& state) {
  const int side = int(state.range(0));
  const int cameras = int(state.range(1));
  eng::Engine engine;
  auto mesh = eng::Mesh::Box({4, 10, 4});
  auto material = eng::Material::Make({1, 1, 1, 1});
  for (int x = 0; x < side; ++x)
    for (int z = 0; z < side; ++z) {
      auto* go = eng::GameObject::Create("Block");
      go->transform().SetPosition({x * 10.0f - side * 5.0f, 5, z * 10.0f - side * 5.0f});
      auto* r = go->AddComponent<eng::MeshRenderer>();
      r->mesh = mesh;
      r->material = material;
    }
  for (int c = 0; c < cameras; ++c) {
    auto* go = eng::GameObject::Create("Camera");
    go->transform().SetEulerAngles({10, c * 90.0f, 0});
    // At side 32 the farthest block centres lie about 226 from the origin, within 300; at side 100
    // about 707, well beyond it.
    go->AddComponent<eng::Camera>()->layerCullDistances[0] = 300;
  }
  auto& rs = engine.System<eng::RenderSystem>();
  for (auto _ : state) {
    engine.Frame(1.0f / 60);
    benchmark::DoNotOptimize(rs.stats().visibleRenderers);
  }
  state.counters["renderers"] = double(side * side);
  state.counters["visible"] = rs.stats().visibleRenderers;
}
BENCHMARK(BM_Visibility)->Args({32, 1})->Args({100, 1})->Args({100, 2})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
