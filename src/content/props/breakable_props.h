#pragma once
// The city's bins, signs and fence pieces as breakable props. Each is its
// own object, fixed until hit: a solid box, and a trigger 0.5 m larger all
// round in the band a car's body sweeps (above a walker's ground rays), so
// a fast car loosens the prop a step before it meets it and pushes a loose
// body instead of stopping against a fixed one. Bins react to walkers too
// and leave rubbish. Resting props draw merged per cell; loose ones draw
// themselves and fade.
#include <string>

namespace eng { class Transform; }
namespace city {
struct CityData;
class StaticBatcher;
}  // namespace city

namespace content::props {

struct BreakableStats {
  int props = 0;
  int batches = 0;  // draw objects of the resting props
};

// Builds under a new root "BreakableProps" under `parent`, the resting looks
// merged into batches of their own under it.
BreakableStats BuildBreakableProps(const city::CityData& d, eng::Transform* parent);
// The same, with the resting looks added to `cells` (the city's batches, on
// the small props' layer and in its cells) for the caller to flush; the
// stats count no batches.
BreakableStats BuildBreakableProps(const city::CityData& d, eng::Transform* parent, city::StaticBatcher& cells);

// What the props are built with, for tests and the bench.
inline constexpr float kTriggerMargin = 0.5f;  // beyond the solid box, each side
inline constexpr float kTriggerFloor = 0.25f;  // the trigger starts this high above the prop's base

}  // namespace content::props
