#include "people/AIcar_randomcolor.h"

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/render/material.h"

namespace game {

void AIcar_randomcolor::Start() {
  thisRenderer = GetComponent<eng::MeshRenderer>();
  if (!thisRenderer || car_colors.empty()) return;
  // Every entry may be drawn, the last one included.
  const int index = eng::Random::Range(0, static_cast<int>(car_colors.size()));
  thisRenderer->materialInstance().color = car_colors[index];
}

}  // namespace game
