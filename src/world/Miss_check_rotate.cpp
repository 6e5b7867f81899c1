/*
 * Keeps the angle in rotate_y and sets the whole rotation from it; a turn takes 7.2 s at 50
 * degrees per second.
 */
#include "world/Miss_check_rotate.h"

#include "platform/core/math/math.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace game {

void Miss_check_rotate::Update() {
  rotate_y += spin_speed * eng::Time::deltaTime;
  transform().SetRotation(eng::Quat::Yaw(rotate_y));
}

}  // namespace game
