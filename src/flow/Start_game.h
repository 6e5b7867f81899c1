#pragma once
// The start menu: the title, a page of advice and the buttons to continue the
// saved game, start a new one or see the maker's other games. A new game
// leads through the choice of a man or a woman and of a name into the world.
// Behind the main menu the camera drifts between two viewpoints.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace eng {
class Animator;
class AudioClip;
class GameObject;
class InputField;
class Text;
class Transform;
}  // namespace eng

namespace game {

class Start_game : public eng::Component {
 public:
  static constexpr int kWorldScene = 2;
  static constexpr int kMinNameLength = 3;  // in UTF-16 units, as the name field counts them
  static constexpr float kDriftHalfCycle = 25.0f, kDriftCycle = 50.0f;
  static constexpr float kDriftMoveRate = 0.05f, kDriftTurnRate = 0.06f;
  static constexpr float kErrorHold = 0.1f, kErrorFadeRate = 0.6f;
  static constexpr float kContinueBright = 0.783f, kContinueDark = 0.245f;

  // The menu's own words in one language.
  struct Texts {
    std::string_view game_name, button_continue, button_newgame, button_othergames;
    std::string_view choose_character, error_name, header_choose_name, button_name_select;
  };
  static constexpr Texts kEnglish{"ZELVAR SIMULATOR", "continue", "new game", "other games",
                                  "choose a character", "enter your name", "choose a name", "select"};
  static constexpr Texts kRussian{"Симулятор Зельвара", "продолжить", "новая игра", "другие игры",
                                  "выбери персонажа", "введите имя", "выбери имя", "выбрать"};
  static constexpr std::string_view kManName = "Dobrash", kWomanName = "Velmira";

  eng::Ref<eng::GameObject> Main_camera;
  eng::Ref<eng::GameObject> MainCharacter_man, MainCharacter_woman;
  eng::Ref<eng::Animator> Animator_man, Animator_woman;
  eng::Ref<eng::Transform> camera_default_point0, camera_default_point1;
  eng::Ref<eng::Transform> camera_choosemenu_point;
  eng::Ref<eng::Transform> camera_man_point, camera_woman_point;
  eng::Ref<eng::GameObject> UI_main_start, UI_choose_character, UI_choose_character_name;
  eng::Ref<eng::GameObject> input_error_text;
  eng::Ref<eng::InputField> name_field;
  eng::Ref<eng::Text> text_game_name, text_button_continue, text_button_newgame, text_button_othergames,
      text_advice, text_choose_character, text_error_name, text_header_choose_name, text_button_name_select;
  std::vector<std::string> ru_advices, en_advices;
  bool main_menu = false, choose_menu = false, choose_menu_selected = false;
  bool choose_man = false, choose_woman = false;
  std::string player_name;
  bool input_error = false;
  float input_error_timer = 0;
  float input_error_text_a = 0;
  float cam_move_timer = 0;
  float language_nomber = 0;
  int advice_nomber = 0, last_advice_nomber = 0;
  std::shared_ptr<eng::AudioClip> click_sound;  // played on this object's AudioSource

  // The integer draw over [a, b) (tests replace it).
  std::function<int(int, int)> draw;

  // Buttons.
  void ButtonNextAdvice();
  void ButtonNewGame();
  void ButtonContinueGame();
  void ButtonOtherGames();
  void ButtonChoose(int sexual);
  void ButtonStartGame();
  void InputError();

  void Awake() override;
  void Start() override;
  void Update() override;

  // Length of UTF-8 text in UTF-16 units (a character past U+FFFF counts 2).
  static int Utf16Length(std::string_view utf8);

 private:
  eng::Routine Animation_choose_man();
  eng::Routine Animation_choose_woman();
  eng::Routine Dance(eng::Animator& animator);
  eng::Routine Move_camera_to_human();
  const std::vector<std::string>& Advices() const;
  const Texts& MenuTexts() const;
  void FillLabels();
  void PlayClick();
  void FadeError();
  void Drift();
};

}  // namespace game
