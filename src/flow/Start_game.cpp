/*
 * Runs the start menu: the title page with its advice, the choice of character, and the name entry
 * that leads into the world. The buttons do not show or hide pages themselves; they set one of
 * three flags, and Update brings the panels, the characters and the camera into line with it on
 * each frame. The camera drifts on the title page, stands still for the choice and is then moved
 * to the chosen character by a coroutine. Choices go to the stored preferences as they are made,
 * and the name once it is long enough.
 */
#include "flow/Start_game.h"

#include "flow/save_keys.h"
#include "flow/save_store.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/math/math.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/device/device.h"
#include "platform/device/settings.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace game {
namespace {

constexpr eng::Color kErrorColour{1, 0.43f, 0.43f, 1};
constexpr float kCameraStep = 0.02f, kCameraWait = 0.01f;
constexpr float kDancePulse = 0.1f;

// Update calls this for the same objects on each frame, so SetActive is reached only on a real
// change.
void Show(const eng::Ref<eng::GameObject>& go, bool shown) {
  if (go->activeSelf() != shown) go->SetActive(shown);
}

eng::Vector3 LerpAngles(const eng::Vector3& a, const eng::Vector3& b, float t) {
  return {eng::Mathf::Lerp(a.x, b.x, t), eng::Mathf::Lerp(a.y, b.y, t), eng::Mathf::Lerp(a.z, b.z, t)};
}

}  // namespace

// Counts UTF-16 units from the lead bytes alone, without checking that the text is well formed.
// The two bytes C3 A9 count as 1, the four bytes F0 9F 98 80 as 2, and an empty string gives 0.
int Start_game::Utf16Length(std::string_view utf8) {
  int n = 0;
  for (unsigned char c : utf8) {
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    n += c >= 0xF0 ? 2 : 1;            // four-byte forms are a surrogate pair
  }
  return n;
}

void Start_game::Awake() {
  // A draw function that was set beforehand is kept. A replacement must also leave out its upper
  // bound, because the results index the advice list directly.
  if (!draw) draw = [](int a, int b) { return eng::Random::Range(a, b); };
}

void Start_game::Start() {
  const bool russianDevice = eng::UsesRussianInterface(eng::Device::systemLanguage());
  language_nomber = save_store::ReadLanguage(russianDevice ? "ru" : "en");
  // A list with no pages leaves the label empty; the draw covers every page.
  const auto& advices = Advices();
  if (!advices.empty()) {
    // Both numbers start on the page shown, so the first press of the advice button already avoids
    // repeating it.
    advice_nomber = last_advice_nomber = draw(0, int(advices.size()));
    text_advice->SetText(advices[advice_nomber]);
  }
  FillLabels();
  main_menu = true;
  choose_menu = choose_menu_selected = choose_man = choose_woman = false;
  // The shade is only a hint; ButtonContinueGame checks the same flag itself before it loads
  // anything.
  const float grey = keys::Has(keys::continue_save) ? kContinueBright : kContinueDark;
  text_button_continue->color = {grey, grey, grey, 1};
  cam_move_timer = 0;
  Main_camera->transform().SetPosition(camera_default_point0->position());
  input_error_text->SetActive(false);
}

// Russian only for exactly 1: a damaged stored value shows English.
const Start_game::Texts& Start_game::MenuTexts() const { return language_nomber == 1.0f ? kRussian : kEnglish; }
const std::vector<std::string>& Start_game::Advices() const {
  return language_nomber == 1.0f ? ru_advices : en_advices;
}

void Start_game::FillLabels() {
  const Texts& t = MenuTexts();
  text_game_name->SetText(t.game_name);
  text_button_continue->SetText(t.button_continue);
  text_button_newgame->SetText(t.button_newgame);
  text_button_othergames->SetText(t.button_othergames);
  text_choose_character->SetText(t.choose_character);
  text_error_name->SetText(t.error_name);
  text_header_choose_name->SetText(t.header_choose_name);
  text_button_name_select->SetText(t.button_name_select);
}

// After Start just one of the three flags is set. Each block states the wanted state of all three
// panels and both characters, so a page change needs no clean-up of the page before it. A new
// panel has to be added to every block.
void Start_game::Update() {
  FadeError();
  if (main_menu) {
    Drift();
    Show(UI_main_start, true);
    Show(UI_choose_character, false);
    Show(UI_choose_character_name, false);
    Show(MainCharacter_man, false);
    Show(MainCharacter_woman, false);
  }
  if (choose_menu) {
    Show(UI_choose_character, true);
    Show(MainCharacter_man, true);
    Show(MainCharacter_woman, true);
    Show(UI_main_start, false);
    Show(UI_choose_character_name, false);
    eng::Transform& camera = Main_camera->transform();
    if (!choose_man && !choose_woman) camera.SetPosition(camera_choosemenu_point->position());
    camera.SetLocalRotation(camera_choosemenu_point->localRotation());
  }
  if (choose_menu_selected) {
    Show(MainCharacter_man, true);
    Show(MainCharacter_woman, true);
    Show(UI_choose_character_name, true);
    Show(UI_main_start, false);
    Show(UI_choose_character, false);
  }
}

// Holds the message at full strength for kErrorHold seconds, then lowers its alpha frame by frame.
// The colour is written before the alpha is lowered, and the text is hidden in the same frame the
// alpha reaches 0.
void Start_game::FadeError() {
  if (!input_error) return;
  Show(input_error_text, true);
  input_error_timer += eng::Time::deltaTime;
  if (input_error_timer <= kErrorHold) return;
  eng::Color c = kErrorColour;
  c.a = input_error_text_a;
  input_error_text->GetComponent<eng::Text>()->color = c;
  input_error_text_a = eng::Mathf::Clamp01(input_error_text_a - kErrorFadeRate * eng::Time::deltaTime);
  if (input_error_text_a <= 0) {
    Show(input_error_text, false);
    input_error = false;
  }
}

// Towards point 1 for the first half of the cycle, back towards point 0 for
// the second; at exactly 25 s both moves happen, at exactly 50 s neither.
void Start_game::Drift() {
  const float dt = eng::Time::deltaTime;
  cam_move_timer += dt;
  eng::Transform& camera = Main_camera->transform();
  // Each frame covers a share of the distance still left, so the camera eases out as it nears the
  // point. The clamp keeps a very long frame from carrying it past.
  auto moveTowards = [&](const eng::Transform& point) {
    camera.SetPosition(eng::Vec3::Lerp(camera.position(), point.position(), eng::Mathf::Clamp01(dt * kDriftMoveRate)));
    camera.SetLocalEulerAngles(
        LerpAngles(camera.localEulerAngles(), point.localEulerAngles(), eng::Mathf::Clamp01(dt * kDriftTurnRate)));
  };
  if (cam_move_timer <= kDriftHalfCycle) moveTowards(*camera_default_point1);
  if (cam_move_timer >= kDriftHalfCycle && cam_move_timer < kDriftCycle) moveTowards(*camera_default_point0);
  if (cam_move_timer > kDriftCycle) cam_move_timer = 0;
}

void Start_game::PlayClick() {
  if (auto* source = GetComponent<eng::AudioSource>()) source->PlayOneShot(click_sound);
}

void Start_game::ButtonNextAdvice() {
  PlayClick();
  const auto& advices = Advices();
  if (advices.empty()) return;
  const int pages = int(advices.size());
  // One draw and up to three more look for a page other than the last. With ten pages and even
  // draws all four miss once in 10,000 presses, and the text then stays; with a single page it
  // always stays.
  advice_nomber = draw(0, pages);
  for (int again = 0; again < 3 && advice_nomber == last_advice_nomber; ++again) advice_nomber = draw(0, pages);
  if (advice_nomber == last_advice_nomber) return;
  text_advice->SetText(advices[advice_nomber]);
  last_advice_nomber = advice_nomber;
}

void Start_game::ButtonNewGame() {
  PlayClick();
  // The reset comes before the choice, so the character and the continue flag that ButtonChoose
  // stores are written after it.
  save_store::NewGameReset();
  main_menu = false;
  choose_menu = true;
  choose_menu_selected = false;
}

void Start_game::ButtonContinueGame() {
  // Without a game to continue the press does nothing, not even the click sound.
  if (!keys::Has(keys::continue_save)) return;
  PlayClick();
  eng::SceneManager::LoadScene(kWorldScene);
}

void Start_game::ButtonOtherGames() {
  PlayClick();
  eng::Device::OpenURL(eng::settings::maker_games_url);
}

// Acts only while the choice shows: of two choices in one frame the first wins.
void Start_game::ButtonChoose(int sexual) {
  if (!choose_menu || (sexual != 1 && sexual != 2)) return;
  PlayClick();
  if (sexual == 2) {
    choose_woman = true;
    player_name = kWomanName;
    eng::Prefs::SetInt(keys::sexual_character, 2);
    StartCoroutine(Animation_choose_woman());
  } else {
    choose_man = true;
    player_name = kManName;
    eng::Prefs::SetInt(keys::sexual_character, 1);
    StartCoroutine(Animation_choose_man());
  }
  name_field->SetText(player_name);
  name_field->Focus();  // the keyboard types into it at once, the caret at the end
  // Must follow the setting of choose_woman above, from which the coroutine picks the point it
  // moves to.
  StartCoroutine(Move_camera_to_human());
  main_menu = choose_menu = false;
  choose_menu_selected = true;
  // Raised at the choice rather than at the start button, so the game can be continued even if the
  // player leaves before confirming a name.
  keys::Raise(keys::continue_save);
}

void Start_game::ButtonStartGame() {
  PlayClick();
  player_name = name_field->text();
  // A name that is too short is not stored, and the page stays open for another try.
  if (Utf16Length(player_name) < kMinNameLength) {
    InputError();
    return;
  }
  eng::Prefs::SetString(keys::playername_save, player_name);
  eng::SceneManager::LoadScene(kWorldScene);
}

// Also restarts a message that is already fading: the hold begins again at full colour. FadeError
// makes the text visible on its next call.
void Start_game::InputError() {
  input_error_timer = 0;
  input_error_text_a = 1;
  input_error_text->GetComponent<eng::Text>()->color = kErrorColour;
  input_error = true;
}

eng::Routine Start_game::Animation_choose_man() { return Dance(*Animator_man); }
eng::Routine Start_game::Animation_choose_woman() { return Dance(*Animator_woman); }

// A short pulse on one of the three dance parameters: 11, 10 and 9 in 30.
eng::Routine Start_game::Dance(eng::Animator& animator) {
  const int r = draw(0, 30);
  const char* dance = r <= 10 ? "dance_1" : r <= 20 ? "dance_2" : "dance_3";
  animator.SetBool(dance, true);
  co_await eng::WaitForSeconds(kDancePulse);
  animator.SetBool(dance, false);
}

eng::Routine Start_game::Move_camera_to_human() {
  const eng::Vector3 from = camera_choosemenu_point->position();
  const eng::Vector3 to = (choose_woman ? camera_woman_point : camera_man_point)->position();
  float t = 0;
  // The first pass sets the camera exactly on the choice point. After that t grows by 0.02 a pass
  // whatever the frame time, so the move takes about fifty passes, at least half a second in all,
  // and longer when frames are slow.
  do {
    Main_camera->transform().SetPosition(eng::Vec3::Lerp(from, to, eng::Mathf::Clamp01(t)));
    t += kCameraStep;
    co_await eng::WaitForSeconds(kCameraWait);
  } while (t < 1);
}

}  // namespace game
