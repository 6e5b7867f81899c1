/*
 * Runs a terminal in the garage that asks the player for a rating. dialog_stage drives it: 0 asks,
 * 1 follows a refusal, 2 says goodbye before removal, and 3 gives thanks. The buttons change the
 * stage and call UpdateInformation, which derives the texts and visible parts from it. Two endless
 * routines run alongside: one measures the player's distance, and the other checks the connection
 * while the player is near and the stage is at most 1.
 */
#include "services/Rating_terminal.h"

#include "flow/save_keys.h"
#include "garage/Garage_controller.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/utf8.h"
#include "platform/device/device.h"
#include "platform/device/settings.h"
#include "platform/device/web_request.h"
#include "platform/ui/text.h"

namespace game {
namespace {

// Ties a label, given as a pointer to member, to its two texts, so one loop can fill in every
// label.
struct LabelText {
  eng::Ref<eng::Text> Rating_terminal::*label;
  const char* english;
  const char* russian;
};

constexpr LabelText kLabels[] = {
    {&Rating_terminal::text_term_display, "Rate game on Google Play", "Поставить оценку в Google Play"},
    {&Rating_terminal::text_button_no, "Not", "Нет"},
    {&Rating_terminal::text_button_delete, "Remove", "Убрать"},
    {&Rating_terminal::text_button_rating, "Rate", "Оценить"},
    {&Rating_terminal::text_button_changemind, "Change mind", "Передумать"},
    {&Rating_terminal::text_no_connect, "NO INTERNET CONNECTION", "НЕТ ИНТЕРНЕТ СОЕДИНЕНИЯ"},
    {&Rating_terminal::text_button_to_gp, "Go to Google Play", "Перейти в Google Play"},
};

// Stage 1 uses the name in both languages, stages 2 and 3 only in Russian, and stage 0 not at all.
std::string Dialogue(int stage, bool russian, const std::string& name) {
  switch (stage) {
    case 0:
      return russian ? "Привет красавчик! В этом терминале ты можешь оценить игру"
                     : "Hello handsome! In this terminal you can rate the game";
    case 1:
      return name + (russian ? "! Мне так жаль... Найди меня снова, если ты передумаешь..."
                             : "! I'm so sorry... Find me again if you change your mind...");
    case 2:
      return russian ? "Прощай " + name + "! Это твой выбор, больше мы с тобой не увидимся..."
                     : "Goodbye! It's your choice, we'll never meet again...";
    default:
      return russian ? "Спасибо " + name + "! Твое мнение очень важно для нас."
                     : "Thanks! Your opinion is very important to us.";
  }
}

void Show(const eng::Ref<eng::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void Rating_terminal::Start() {
  check_connection = false;
  dialog_stage = 0;
  garage_controller = eng::GameObject::Find("Garage_controller");
  main_camera = eng::GameObject::Find("Main Camera");
  effect_obj = eng::GameObject::Find("Effect_darkUI");
  // The store's name may hold anything: only well-formed text is shown.
  player_name = eng::utf8::Clean(keys::Read(keys::playername_save));
  // Needs garage_controller and player_name, so it comes after both are set.
  UpdateInformation();
  StartCoroutine(Check_player_distance());
  StartCoroutine(_netChecker());
}

void Rating_terminal::UpdateInformation() {
  auto* garage = garage_controller ? garage_controller->GetComponent<Garage_controller>() : nullptr;
  // Without a garage the language is 0, English. A value other than 0 or 1 leaves the texts as
  // they are, but the visibility below is still updated.
  const float language = garage ? garage->language_nomber : 0;
  if (language == 0 || language == 1) {
    const bool russian = language == 1;
    for (const LabelText& t : kLabels)
      if (eng::Text* label = this->*t.label) label->SetText(russian ? t.russian : t.english);
    if (text_dialog) text_dialog->SetText(Dialogue(dialog_stage, russian, player_name));
  }
  Show(Button_rating, dialog_stage == 0);
  Show(Button_no, dialog_stage == 0);
  Show(Button_changemind, dialog_stage == 1);
  Show(Button_delete, dialog_stage == 1);
  // ShowConnection switches this display too while the stage is 0 or 1; whichever ran last
  // decides.
  Show(UI_terminal_display, dialog_stage <= 1);
  Show(UI_display_success, dialog_stage == 3);
}

eng::Routine Rating_terminal::Check_player_distance() {
  for (;;) {
    co_await eng::WaitForSeconds(kProximityPeriod);
    // Goes back to the wait above, so a missing camera does not make the loop spin.
    if (!main_camera) continue;
    const float d = eng::Vec3::Distance(transform().position(), main_camera->transform().position());
    // The effect is on while the player is away and goes off within kTouchDistance.
    Show(effect_obj, !(d < kTouchDistance));
    // _netChecker reads this flag, so no requests are sent while the player is out of range.
    check_connection = d < kInterfaceDistance;
    Show(UI_rating_terminal, check_connection);
  }
}

eng::Routine Rating_terminal::_netChecker() {
  for (;;) {
    if (check_connection && dialog_stage <= 1) {
      // The answer holds the terminal weakly; the routine ends with it.
      auto answered = std::make_shared<bool>(false);
      eng::Ref<Rating_terminal> self(this);
      eng::WebRequest::Get(
          eng::settings::connection_check_url,
          [self, answered](const eng::WebResult& r) {
            *answered = true;
            if (!self) return;
            // Only a 2xx status counts as online: 204 does, 302 does not.
            const bool online = r.ok() && r.status >= 200 && r.status <= 299;
            if (!online && !r.error.empty()) eng::Log("connection check: " + eng::Escaped(r.error));
            self->ShowConnection(online);
          },
          eng::settings::connection_check_timeout);
      while (!*answered) co_await eng::NextFrame();
    }
    // The pause starts after the answer, so two checks never overlap.
    co_await eng::WaitForSeconds(kCheckPeriod);
  }
}

void Rating_terminal::ShowConnection(bool online) {
  // After Rate or Remove a late answer leaves the new displays alone.
  if (dialog_stage > 1) return;
  Show(UI_display_no_connection, !online);
  Show(UI_terminal_display, online);
  eng::Log(online ? "connection" : "no connection");
}

// Stage 3 is set at once, without waiting for the review flow, so the thanks appear even if the
// request fails later.
void Rating_terminal::ButtonReview() {
  RequestReviews();
  if (Animator_human) Animator_human->SetBool("dialog_success_pose", true);
  dialog_stage = 3;
  UpdateInformation();
  Click();
}

void Rating_terminal::ButtonNo() {
  if (Animator_human) Animator_human->SetBool("dialog_next_pose", true);
  dialog_stage = 1;
  UpdateInformation();
  Click();
}

// Stage 2 hides the buttons and displays handled by UpdateInformation, while the goodbye text
// remains until DeleteTerminal destroys the object.
void Rating_terminal::ButtonDelete() {
  if (Animator_human) Animator_human->SetBool("dialog_next_pose", true);
  dialog_stage = 2;
  UpdateInformation();
  keys::Raise(keys::no_rating_save);
  StartCoroutine(DeleteTerminal());
  Click();
}

// Leaves the stage alone, so the dialogue stays where it was.
void Rating_terminal::ButtonGoToGP() {
  eng::Device::OpenURL(eng::Device::StorePageUrl());
  keys::Raise(keys::no_rating_save);
  Click();
}

eng::Routine Rating_terminal::DeleteTerminal() {
  co_await eng::WaitForSeconds(kDeleteDelay);
  eng::Destroy(&gameObject());
}

void Rating_terminal::RequestReviews() {
  // Kept in a member because ShowReviews needs the same manager after its delay.
  reviewManager_ = std::make_unique<eng::ReviewManager>();
  eng::Ref<Rating_terminal> self(this);
  reviewManager_->RequestReviewFlow([self](eng::ReviewErrorCode error, std::optional<eng::ReviewInfo> info) {
    if (!self) return;
    if (error != eng::ReviewErrorCode::NoError || !info) {
      eng::Log("Ошибка подключения");
      return;
    }
    self->reviewInfo_ = info;
    // Raised as soon as the review info arrives, before the launch, so a failed launch does not
    // take it back. A failed request never gets here.
    keys::Raise(keys::no_rating_save);
    self->StartCoroutine(self->ShowReviews());
  });
}

eng::Routine Rating_terminal::ShowReviews() {
  co_await eng::WaitForSeconds(kLaunchDelay);
  if (!reviewInfo_) co_return;
  eng::Ref<Rating_terminal> self(this);
  reviewManager_->LaunchReviewFlow(*reviewInfo_, [self](eng::ReviewErrorCode error) {
    if (!self) return;
    // The info serves one launch only and is dropped whether that succeeded or not.
    self->reviewInfo_.reset();
    if (error != eng::ReviewErrorCode::NoError) eng::Log("Ошибка подключения");
  });
}

// Without an audio source or a clip the click is silent.
void Rating_terminal::Click() {
  if (auto* source = gameObject().GetComponent<eng::AudioSource>(); source && click) source->PlayOneShot(click);
}

}  // namespace game
