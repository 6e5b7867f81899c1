#pragma once
// The rewarded video: serves the shop's watch request from network A or B in
// the order the device language prefers, pays 400 money for a completed view
// with a 20 s cooldown that runs only while the garage is open, and shows the
// cooldown on the shop's watch label.
#include <string>

#include "platform/core/class_values.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace game {

class Garage_controller;

class reclam_controller : public eng::Component {
 public:
  inline static bool reclam_video_on = false;  // a rewarded video was requested

  eng::Ref<eng::GameObject> garage_controller;  // "Garage_controller": language, garage open, texts
  eng::Ref<eng::Text> text_whatchvideo;         // the shop's watch label
  std::string _rewardedVideo;                   // network B's rewarded placement
  float timer = 0;                              // cooldown, seconds
  int select_advert = 0;                        // 0 network A first, 1 network B first

  void Start() override;
  void Update() override;

  // Network B: shows the placement when it is ready (true).
  bool ShowRewards();
  // The reward: 400 money (saved), garage texts refreshed, 20 s more cooldown.
  void GetRewards();

  static constexpr int kReward = 400;
  static constexpr float kCooldown = 20;

 private:
  Garage_controller* garage() const;
  void ShowInPreferredOrder();
  void UpdateLabel(const Garage_controller& garage);

  // What the label shows now (seconds to wait, 0 for "Get reward"), so it is
  // written only when that changes.
  int shownSeconds_ = -1;
  float shownLanguage_ = -1;

  inline static eng::ClassValues::Registrar reset_{[] { reclam_video_on = false; }};
};

}  // namespace game
