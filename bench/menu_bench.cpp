// Per-frame paths of the start menu and the hint prompts: the menu's frame
// with the camera drifting, the focused name field with its text and caret
// unchanged, the prompt window idle and showing, and the layouts' size
// watch. Prints the cost of each and the heap allocations per frame.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "content/start_menu/start_menu_scene.h"
#include "flow/Start_game.h"
#include "flow/UIGame_promt.h"
#include "flow/UI_ratio_size.h"
#include "garage/Garage_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace {

// Process-wide state each bench starts from. As a base class it is constructed before a derived
// struct's engine member and destroyed after it, so the engine never outlives the open preferences
// or meets a registry left by an earlier bench.
struct Fresh {
  Fresh() {
    eng::log::SetQuiet(true);
    eng::ClassValues::ResetAll();
    eng::AudioSystem::SetHeadless(true);
    eng::Prefs::OpenInMemory();
    eng::SceneManager::ClearRegistry();
  }
  ~Fresh() {
    eng::SceneManager::ClearRegistry();
    eng::Prefs::Close();
  }
};

struct Menu : Fresh {
  Menu() {
    // Registration has to come first: the load below finds the scene by its index.
    content::RegisterStartMenuScene();
    engine.LoadSceneNow(content::kStartMenuSceneIndex);
    engine.RunFrames(3);
    menu = eng::GameObject::Find("Start_game")->GetComponent<game::Start_game>();
    // The benches call Update directly instead of running engine frames, so the time step it may
    // read is set by hand to 1/60 s.
    eng::Time::deltaTime = 1.0f / 60.0f;
  }
  eng::Engine engine;
  game::Start_game* menu = nullptr;
};

// During zeroes the counter on every call, so the per-call counts are summed here and divided by
// the iterations: 600 iterations making 1,200 allocations report 2. Switching the counting on and
// off falls inside the timed loop.
template <class F>
void Measure(benchmark::State& state, F&& frame) {
  long allocs = 0, frames = 0;
  for (auto _ : state) {
    allocs += alloc_count::During(frame);
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}

void BM_MenuFrameDrifting(benchmark::State& state) {
  Menu m;
  Measure(state, [&] { m.menu->Update(); });
}
BENCHMARK(BM_MenuFrameDrifting)->Unit(benchmark::kMicrosecond);

void BM_FocusedNameFieldUnchanged(benchmark::State& state) {
  Menu m;
  // Walks the menu as a player would to reach the name field; the two frames after it let the
  // engine process the change before measuring.
  m.menu->ButtonNewGame();
  m.menu->ButtonChoose(2);
  m.engine.RunFrames(2);
  eng::InputField& field = *m.menu->name_field;
  Measure(state, [&] { field.LateUpdate(); });
}
BENCHMARK(BM_FocusedNameFieldUnchanged)->Unit(benchmark::kMicrosecond);

// Builds the prompt by hand, without a scene. The engine member is constructed before the
// constructor body runs, so it already exists when the objects are created, and the references are
// filled in before the first frame.
struct Prompt : Fresh {
  Prompt() {
    auto* garage = eng::GameObject::Create("Garage_controller")->AddComponent<game::Garage_controller>();
    auto* holder = eng::GameObject::Create("UI_game_prompt");
    holder->AddComponent<eng::AudioSource>();
    prompt = holder->AddComponent<game::UIGame_promt>();
    prompt->garage_controller = &garage->gameObject();
    prompt->promptNotification = std::make_shared<eng::AudioClip>();
    auto* window = eng::GameObject::Create("prompt_window", &holder->transform());
    prompt->prompt_window = window;
    prompt->prompt_name_text = eng::GameObject::Create("name", &window->transform())->AddComponent<eng::Text>();
    prompt->prompt_content_text = eng::GameObject::Create("text", &window->transform())->AddComponent<eng::Text>();
    prompt->prompt_startgame_en_name = "Welcome";
    engine.RunFrames(1);
  }
  eng::Engine engine;
  game::UIGame_promt* prompt = nullptr;
};

void BM_PromptIdle(benchmark::State& state) {
  Prompt p;
  Measure(state, [&] { p.prompt->Update(); });
}
BENCHMARK(BM_PromptIdle)->Unit(benchmark::kMicrosecond);

void BM_PromptShowing(benchmark::State& state) {
  Prompt p;
  // Set on the class, not on this instance, and only after the constructor's frame has run with
  // the prompt idle.
  game::UIGame_promt::prompt_active = true;
  p.engine.RunSeconds(1.5);  // open, 8.5 s before its hiding
  Measure(state, [&] { p.prompt->Update(); });
  // Read after the loop: 1 means the window was still open at the end, so the figures describe a
  // showing prompt; 0 means it was not.
  state.counters["shown"] = p.prompt->prompt_window->activeSelf();
}
BENCHMARK(BM_PromptShowing)->Unit(benchmark::kMicrosecond);

void BM_LayoutSizeWatch(benchmark::State& state) {
  // Declared ahead of the engine so that it is destroyed last, the same order the derived structs
  // get from inheritance.
  Fresh f;
  eng::Engine engine;
  auto* layout = eng::GameObject::Create("layout")->AddComponent<game::UI_ratio_size>();
  engine.RunFrames(1);
  // Nothing in the loop changes the screen size, so this is the cost of a check that finds no
  // difference.
  Measure(state, [&] { layout->Update(); });
}
BENCHMARK(BM_LayoutSizeWatch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
