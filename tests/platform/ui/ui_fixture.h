/*
 * Touches are queued as closures and reach the input system only when an engine frame polls
 * QueuedInput, so a test queues its events, calls Frame and then checks the result. SetUp clears
 * the static state, fixes the screen size and builds an engine with one canvas, which Element and
 * Square use as the parent unless they are given another. ExpectRect is a separate helper that
 * compares rectangles within a small tolerance.
 */
#pragma once
// A fresh headless engine with a canvas, a screen size and a finger source
// that tests drive frame by frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input/input.h"
#include "platform/core/time.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"

// Events given to the input system on the next frame only.
class QueuedInput : public eng::InputSource {
 public:
  std::vector<std::function<void(eng::InputEvents&)>> next;
  void Poll(eng::InputEvents& events) override {
    // Closures run in the order they were queued, so text pushed before a key press is handled
    // before it.
    for (auto& e : next) e(events);
    next.clear();
  }
};

class UITest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These static values are shared by all tests in the process, so they are reset before the new
    // engine is built.
    eng::ClassValues::ResetAll();
    eng::Input::Reset();
    eng::Time::Reset();
    SetScreen(1920, 1080);
    engine = std::make_unique<eng::Engine>();
    engine->System<eng::InputSystem>().AddSource(&input);
    canvasObject = eng::GameObject::Create("Canvas");
    canvas = canvasObject->AddComponent<eng::Canvas>();
  }
  void TearDown() override { engine.reset(); }

  static void SetScreen(int w, int h) {
    eng::Screen::width = w;
    eng::Screen::height = h;
  }
  eng::UISystem& ui() { return engine->System<eng::UISystem>(); }

  // An element with a rect transform under a parent (the canvas by default).
  eng::RectTransform* Element(const char* name, eng::Vector2 anchorMin, eng::Vector2 anchorMax,
                              eng::Vector2 size, eng::Vector2 position = {0, 0}, eng::GameObject* parent = nullptr) {
    eng::GameObject* go = eng::GameObject::Create(name, &(parent ? parent : canvasObject)->transform());
    auto* rt = go->AddComponent<eng::RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return rt;
  }
  // A centred square image of `size` canvas units at a position.
  eng::Image* Square(const char* name, eng::Vector2 position, float size, eng::GameObject* parent = nullptr) {
    // Both anchors are {0, 0}, so the position is measured from that corner of the parent and not
    // from its centre.
    eng::RectTransform* rt = Element(name, {0, 0}, {0, 0}, {size, size}, position, parent);
    return rt->gameObject().AddComponent<eng::Image>();
  }

  // The step is fixed, so engine time does not depend on the machine's speed: 60 calls make about
  // one second.
  void Frame() { engine->Frame(1.0f / 60.0f); }
  // The id and point are captured by value because the closure runs later, inside Frame, when the
  // arguments are gone.
  void Began(int id, eng::Vector2 p) { Push([=](eng::InputEvents& e) { e.TouchBegan(id, p); }); }
  void Moved(int id, eng::Vector2 p) { Push([=](eng::InputEvents& e) { e.TouchMoved(id, p); }); }
  void Ended(int id, eng::Vector2 p) { Push([=](eng::InputEvents& e) { e.TouchEnded(id, p); }); }
  void Push(std::function<void(eng::InputEvents&)> f) { input.next.push_back(std::move(f)); }

  // Declared before the engine, so it is destroyed after it: the input system holds this member's
  // address.
  QueuedInput input;
  std::unique_ptr<eng::Engine> engine;
  eng::GameObject* canvasObject = nullptr;
  eng::Canvas* canvas = nullptr;
};

inline void ExpectRect(const eng::Rect& got, const eng::Rect& want, const std::string& what) {
  // The tolerance is absolute and applies to each field alone: for a wanted 100, 100.04 passes and
  // 100.06 fails.
  constexpr float tol = 0.05f;
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
  EXPECT_NEAR(got.width, want.width, tol) << what;
  EXPECT_NEAR(got.height, want.height, tol) << what;
}
