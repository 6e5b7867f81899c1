#include "app/app.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/monkey_input.h"
#include "app/monkey_look.h"
#include "app/run_report.h"
#include "content/logo_scene/logo_scene.h"
#include "content/start_menu/start_menu_scene.h"
#include "content/services/service_dialog_overlay.h"
#include "content/test_scene/test_scene.h"
#include "content/test_track/test_track.h"
#include "content/world_scene/world_scene.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_library.h"
#include "platform/core/engine.h"
#include "platform/core/input/scripted_input.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/device/device.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_system.h"
#include "platform/window/window.h"

namespace app {
namespace {

// Headless and scripted runs step a fixed 1/60 s per frame, so a script plays
// the same path in a window, however slow the drawing, as without one.
constexpr float kFixedFrameTime = 1.0f / 60.0f;
constexpr int kUnfocusedWaitMs = 100;

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Window, GL renderer and UI drawing of a windowed run.
struct Display {
  eng::Window window;
  int uiOverlay = 0;

  bool Open(const Options& o) {
    eng::WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    if (!window.Open(wo)) return false;
    auto& render = eng::Engine::Get().System<eng::RenderSystem>();
    if (!render.AttachContext()) return false;
    uiOverlay = render.AddOverlay([](int w, int h) { eng::Engine::Get().System<eng::UISystem>().Draw(w, h); });
    eng::Engine::Get().System<eng::InputSystem>().AddSource(&window);
    return true;
  }

  // GPU objects go while the context is still current.
  void Close() {
    auto& engine = eng::Engine::Get();
    engine.System<eng::InputSystem>().RemoveSource(&window);
    if (auto* ui = engine.FindSystem<eng::UISystem>()) ui->ReleaseGraphics();
    if (auto* render = engine.FindSystem<eng::RenderSystem>()) {
      render->RemoveOverlay(uiOverlay);
      render->DetachContext();
    }
  }
};

// out/x.png and 12.25 s: out/x-12.25.png, for a series of screenshots.
std::string SeriesPath(const std::string& path, double seconds) {
  const auto dot = path.rfind('.');
  char at[32];
  std::snprintf(at, sizeof at, "-%.2f", seconds);
  return dot == std::string::npos ? path + at : path.substr(0, dot) + at + path.substr(dot);
}

}  // namespace

// The car on its test track, for trying the driving by hand.
constexpr int kTestTrackIndex = 10;

void RegisterScenes() {
  content::RegisterTestScenes();
  content::RegisterTestTrackScene(kTestTrackIndex);
  content::RegisterLogoScene();
  content::RegisterStartMenuScene();
  content::RegisterWorldScene();
}

int Run(const Options& o) {
  if (o.seed) eng::Random::InitState(*o.seed);
  if (!o.prefs.empty()) eng::Prefs::Open(o.prefs);
  if (o.headless) eng::AudioSystem::SetHeadless(true);
  content::SetWorldTraffic(o.traffic);
  content::SetWorldStatus(o.status);
  content::SetWorldPopulation(o.people);
  // Headless and scripted runs only log the addresses the game opens.
  if (o.headless || !o.input.empty()) eng::Device::SetHeadless(true);
  if (o.quality) eng::QualitySettings::PinQualityLevel(*o.quality);
  if (o.headless) {
    eng::Screen::width = o.width;
    eng::Screen::height = o.height;
  }

  eng::Engine engine;
  engine.System<eng::RenderSystem>();
  engine.System<eng::UISystem>();
  auto& timer = engine.System<FixedStepTimer>();

  std::unique_ptr<Display> display;
  if (!o.headless) {
    display = std::make_unique<Display>();
    const bool opened = display->Open(o);
    eng::TouchScreenKeyboard::systemKeyboard = opened && eng::Window::HasScreenKeyboard();
    if (!opened) {
      eng::Log("zelvar: no window (use --headless to run without one)");
      display->Close();
      return 1;
    }
  }

  eng::ScriptedInput script;
  if (!o.input.empty()) {
    std::string error;
    if (!script.LoadFile(o.input, error)) {
      eng::Log("zelvar: " + o.input + ": " + error);
      if (display) display->Close();
      return 2;
    }
    engine.System<eng::InputSystem>().AddSource(&script);
  }

  std::optional<MonkeyInput> monkey;
  if (o.monkey)
    engine.System<eng::InputSystem>().AddSource(
        &monkey.emplace(*o.monkey, engine.System<eng::UISystem>(), LookAtTheWorld));
  std::FILE* record = nullptr;
  if (!o.record.empty()) {
    record = std::fopen(o.record.c_str(), "w");
    if (!record) {
      eng::Log("zelvar: cannot write " + o.record);
      if (display) display->Close();
      return 2;
    }
    std::fprintf(record, "# recorded by zelvar; replay with --input and the same --seed\n");
    eng::InputEvents::RecordTo(record);
  }

  // A recorded run keeps the fixed frame time, so that its replay is exact.
  const bool fixedClock = o.headless || !o.input.empty() || record;
  content::BuildServiceDialogOverlay();  // above every scene, across loads
  // The sounds are made all at once on the machine's cores rather than one
  // by one as the first scene asks for them.
  eng::ClipLibrary::MakeAll();
  engine.LoadSceneNow(o.scene);
  RunReport report;
  const double start = Now();
  double last = start;
  int frames = 0;
  bool paused = false;
  double gameTime = 0, nextShot = o.screenshotEvery;
  for (;;) {
    if (display) {
      eng::Window& w = display->window;
      // Out of focus the game holds still and silent, drawing nothing.
      if (!w.focused() && !w.closeRequested()) {
        if (!paused) eng::AudioSystem::SetPaused(paused = true);
        w.WaitWhileUnfocused(kUnfocusedWaitMs);
        last = Now();
        continue;
      }
      if (paused) eng::AudioSystem::SetPaused(paused = false);
      w.SetTextInput(eng::TouchScreenKeyboard::visible);
    }
    const double frameStart = Now();
    const float dt = fixedClock ? kFixedFrameTime : float(frameStart - last);
    last = frameStart;
    engine.Frame(dt);
    ++frames;

    const bool done = engine.quitRequested() || script.quitReached() || (o.frames >= 0 && frames >= o.frames) ||
                      (display && display->window.closeRequested());
    auto& render = engine.System<eng::RenderSystem>();
    if (done && !o.screenshot.empty()) {
      if (!render.Screenshot(o.screenshot)) eng::Log("zelvar: a screenshot needs a window");
    }
    gameTime += dt;
    if (o.screenshotEvery > 0 && !o.screenshot.empty() && gameTime >= nextShot) {
      render.Screenshot(SeriesPath(o.screenshot, nextShot));
      nextShot += o.screenshotEvery;
    }
    if (display) display->window.Present();
    report.AddFrame(Now() - frameStart, render.stats().drawCalls, render.stats().triangles, timer);
    if (done) break;
  }
  engine.Quit();
  if (record) {
    std::fprintf(record, "%.17g quit\n", eng::Time::unscaledTime);
    eng::InputEvents::RecordTo(nullptr);
    std::fclose(record);
  }
  const double wall = Now() - start;
  if (!o.report.empty()) report.Write(o.report, wall);
  eng::Log("zelvar: " + std::to_string(frames) + " frames in " + std::to_string(wall) + " s");
  if (display) display->Close();
  return 0;
}

}  // namespace app
