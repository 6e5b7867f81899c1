#pragma once
// The rating terminal: its host asks the player to rate the game. The
// interface shows within 22 m of the camera and answers within 6.5 m; while
// the player is near, the connection is checked every 3 s. Four stages:
// greeting, declined, removed (the terminal goes 6 s later) and rated.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/device/review_service.h"

namespace eng {
class Animator;
class AudioClip;
class GameObject;
class Text;
}  // namespace eng

namespace game {

class Rating_terminal : public eng::Component {
 public:
  static constexpr float kInterfaceDistance = 22, kTouchDistance = 6.5f;
  static constexpr float kProximityPeriod = 0.5f, kCheckPeriod = 3, kDeleteDelay = 6, kLaunchDelay = 0.1f;

  eng::Ref<eng::GameObject> UI_rating_terminal, UI_terminal_display, UI_display_no_connection, UI_display_success;
  eng::Ref<eng::GameObject> Button_rating, Button_changemind, Button_no, Button_delete;
  eng::Ref<eng::Text> text_dialog, text_term_display, text_button_rating, text_button_changemind, text_button_no,
      text_button_delete, text_button_to_gp, text_no_connect;
  eng::Ref<eng::Animator> Animator_human;  // the host
  std::shared_ptr<eng::AudioClip> click;   // played on the terminal's audio source

  // Found by name on the first frame.
  eng::Ref<eng::GameObject> garage_controller, main_camera, effect_obj;
  std::string player_name;
  int dialog_stage = 0;           // 0 greeting, 1 declined, 2 removed, 3 rated
  bool check_connection = false;  // the camera is within 22 m

  void Start() override;
  // The texts of the current language, the dialogue and visibility of the stage.
  void UpdateInformation();

  void ButtonReview();
  void ButtonNo();
  void ButtonDelete();
  void ButtonGoToGP();

 private:
  eng::Routine Check_player_distance();
  eng::Routine _netChecker();
  eng::Routine DeleteTerminal();
  void RequestReviews();
  eng::Routine ShowReviews();
  void ShowConnection(bool online);
  void Click();

  std::unique_ptr<eng::ReviewManager> reviewManager_;
  std::optional<eng::ReviewInfo> reviewInfo_;
};

}  // namespace game
