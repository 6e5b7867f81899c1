#pragma once
// Poses the logo from its animation's time: it fades in and grows from 80 %
// to full size over the first second, then holds.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace eng {
class Animator;
class Graphic;
}  // namespace eng

namespace content {

class LogoReveal : public eng::Component {
 public:
  eng::Ref<eng::Animator> animator;
  std::vector<eng::Ref<eng::Graphic>> graphics;  // faded in, each up to its own opacity

  void Start() override;
  void LateUpdate() override;

 private:
  std::vector<float> opacity_;
};

}  // namespace content
