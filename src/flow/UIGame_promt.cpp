/*
 * Update polls the class-wide request flags each frame and hands the timed work to two coroutines.
 * A prompt passes through promptActiveBegin, which waits, plays the sound, opens the window and
 * fills its labels, and then through promptActiveTimeToDestroy, which hides it. prompt_visible
 * covers that whole span, so a request that comes without a stop waits until the window is gone.
 */
#include "flow/UIGame_promt.h"

#include "garage/Garage_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace game {
namespace {

// The title and paragraph fields of each prompt, Russian then English.
struct PromptTexts {
  std::string UIGame_promt::*ruName;
  std::string UIGame_promt::*enName;
  std::string UIGame_promt::*ruContent;
  std::string UIGame_promt::*enContent;
};

using P = UIGame_promt;
// Indexed by prompt_nomber, so the order of the rows is the numbering: 0 is the start of the game,
// 6 the lost car. Rows 3 to 5 share one title and differ only in their content.
constexpr PromptTexts kPrompts[] = {
    {&P::prompt_startgame_ru_name, &P::prompt_startgame_en_name, &P::prompt_startgame_ru_content,
     &P::prompt_startgame_en_content},
    {&P::prompt_first_nearcar_ru_name, &P::prompt_first_nearcar_en_name, &P::prompt_first_nearcar_ru_content,
     &P::prompt_first_nearcar_en_content},
    {&P::prompt_sentence_buy_house_ru_name, &P::prompt_sentence_buy_house_en_name,
     &P::prompt_sentence_buy_house_ru_content, &P::prompt_sentence_buy_house_en_content},
    {&P::prompt_purchasedhouse_ru_name, &P::prompt_purchasedhouse_en_name, &P::prompt_purchasedhouse1_ru_content,
     &P::prompt_purchasedhouse1_en_content},
    {&P::prompt_purchasedhouse_ru_name, &P::prompt_purchasedhouse_en_name, &P::prompt_purchasedhouse2_ru_content,
     &P::prompt_purchasedhouse2_en_content},
    {&P::prompt_purchasedhouse_ru_name, &P::prompt_purchasedhouse_en_name, &P::prompt_purchasedhouse3_ru_content,
     &P::prompt_purchasedhouse3_en_content},
    {&P::prompt_lostmycar_ru_name, &P::prompt_lostmycar_en_name, &P::prompt_lostmycar_ru_content,
     &P::prompt_lostmycar_en_content},
    {&P::prompt_secretpack_ru_name, &P::prompt_secretpack_en_name, &P::prompt_secretpack_ru_content,
     &P::prompt_secretpack_en_content},
    {&P::prompt_secretpack_half_ru_name, &P::prompt_secretpack_half_en_name, &P::prompt_secretpack_half_ru_content,
     &P::prompt_secretpack_half_en_content},
    {&P::prompt_secretpack_complete_ru_name, &P::prompt_secretpack_complete_en_name,
     &P::prompt_secretpack_complete_ru_content, &P::prompt_secretpack_complete_en_content},
};
constexpr int kPromptCount = int(std::size(kPrompts));

}  // namespace

// The flags are class-wide, so a show or close request raised before this runs is dropped here.
void UIGame_promt::Start() {
  HideWindow();
  prompt_active = false;
  prompt_visible = false;
  close_window_promt = false;
}

void UIGame_promt::Update() {
  // Handled before prompt_active, because Raise sets both flags: the old coroutines end and the
  // new prompt starts in the same frame. In the other order StopAllCoroutines would also end the
  // opening just started.
  if (prompt_stopactive) {
    StopAllCoroutines();
    prompt_visible = false;
    HideWindow();
    prompt_stopactive = false;
  }
  if (!prompt_visible) {
    if (prompt_active) {
      StartCoroutine(promptActiveBegin());
      // Set at the start of the delay, not at the opening; otherwise the next frame would find
      // nothing visible and call HideWindow.
      prompt_visible = true;
      prompt_active = false;
    } else {
      HideWindow();
    }
  }
  if (close_window_promt) {
    StartCoroutine(promptActiveTimeToDestroy());
    close_window_promt = false;
  }
}

eng::Routine UIGame_promt::promptActiveBegin() {
  co_await eng::WaitForSeconds(kOpenDelay);
  if (auto* source = GetComponent<eng::AudioSource>()) source->PlayOneShot(promptNotification);
  prompt_window->SetActive(true);
  // The number is read only now, so one set during the opening delay decides the text.
  ChoosePrompt();
  StartCoroutine(promptActiveTimeToDestroy());
}

eng::Routine UIGame_promt::promptActiveTimeToDestroy() {
  co_await eng::WaitForSeconds(kShownFor);
  prompt_visible = false;
  HideWindow();
}

void UIGame_promt::ChoosePrompt() {
  if (prompt_nomber < 0 || prompt_nomber >= kPromptCount) return;  // the labels stay as they were
  const bool russian = garage_controller->GetComponent<Garage_controller>()->language_nomber == 1.0f;
  const PromptTexts& p = kPrompts[prompt_nomber];
  prompt_name_text->SetText(this->*(russian ? p.ruName : p.enName));
  prompt_content_text->SetText(this->*(russian ? p.ruContent : p.enContent));
}

void UIGame_promt::HideWindow() {
  if (prompt_window->activeSelf()) prompt_window->SetActive(false);
}

}  // namespace game
