/*
 * Looks up the wheel and spoiler models of the driven car by path and stores them in the tuning
 * component's fields.
 */
#include <string>

#include "content/garage/garage_scene.h"
#include "garage/Upgrade_tuning.h"
#include "platform/core/transform.h"

namespace content::garage {

void WireDrivingCar(game::Upgrade_tuning& t, eng::GameObject& car) {
  t.main_game_car = &car;
  // Gives null for a path that is not there, and that null is stored in the field.
  const auto find = [&car](const std::string& name) -> eng::GameObject* {
    eng::Transform* found = car.transform().Find(name);
    return found ? &found->gameObject() : nullptr;
  };
  // Wheel models sit on their wheel node ("wheel_FL" holds game_wheel_0K_FL).
  const char* corners[4] = {"FL", "FR", "BL", "BR"};
  // For k = 2 and c = 1 the path is "wheel_FR/game_wheel_03_FR".
  for (int k = 0; k < kWheelSets; ++k)
    for (int c = 0; c < 4; ++c)
      t.*game::Upgrade_tuning::kCarWheelModels[k][c] =
          find("wheel_" + std::string(corners[c]) + "/game_wheel_0" + std::to_string(k + 1) + "_" + corners[c]);
  for (int p = 0; p < kSpoilers; ++p)
    t.*game::Upgrade_tuning::kCarSpoilers[p] = find("car_baggage/game_car_spoiler" + std::to_string(p + 1));
}

}  // namespace content::garage
