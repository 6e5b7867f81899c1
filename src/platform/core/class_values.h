#pragma once
// Class-wide values (static members of game classes) survive scene loads.
// Each owner registers a function that puts its values back to their
// program-start state; ResetAll runs them all (tests start from a clean slate).
#include <functional>

namespace eng::ClassValues {
void Register(std::function<void()> reset);
void ResetAll();

// Declares a registration at static-initialisation time:
//   static eng::ClassValues::Registrar r([] { Foo::bar = 0; });
struct Registrar {
  explicit Registrar(std::function<void()> reset) { Register(std::move(reset)); }
};
}  // namespace eng::ClassValues
