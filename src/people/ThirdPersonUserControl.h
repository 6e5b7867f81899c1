#pragma once
// The player's walking input: keyboard axes or the on-screen joystick (by
// control mode) turned into camera-relative move requests for the
// character's ThirdPersonCharacter, every physics step. A jump is latched
// per frame until the next physics step uses it.
#include "platform/core/component.h"
#include "platform/core/math/math.h"
#include "platform/core/object.h"

namespace eng {
class Transform;
}

namespace game {

class ThirdPersonCharacter;

class ThirdPersonUserControl : public eng::Component {
 public:
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  const eng::Vector3& move() const { return m_Move; }

 private:
  eng::Ref<ThirdPersonCharacter> m_Character;
  eng::Ref<eng::Transform> m_Cam;
  eng::Vector3 m_CamForward{0, 0, 1};
  eng::Vector3 m_Move{0, 0, 0};
  bool m_Jump = false;
  float h = 0, v = 0;
};

}  // namespace game
