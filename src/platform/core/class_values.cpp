/*
 * Collects reset functions and runs them in registration order, after resetting time, random state
 * and cursor.
 */
#include "platform/core/class_values.h"

#include <vector>

#include "platform/core/input/cursor.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace eng::ClassValues {
namespace {
std::vector<std::function<void()>>& Resets() {
  // Built on first use, so registrars in static initialisers may run in any order.
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void Register(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ResetAll() {
  Time::Reset();
  Random::InitState(12345u);
  Cursor::visible = true;
  for (auto& r : Resets()) r();
}
}  // namespace eng::ClassValues
