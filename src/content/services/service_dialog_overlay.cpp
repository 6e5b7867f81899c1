/*
 * Polls for a pending outside-service dialog, draws it and reports the player's answer. Update
 * compares ServiceDialog::Pending with the kind on show; a change goes through Open, which
 * switches the screens and resets their state, and a video is then advanced by Count on every
 * frame. The handlers that end a dialog call ServiceDialog::Finish and hide nothing themselves:
 * the screen goes when a later poll sees another kind. BuildServiceDialogOverlay has to wire all
 * the references before the first Update, since Open and Count use them unchecked.
 */
#include "content/services/service_dialog_overlay.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/driving_controls/keyboard_controls.h"
#include "content/garage/ui_kit.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/device/device.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace content {
namespace {

using eng::GameObject;
using eng::KeyCode;
using eng::ServiceDialogKind;
namespace ui = garage::ui;

// Anchors are fractions of the parent with y upwards, so an element on kTop needs a negative y
// offset to move into the screen and one on kBottom a positive one.
constexpr eng::Vector2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0};
constexpr eng::Color kGold{1.0f, 0.82f, 0.3f, 1}, kDimStar{0.45f, 0.47f, 0.52f, 1};

bool Russian() { return eng::UsesRussianInterface(eng::Device::systemLanguage()); }

// A bright little tune of the test advert, looped while it plays.
std::shared_ptr<eng::AudioClip> Tune() {
  // Each note gets int(22050 * 0.25) = 5512 samples, so the eight notes make a loop of 44096
  // samples, just under two seconds.
  constexpr int kRate = 22050;
  constexpr float kNote = 0.25f;
  const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f, 783.99f, 659.25f, 587.33f, 698.46f};
  std::vector<float> pcm;
  pcm.reserve(size_t(kRate * kNote * 8));
  for (float f : notes)
    for (int i = 0; i < int(kRate * kNote); ++i) {
      const float t = float(i) / kRate;
      // The volume climbs from zero over the first 1/40 s, so a note does not start with a click,
      // then decays to about 0.22 by the note's end.
      const float envelope = std::min(1.0f, t * 40) * std::exp(-t * 6);
      // The second sine is the octave above at 0.3 strength. The sum stays within 0.25 * 1.3 =
      // 0.325, well inside the -1 to 1 sample range.
      pcm.push_back(0.25f * envelope * (std::sin(6.2831853f * f * t) + 0.3f * std::sin(12.566371f * f * t)));
    }
  return eng::AudioClip::FromFloats("advert tune", kRate, pcm, true);
}

// A full-screen backdrop that takes every touch.
GameObject& Screen(GameObject& parent, const char* name, eng::Color fill) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  go->AddComponent<eng::RectTransform>()->Stretch();
  go->AddComponent<eng::Image>()->color = fill;
  return *go;
}

}  // namespace

void ServiceDialogOverlay::Update() {
  const ServiceDialogKind pending = eng::ServiceDialog::Pending();
  // Runs once per change of kind, None included: for None, Open deactivates both screens and stops
  // the tune.
  if (pending != shown_) Open(pending);
  if (shown_ == ServiceDialogKind::RewardedVideoA || shown_ == ServiceDialogKind::RewardedVideoB) Count();
}

void ServiceDialogOverlay::Open(ServiceDialogKind kind) {
  shown_ = kind;
  const bool isVideo = kind == ServiceDialogKind::RewardedVideoA || kind == ServiceDialogKind::RewardedVideoB;
  video->SetActive(isVideo);
  review->SetActive(kind == ServiceDialogKind::Review);
  // Read on each opening, so these labels replace the English ones given by the builder.
  const bool ru = Russian();
  if (isVideo) {
    secondsLeft_ = kVideoSeconds;
    playTime_ = 0;
    // Count never computes -1, so its first frame after opening is sure to write the label.
    shownSeconds_ = -1;
    countingButtons->SetActive(true);
    endButtons->SetActive(false);
    const char* network = kind == ServiceDialogKind::RewardedVideoA ? "A" : "B";
    videoTitle->SetText(std::string(ru ? "Тестовая реклама · сеть " : "Test advert · network ") + network);
    closeLabel->SetText(ru ? "Закрыть" : "Close");
    learnLabel->SetText(ru ? "Подробнее" : "Learn more");
    tune->Play();
  } else {
    tune->Stop();
  }
  if (kind == ServiceDialogKind::Review) {
    // Clears the choice left from an earlier review.
    Rate(0);
    reviewTitle->SetText(ru ? "Оцените игру" : "Rate this game");
    submitLabel->SetText(ru ? "Отправить" : "Submit");
    notNowLabel->SetText(ru ? "Не сейчас" : "Not now");
  }
}

void ServiceDialogOverlay::Count() {
  // Unscaled time keeps the countdown running while the game's time scale is zero.
  const float dt = eng::Time::unscaledDeltaTime;
  playTime_ += dt;
  for (size_t i = 0; i < picture.size(); ++i) {
    // Each shape has its own speed and starting angle, so they do not move in step: shape 0 turns
    // at 0.7 rad/s, shape 2 at 1.4 from 4.2. With swings of 520 and 170, a 220-unit shape reaches
    // at most 630 and 280 from the centre, inside the 1500 by 560 stage.
    const float phase = playTime_ * (0.7f + 0.35f * float(i)) + float(i) * 2.1f;
    picture[i]->SetAnchoredPosition({std::sin(phase) * 520, std::cos(phase * 1.3f) * 170});
  }
  // The shapes above keep moving once the count is over, while the steps below stop, so the
  // buttons are swapped just once per video.
  if (secondsLeft_ <= 0) return;
  // Clamped so that the bar's fill cannot go negative and the end is exactly zero.
  secondsLeft_ = std::max(0.0f, secondsLeft_ - dt);
  countdownBar->fillAmount = secondsLeft_ / kVideoSeconds;
  // Rounded up so that the label shows 1 with 0.3 s left and reaches 0 only when the reward is
  // due.
  const int seconds = int(std::ceil(secondsLeft_));
  // The text is rebuilt when the whole second changes, not on every frame.
  if (seconds != shownSeconds_) {
    shownSeconds_ = seconds;
    const bool ru = Russian();
    countdownLabel->SetText(seconds > 0 ? (ru ? "Награда через " : "Reward in ") + std::to_string(seconds) + (ru ? " с" : " s")
                                        : (ru ? "Награда получена" : "Reward earned"));
  }
  if (secondsLeft_ <= 0) {
    countingButtons->SetActive(false);
    endButtons->SetActive(true);
  }
}

// Ignored once the count is over, so a finished video cannot be answered as skipped.
void ServiceDialogOverlay::Skip() {
  if (secondsLeft_ > 0) eng::ServiceDialog::Finish(eng::DialogAnswer::Skipped);
}
// The opposite test to Skip: Escape is bound to both buttons, and at any moment only one of the
// two handlers answers.
void ServiceDialogOverlay::Close() {
  if (secondsLeft_ <= 0) eng::ServiceDialog::Finish(eng::DialogAnswer::Completed);
}
void ServiceDialogOverlay::LearnMore() {
  if (secondsLeft_ <= 0) eng::ServiceDialog::Finish(eng::DialogAnswer::ClickedThrough);
}

// Stars with an index below the count turn gold: 3 lights indexes 0 to 2 and dims 3 and 4, while 0
// dims all five. A lower choice therefore takes back a higher one.
void ServiceDialogOverlay::Rate(int count) {
  stars_ = count;
  for (int i = 0; i < int(stars.size()); ++i) stars[size_t(i)]->color = i < count ? kGold : kDimStar;
}

// The sheet never tells the game the rating: any way of ending it is "closed".
void ServiceDialogOverlay::EndReview() { eng::ServiceDialog::Finish(eng::DialogAnswer::Completed); }

ServiceDialogOverlay& BuildServiceDialogOverlay() {
  GameObject* root = GameObject::Create("ServiceDialogOverlay");
  eng::DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<eng::Canvas>();
  canvas->referenceResolution = {1920, 1080};
  canvas->matchWidthOrHeight = 0.5f;
  canvas->sortingOrder = 1000;  // above every game canvas
  auto* o = root->AddComponent<ServiceDialogOverlay>();
  auto* keys = root->AddComponent<KeyboardControls>();
  keys->modal = true;
  ui::Buttons buttons{*keys};
  // Both captures are copies, so the callbacks stay usable after this function returns, for as
  // long as the overlay component lives.
  auto on = [o](void (ServiceDialogOverlay::*m)()) { return [o, m] { (o->*m)(); }; };

  // Video.
  GameObject& v = Screen(*root, "video", {0.02f, 0.02f, 0.04f, 1});
  o->video = &v;
  GameObject& stage = ui::Panel(v, "picture", {kCentre, {1500, 560}, {0, 60}}, {0.1f, 0.2f, 0.45f, 1});
  const eng::Color shapes[] = {{0.95f, 0.35f, 0.3f, 1}, {1.0f, 0.8f, 0.25f, 1}, {0.3f, 0.85f, 0.5f, 1}};
  for (size_t i = 0; i < o->picture.size(); ++i)
    o->picture[i] = ui::Panel(stage, "shape" + std::to_string(i), {kCentre, {220, 220}}, shapes[i])
                        .GetComponent<eng::RectTransform>();
  o->videoTitle = &ui::Label(v, "title", "", 56, {kTop, {1500, 90}, {0, -70}});
  // The same rectangle as the bar created next, so the grey shows wherever the fill has drained.
  ui::Panel(v, "bar_back", {kBottom, {1500, 28}, {0, 150}}, {0.25f, 0.26f, 0.3f, 1});
  GameObject& bar = ui::Area(v, "bar", {kBottom, {1500, 28}, {0, 150}});
  o->countdownBar = bar.AddComponent<eng::Image>();
  o->countdownBar->type = eng::ImageType::Filled;
  o->countdownBar->color = {0.3f, 0.85f, 0.45f, 1};
  o->countdownBar->raycastTarget = false;
  o->countdownLabel = &ui::Label(v, "countdown", "", 40, {kBottom, {900, 60}, {0, 200}});
  // This group and "ending" exist so that Count can swap whole sets of buttons with one call each.
  GameObject& counting = ui::Area(v, "counting", {kCentre, {1920, 1080}});
  o->countingButtons = &counting;
  eng::Button& skip = buttons.Make(counting, "button_skip", {{1, 1}, {110, 110}, {-90, -90}}, ui::kCard,
                                   on(&ServiceDialogOverlay::Skip), KeyCode::Escape, "");
  ui::Label(skip.gameObject(), "x", "✕", 60, {kCentre, {100, 100}});
  GameObject& ending = ui::Area(v, "ending", {kCentre, {1920, 1080}});
  o->endButtons = &ending;
  eng::Button& close = buttons.Make(ending, "button_close", {kBottom, {420, 120}, {250, 60}}, ui::kGreen,
                                    on(&ServiceDialogOverlay::Close), KeyCode::Return, "Enter");
  keys->Bind(&close, KeyCode::Escape);
  o->closeLabel = &ui::Label(close.gameObject(), "label", "Close", 48, {kCentre, {380, 100}});
  eng::Button& learn = buttons.Make(ending, "button_learn_more", {kBottom, {420, 120}, {-250, 60}}, ui::kButton,
                                    on(&ServiceDialogOverlay::LearnMore), KeyCode::L, "");
  o->learnLabel = &ui::Label(learn.gameObject(), "label", "Learn more", 48, {kCentre, {380, 100}});
  auto* tune = v.AddComponent<eng::AudioSource>();
  tune->clip = Tune();
  tune->loop = true;
  tune->volume = 0.6f;
  o->tune = tune;

  // Review sheet.
  GameObject& r = Screen(*root, "review", {0, 0, 0, 0.55f});
  o->review = &r;
  GameObject& sheet = ui::Panel(r, "sheet", {kCentre, {900, 560}}, {0.96f, 0.96f, 0.97f, 1});
  o->reviewTitle = &ui::Label(sheet, "title", "", 56, {kTop, {800, 90}, {0, -80}}, eng::TextAnchor::MiddleCenter,
                              {0.1f, 0.1f, 0.12f, 1});
  for (int i = 0; i < 5; ++i) {
    // The centres run from -300 to 300 in steps of 150, leaving 20 units between buttons 130 wide.
    // The fill is transparent, so just the glyph shows. The key is Alpha1 plus the index, which
    // relies on the digit key codes being consecutive.
    eng::Button& star = buttons.Make(sheet, "star" + std::to_string(i + 1), {kCentre, {130, 130}, {-300.0f + 150 * i, 30}},
                                     {0, 0, 0, 0}, [o, i] { o->Rate(i + 1); },
                                     KeyCode(int(KeyCode::Alpha1) + i), "");
    o->stars[size_t(i)] = &ui::Label(star.gameObject(), "glyph", "★", 110, {kCentre, {130, 130}});
  }
  eng::Button& submit = buttons.Make(sheet, "button_submit", {kBottom, {360, 110}, {200, 70}}, ui::kButton,
                                     on(&ServiceDialogOverlay::EndReview), KeyCode::Return, "Enter");
  o->submitLabel = &ui::Label(submit.gameObject(), "label", "Submit", 44, {kCentre, {320, 90}});
  eng::Button& notNow = buttons.Make(sheet, "button_not_now", {kBottom, {360, 110}, {-200, 70}}, ui::kCard,
                                     on(&ServiceDialogOverlay::EndReview), KeyCode::Escape, "");
  o->notNowLabel = &ui::Label(notNow.gameObject(), "label", "Not now", 44, {kCentre, {320, 90}});

  // shown_ starts as None, so Open does not run until a dialog is pending; left active, both
  // screens would cover the game from the start.
  v.SetActive(false);
  r.SetActive(false);
  return *o;
}

}  // namespace content
