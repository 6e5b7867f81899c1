#pragma once
// Keys held down for tests, fed through the engine's input system on its
// next poll.
#include <utility>
#include <vector>

#include "platform/core/input/input.h"

class HeldKeys : public eng::InputSource {
 public:
  void Hold(eng::KeyCode k) { pending_.push_back({k, true}); }
  void Release(eng::KeyCode k) { pending_.push_back({k, false}); }
  void Poll(eng::InputEvents& e) override {
    for (auto [k, down] : pending_) down ? e.KeyDown(k) : e.KeyUp(k);
    pending_.clear();
  }

 private:
  std::vector<std::pair<eng::KeyCode, bool>> pending_;
};
