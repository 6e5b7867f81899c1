#pragma once
// The logo scene's component, driven by the logo animation: its clip events
// load the start menu and then remove the logo. The loading text shows from
// the first frame.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace eng {
class GameObject;
}

namespace game {

class LogotipLoad : public eng::Component {
 public:
  eng::Ref<eng::GameObject> text_load;  // the loading text

  void Start() override;
  // Clip events of the logo animation.
  void LoadScene_event(int scene_nomber);
  void DeleteObject_event();
};

}  // namespace game
