#pragma once
// The hint prompts of the game screen. Any component raises a prompt through
// the class-wide requests; this controller picks a request up on its next
// frame, shows the window 1 s later with the notification sound, and hides it
// 10 s after that. A stop request closes the window and cancels what is
// pending; a close request hides it 10 s from now.
#include <memory>
#include <string>

#include "platform/core/class_values.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace eng {
class AudioClip;
class GameObject;
class Text;
}  // namespace eng

namespace game {

class UIGame_promt : public eng::Component {
 public:
  // Requests, each cleared by this controller when it acts on it.
  inline static bool prompt_active = false;       // show prompt_nomber when none is visible
  inline static bool prompt_stopactive = false;   // hide the visible prompt at once
  inline static bool close_window_promt = false;  // hide the window 10 s from now
  inline static int prompt_nomber = 0;            // the prompt to show, 0 … 9

  // Asks for prompt `number` over whatever is showing (the request of an
  // event: a purchase, an answer, a collection).
  static void Raise(int number) {
    prompt_active = true;
    prompt_stopactive = true;
    prompt_nomber = number;
  }

  static constexpr float kOpenDelay = 1.0f;  // from the request to the window
  static constexpr float kShownFor = 10.0f;  // from the window to its hiding

  eng::Ref<eng::GameObject> garage_controller;  // carries Garage_controller, read for the language
  eng::Ref<eng::GameObject> prompt_window;
  eng::Ref<eng::Text> prompt_name_text, prompt_content_text;
  std::string prompt_startgame_ru_name, prompt_startgame_en_name;
  std::string prompt_startgame_ru_content, prompt_startgame_en_content;
  std::string prompt_first_nearcar_ru_name, prompt_first_nearcar_en_name;
  std::string prompt_first_nearcar_ru_content, prompt_first_nearcar_en_content;
  std::string prompt_sentence_buy_house_ru_name, prompt_sentence_buy_house_en_name;
  std::string prompt_sentence_buy_house_ru_content, prompt_sentence_buy_house_en_content;
  std::string prompt_lostmycar_ru_name, prompt_lostmycar_en_name;
  std::string prompt_lostmycar_ru_content, prompt_lostmycar_en_content;
  std::string prompt_purchasedhouse_ru_name, prompt_purchasedhouse_en_name;
  std::string prompt_purchasedhouse1_ru_content, prompt_purchasedhouse1_en_content;
  std::string prompt_purchasedhouse2_ru_content, prompt_purchasedhouse2_en_content;
  std::string prompt_purchasedhouse3_ru_content, prompt_purchasedhouse3_en_content;
  std::string prompt_secretpack_ru_name, prompt_secretpack_en_name;
  std::string prompt_secretpack_ru_content, prompt_secretpack_en_content;
  std::string prompt_secretpack_half_ru_name, prompt_secretpack_half_en_name;
  std::string prompt_secretpack_half_ru_content, prompt_secretpack_half_en_content;
  std::string prompt_secretpack_complete_ru_name, prompt_secretpack_complete_en_name;
  std::string prompt_secretpack_complete_ru_content, prompt_secretpack_complete_en_content;
  std::shared_ptr<eng::AudioClip> promptNotification;  // played on this object's AudioSource
  bool prompt_visible = false;  // a prompt is on screen or about to open

  void Start() override;
  void Update() override;

 private:
  eng::Routine promptActiveBegin();
  eng::Routine promptActiveTimeToDestroy();
  void ChoosePrompt();
  void HideWindow();

  inline static eng::ClassValues::Registrar reset_{[] {
    prompt_active = false;
    prompt_stopactive = false;
    close_window_promt = false;
    prompt_nomber = 0;
  }};
};

}  // namespace game
