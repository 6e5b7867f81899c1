#pragma once
// The rewarded video. For now it holds the request flag the shop raises.
#include "platform/core/class_values.h"
#include "platform/core/component.h"

namespace game {

class reclam_controller : public eng::Component {
 public:
  inline static bool reclam_video_on = false;  // a rewarded video was requested

 private:
  inline static eng::ClassValues::Registrar reset_{[] { reclam_video_on = false; }};
};

}  // namespace game
