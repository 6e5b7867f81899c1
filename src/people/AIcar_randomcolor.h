#pragma once
// Paints a car body in one colour drawn from a list on its first frame: the
// main colour of its renderer's own material instance, so other cars
// sharing the material keep theirs. An empty list paints nothing.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/color.h"
#include "platform/render/renderers.h"

namespace game {

class AIcar_randomcolor : public eng::Component {
 public:
  eng::Ref<eng::MeshRenderer> thisRenderer;
  std::vector<eng::Color> car_colors;

  void Start() override;
};

}  // namespace game
