// A controller presses the keys the desktop controls answer to.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/window/gamepad.h"

using namespace eng;
using G = Gamepad;

// Each case lists the complete set of held keys and the loop checks every index below kCount, so a
// key held by mistake fails just as a missing one does.
TEST(Gamepad, ControllerStateHoldsTheMatchingKeys) {
  struct Case {
    const char* what;
    G::State state;
    std::vector<G::Held> held;
  };
  // Starts from a default state, so inputs the closure leaves alone stay at rest.
  auto with = [](auto set) {
    G::State s;
    set(s);
    return s;
  };
  // The values lie on both sides of the press points: the stick holds nothing at 0.3 but a key at
  // 0.8, a trigger nothing at 0.4 but a key at 0.7. Negative leftY means up.
  const std::vector<Case> cases = {
      {"at rest", {}, {}},
      {"stick a little left", with([](G::State& s) { s.leftX = -0.3f; }), {}},
      {"stick left", with([](G::State& s) { s.leftX = -0.8f; }), {G::kLeft}},
      {"stick right and up", with([](G::State& s) { s.leftX = 0.9f; s.leftY = -0.9f; }), {G::kRight, G::kUp}},
      {"pad down", with([](G::State& s) { s.down = true; }), {G::kDown}},
      {"right trigger", with([](G::State& s) { s.rightTrigger = 1; }), {G::kThrottle}},
      {"left trigger half", with([](G::State& s) { s.leftTrigger = 0.4f; }), {}},
      {"left trigger", with([](G::State& s) { s.leftTrigger = 0.7f; }), {G::kBrake}},
      {"face buttons", with([](G::State& s) { s.a = s.b = s.x = s.y = true; }),
       {G::kSpace, G::kGetIn, G::kBoost, G::kView}},
  };
  for (const Case& c : cases) {
    const auto held = G::KeysHeld(c.state);
    for (int i = 0; i < G::kCount; ++i) {
      const bool expected = std::find(c.held.begin(), c.held.end(), G::Held(i)) != c.held.end();
      EXPECT_EQ(held[size_t(i)], expected) << c.what << ", key " << KeyName(G::KeyOf(G::Held(i)));
    }
  }
}
