#pragma once
// Lights: a directional sun (shines along its transform's forward) and point
// lights with a range. Only the nearest few point lights reach a draw.
#include <vector>

#include "platform/core/component.h"
#include "platform/render/color.h"

namespace eng {

enum class LightType { Directional, Point };

class Light : public Component {
 public:
  LightType type = LightType::Point;
  Color color;
  float intensity = 1;
  float range = 10;
  bool shadows = false;  // directional only, at a quality level with shadows

  // Every enabled light, in the order they were enabled.
  static const std::vector<Light*>& allLights();
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
