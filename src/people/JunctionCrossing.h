#pragma once
// Who may cross a junction now. A car coming up to a junction on its way to
// a chosen exit asks for the crossing and gets it unless a car already
// crossing, or one that asked before it and still waits, takes a path that
// meets its own: into the same exit lane, or across its line. Cars from the
// same way follow each other in line and never hold each other up here.
// A car asks again every frame while it waits or crosses and lets go once
// clear; a claim nobody renews for a moment (the car gone, or taken over by
// the player) lapses.
#include <array>

namespace game {

class JunctionCrossing {
 public:
  // The line a car takes across, on the ground (x, z): from its lane at the
  // way in to its lane at the way out.
  struct Path {
    float fromX = 0, fromZ = 0, toX = 0, toZ = 0;
  };

  static constexpr double kLapse = 0.25;   // seconds without a renewal before a claim lapses
  static constexpr double kPatience = 12;  // a car kept waiting this long crosses all the same

  // For `car` (its address, an identity while it lives) from way `entry` to
  // way `exit`: true when it may cross. `inside`: it is in the junction
  // already and crosses whatever it meets.
  bool Ask(const void* car, int entry, int exit, const Path& path, double now, bool inside = false);
  void Release(const void* car);

  // Whether two crossings meet: not from the same way, and into the same
  // exit or across each other's line.
  static bool Meet(int entryA, int exitA, const Path& a, int entryB, int exitB, const Path& b);

 private:
  struct Claim {
    const void* car = nullptr;
    int entry = 0, exit = 0;
    Path path;
    double since = 0, renewed = 0;
    bool crossing = false;
  };
  std::array<Claim, 12> claims_;
};

}  // namespace game
