#pragma once
// The dialog of an outside service, drawn on a canvas above all others that
// lives across scene loads. While a dialog is pending it is modal: its
// full-screen backdrop takes every touch and click, and only its own keys
// work. English or Russian by the device language.
//   Video (network A or B): a moving test picture, the network's name, a
//   15 s countdown bar and a tune; X (Esc) during the count skips; after it
//   "Close" (Enter or Esc) completes and "Learn more" (L) clicks through.
//   Review sheet: five stars (1 to 5), "Submit" (Enter), "Not now" (Esc).
#include <array>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/device/service_dialog.h"

namespace eng {
class AudioSource;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace eng

namespace content {

class ServiceDialogOverlay : public eng::Component {
 public:
  static constexpr float kVideoSeconds = 15;

  // Wired by the builder.
  eng::Ref<eng::GameObject> video, review, countingButtons, endButtons;
  eng::Ref<eng::Text> videoTitle, countdownLabel, closeLabel, learnLabel, reviewTitle, submitLabel, notNowLabel;
  eng::Ref<eng::Image> countdownBar;
  std::array<eng::Ref<eng::Text>, 5> stars;  // tinted gold up to the choice
  std::array<eng::Ref<eng::RectTransform>, 3> picture;  // the moving shapes
  eng::Ref<eng::AudioSource> tune;

  void Update() override;

  // The buttons.
  void Skip();
  void Close();
  void LearnMore();
  void Rate(int stars);
  void EndReview();

  float secondsLeft() const { return secondsLeft_; }
  int chosenStars() const { return stars_; }

 private:
  void Open(eng::ServiceDialogKind kind);
  void Count();

  eng::ServiceDialogKind shown_ = eng::ServiceDialogKind::None;
  float secondsLeft_ = 0, playTime_ = 0;
  int shownSeconds_ = -1, stars_ = 0;
};

// The overlay's canvas, created once and kept across scene loads.
ServiceDialogOverlay& BuildServiceDialogOverlay();

}  // namespace content
