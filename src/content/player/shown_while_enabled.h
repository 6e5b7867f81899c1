#pragma once
// Shows a set of objects exactly while a watched component is enabled: the
// walking controls while the walking camera leads, the driving panel while
// the driving camera does.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace content {

class ShownWhileEnabled : public eng::Component {
 public:
  eng::Ref<eng::Component> watched;
  std::vector<eng::Ref<eng::GameObject>> targets;

  void LateUpdate() override;
};

}  // namespace content
