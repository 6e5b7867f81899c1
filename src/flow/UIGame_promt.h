#pragma once
// The hint prompt controller. For now it holds the prompt requests that
// other components raise and the controller consumes.
#include "platform/core/class_values.h"
#include "platform/core/component.h"

namespace game {

class UIGame_promt : public eng::Component {
 public:
  // Requests, each cleared by this controller when it acts on it.
  inline static bool prompt_active = false;       // show prompt_nomber when none is visible
  inline static bool prompt_stopactive = false;   // hide the visible prompt at once
  inline static bool close_window_promt = false;  // hide the window 10 s from now
  inline static int prompt_nomber = 0;            // the prompt to show, 0 … 9

 private:
  // Registered by every translation unit that can see the values, so the
  // reset is never dropped by the linker.
  inline static eng::ClassValues::Registrar reset_{[] {
    prompt_active = false;
    prompt_stopactive = false;
    close_window_promt = false;
    prompt_nomber = 0;
  }};
};

}  // namespace game
