/*
 * Draws one of the points at random and instantiates the terminal there, with that point's
 * position and rotation.
 */
#include "services/Rating_terminal_spawn.h"

#include "flow/save_keys.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"

namespace game {

void Rating_terminal_spawn::Start() {
  if (keys::Has(keys::no_rating_save) || spawn_terminal_points.empty()) return;
  // The draw excludes its upper bound: three points give 0 to 2.
  spawn_point = spawn_terminal_points[size_t(eng::Random::Range(0, int(spawn_terminal_points.size())))];
  if (spawn_point)
    eng::Instantiate(rate_terminal_template, spawn_point->position(), spawn_point->rotation());
}

}  // namespace game
