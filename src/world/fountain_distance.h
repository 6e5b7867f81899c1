#pragma once
// A fountain's water jets, which are costly, play only while the camera is
// within 52 m; the distance is looked at every 2 s.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace eng {
class GameObject;
class ParticleSystem;
}  // namespace eng

namespace game {

class fountain_distance : public eng::Component {
 public:
  eng::Ref<eng::GameObject> main_camera;
  eng::Ref<eng::ParticleSystem> particleObject;  // the particles on this object

  static constexpr float kNear = 52, kCheckEvery = 2;

  void Start() override;
  eng::Routine Check_player_distance();
};

}  // namespace game
