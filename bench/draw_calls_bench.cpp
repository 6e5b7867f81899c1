// Draw calls, triangles and the cost of a rendered frame, in a real window
// (run it under xvfb-run for Mesa's software renderer, at 1280x720):
//   - one car of each template alone in front of a camera in the sun, less
//     the empty view: what a car costs;
//   - the player's car with the character at its driver's door on a square
//     of street, at noon and in a low orange evening sun;
//   - the world as the game loads it, on foot at the start, with 0 and 8
//     traffic cars, and what the main camera sees of it by group (city
//     sectors, prop cells, people, the player, cars, the rest): each
//     renderer seen is a draw of the main view, the rest of the draws
//     are the sky, the shadow pass and the maps.
// Without a display every run is skipped with an error. With ZELVAR_SHOTS
// set to a folder, each car is also saved as car-<kind>.png there, seen
// from the front and (car-<kind>-rear.png) from behind, and the car with the
// character as beside-<noon|dusk>.png, with a close-up of the character's
// face as face-<noon|dusk>.png.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "content/layers.h"
#include "content/player/player_character.h"
#include "content/vehicles/saloon_car.h"
#include "content/vehicles/traffic_car.h"
#include "content/world_scene/world_parts.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/transform.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderers.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_system.h"
#include "platform/window/window.h"
#include "vehicle/AIVehicle.h"
#include "vehicle/PlayerCamera.h"
#include "world_start.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// An engine drawing into a 1280x720 window, and a preference file of its own.
struct Rendered {
  Rendered() {
    eng::WindowOptions options;
    options.vsync = false;
    eng::Screen::width = options.width;
    eng::Screen::height = options.height;
    ok = window.Open(options) && engine->System<eng::RenderSystem>().AttachContext();
  }
  ~Rendered() {
    if (ok) engine->System<eng::RenderSystem>().DetachContext();
    engine.reset();
    window.Close();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine->Frame(kFrame);
      window.Present();
    }
  }
  // Renders frames while the benchmark runs; counters from the renderer.
  void Measure(benchmark::State& state) {
    const auto& stats = engine->System<eng::RenderSystem>().stats();
    double draws = 0, triangles = 0, frames = 0;
    for (auto _ : state) {
      Frames(1);
      draws += stats.drawCalls;
      triangles += double(stats.triangles);
      ++frames;
    }
    state.counters["draws"] = draws / frames;
    state.counters["triangles"] = triangles / frames;
  }
  BenchStart start{"bench_draw_calls"};
  eng::Window window;
  std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
  bool ok = false;
};

// A camera 7 m from the origin looking at it, and the sun.
void AddStage() {
  auto* cam = eng::GameObject::Create("Camera");
  cam->transform().SetPosition({-4.5f, 2.5f, 5});
  cam->transform().LookAt({0, 0.3f, 0});
  cam->AddComponent<eng::Camera>();
  auto* sun = eng::GameObject::Create("Sun");
  sun->transform().SetEulerAngles({50, -30, 0});
  auto* light = sun->AddComponent<eng::Light>();
  light->type = eng::LightType::Directional;
  light->shadows = true;
}

const eng::Prefab* CarOf(int kind) {
  static const eng::Prefab player = content::SaloonCar();
  return kind == 0 ? &player : &content::TrafficCarTemplates()[size_t(kind - 1)];
}

// range(0): -1 the stage alone, 0 the player's car, 1 … 3 a traffic car.
void BM_OneCar(benchmark::State& state) {
  Rendered r;
  if (!r.ok) return state.SkipWithError("no window (run under xvfb-run)");
  AddStage();
  if (state.range(0) >= 0)  // held in the air where it was made: there is no ground
    eng::Instantiate(*CarOf(int(state.range(0))), {0, 0.4f, 0}, eng::Quat::identity)
        ->GetComponent<eng::Rigidbody>()
        ->SetKinematic(true);
  r.Frames(30);
  if (const char* shots = std::getenv("ZELVAR_SHOTS"); shots && state.range(0) >= 0) {
    auto& render = r.engine->System<eng::RenderSystem>();
    const std::string name = std::string(shots) + "/car-" + std::to_string(state.range(0));
    render.Screenshot(name + ".png");
    for (auto* body : eng::FindObjectsOfType<eng::Rigidbody>())
      body->transform().SetRotation(eng::Quat::Euler(0, 200, 0));
    r.Frames(2);
    render.Screenshot(name + "-rear.png");
    for (auto* body : eng::FindObjectsOfType<eng::Rigidbody>())
      body->transform().SetRotation(eng::Quat::identity);
  }
  r.Measure(state);
}
BENCHMARK(BM_OneCar)->DenseRange(-1, 3)->Unit(benchmark::kMillisecond);

// range(0): 0 noon, 1 dusk.
void BM_CarBesideTheCharacter(benchmark::State& state) {
  Rendered r;
  if (!r.ok) return state.SkipWithError("no window (run under xvfb-run)");
  AddStage();
  const bool dusk = state.range(0) == 1;
  auto* sun = eng::GameObject::Find("Sun");
  eng::Light* light = sun->GetComponent<eng::Light>();
  const eng::Color ambient = eng::RenderSettings::ambientLight;
  if (dusk) {
    sun->transform().SetEulerAngles({9, -70, 0});
    light->color = {1.0f, 0.62f, 0.35f, 1};
    light->intensity = 0.8f;
    eng::RenderSettings::ambientLight = {0.22f, 0.22f, 0.32f, 1};
  }
  auto* street = eng::GameObject::Create("street");
  street->transform().SetPosition({0, -0.5f, 0});
  street->AddComponent<eng::BoxCollider>()->SetSize({40, 1, 40});
  auto* paving = street->AddComponent<eng::MeshRenderer>();
  paving->mesh = eng::Mesh::Box({40, 1, 40});
  paving->material = eng::Material::Make({0.32f, 0.32f, 0.34f, 1});
  eng::Instantiate(*CarOf(0), {0, 0.4f, 0}, eng::Quat::identity)->GetComponent<eng::Rigidbody>()->SetKinematic(true);
  content::MakePlayerCharacter({-1.6f, 0, 0.2f}, 200);
  r.Frames(60);
  if (const char* shots = std::getenv("ZELVAR_SHOTS")) {
    auto& render = r.engine->System<eng::RenderSystem>();
    const std::string when = dusk ? "dusk" : "noon";
    eng::Transform& cam = eng::GameObject::Find("Camera")->transform();
    render.Screenshot(std::string(shots) + "/beside-" + when + ".png");
    cam.SetPosition({-1.85f, 1.62f, -0.5f});
    cam.LookAt({-1.6f, 1.58f, 0.2f});
    r.Frames(1);
    render.Screenshot(std::string(shots) + "/face-" + when + ".png");
    cam.SetPosition({-4.5f, 2.5f, 5});
    cam.LookAt({0, 0.3f, 0});
  }
  r.Measure(state);
  eng::RenderSettings::ambientLight = ambient;
}
BENCHMARK(BM_CarBesideTheCharacter)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The renderers the main camera saw last frame, by group, as counters.
void CountSeen(benchmark::State& state) {
  double city = 0, props = 0, people = 0, player = 0, cars = 0, rest = 0;
  for (eng::MeshRenderer* r : eng::FindObjectsOfType<eng::MeshRenderer>()) {
    eng::GameObject& go = r->gameObject();
    if (!r->isVisible() || (content::world::kMapLayers >> go.layer & 1)) continue;
    const std::string& tag = go.transform().root().gameObject().tag;
    if (go.name.starts_with("batch_")) ++(go.layer == content::layers::kSmallProps ? props : city);
    else if (tag == "Human") ++people;
    else if (tag == "Player") ++player;
    else if (tag == "Vehicle") ++cars;
    else ++rest;
  }
  state.counters["seen_city"] = city;
  state.counters["seen_props"] = props;
  state.counters["seen_people"] = people;
  state.counters["seen_player"] = player;
  state.counters["seen_cars"] = cars;
  state.counters["seen_rest"] = rest;
}

// Each traffic car from a few metres behind and beside it, as
// traffic-<n>.png; the walking camera is held meanwhile.
void StreetShots(Rendered& r, const std::string& folder) {
  eng::Camera* camera = eng::Camera::main();
  auto* walking = camera->GetComponent<game::PlayerCamera>();
  walking->SetEnabled(false);
  int n = 0;
  for (auto* car : eng::FindObjectsOfType<game::AIVehicle>()) {
    if (car->vehicleStatus != game::VehicleStatus::AI) continue;
    const eng::Transform& t = car->transform();
    camera->transform().SetPosition(t.TransformPoint({3.5f, 1.6f, -6.5f}));
    camera->transform().LookAt(t.TransformPoint({0, 0.4f, 1}));
    r.Frames(1);
    r.engine->System<eng::RenderSystem>().Screenshot(folder + "/traffic-" + std::to_string(n++) + ".png");
  }
  walking->SetEnabled(true);
}

// range(0): traffic cars.
void BM_WorldOnFoot(benchmark::State& state) {
  content::SetWorldTraffic(int(state.range(0)));
  Rendered r;
  if (!r.ok) return state.SkipWithError("no window (run under xvfb-run)");
  r.engine->System<eng::UISystem>();
  LoadWorldScene(*r.engine);
  r.Frames(120);
  if (const char* shots = std::getenv("ZELVAR_SHOTS"); shots && state.range(0) > 0) StreetShots(r, shots);
  r.Measure(state);
  CountSeen(state);
}
BENCHMARK(BM_WorldOnFoot)->Arg(0)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace

BENCHMARK_MAIN();
