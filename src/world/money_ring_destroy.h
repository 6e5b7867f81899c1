#pragma once
// The ring left where a pickup was taken: plays its clip once on the
// object's own audio source and removes the object 1 s later.
#include <memory>

#include "platform/core/component.h"

namespace eng {
class AudioClip;
}

namespace game {

class money_ring_destroy : public eng::Component {
 public:
  std::shared_ptr<eng::AudioClip> money_ring;

  static constexpr float kLifetime = 1;

  void Start() override;
};

}  // namespace game
