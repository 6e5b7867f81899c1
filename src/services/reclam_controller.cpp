/*
 * Turns a request flag into a video from one of two ad networks, and a completed view into money.
 * Update takes the static flag, tries the networks in the order Start chose, and clears the flag
 * whether or not a video was shown. Both networks pay through GetRewards, which also extends the
 * cooldown that UpdateLabel counts down.
 */
#include "services/reclam_controller.h"

#include <climits>
#include <cmath>

#include "flow/save_keys.h"
#include "garage/Garage_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/device/ad_network_b.h"
#include "platform/device/device.h"
#include "platform/device/settings.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"
#include "services/Reclam_contr_ya_rewarded.h"

namespace game {

// Null when the reference is empty or the object lacks the component, so callers test the result.
Garage_controller* reclam_controller::garage() const {
  return garage_controller ? garage_controller->GetComponent<Garage_controller>() : nullptr;
}

void reclam_controller::Start() {
  if (auto* a = gameObject().GetComponent<Reclam_contr_ya_rewarded>()) a->RequestRewarded_Ya();
  const eng::SystemLanguage language = eng::Device::systemLanguage();
  select_advert = language == eng::SystemLanguage::Russian || language == eng::SystemLanguage::Belarusian ? 0 : 1;
  if (eng::AdNetworkB::isSupported())
    eng::AdNetworkB::Initialize(eng::settings::network_b_game_id, eng::settings::network_b_test_mode);
  // The flag is static and outlives the component; a request left from before this start is
  // dropped.
  reclam_video_on = false;
}

void reclam_controller::Update() {
  if (reclam_video_on) {
    // With 0.6 s left a request is dropped; with 0.4 s left it goes through.
    if (timer < 0.5f) ShowInPreferredOrder();  // a request during the cooldown is dropped
    eng::Log("ShowRewards");
    reclam_video_on = false;
  }
  if (Garage_controller* g = garage(); g && g->garage_active) UpdateLabel(*g);
}

void reclam_controller::ShowInPreferredOrder() {
  auto* a = gameObject().GetComponent<Reclam_contr_ya_rewarded>();
  auto tryA = [a] { return a && a->ShowRewardedAd(); };
  if (select_advert == 0) {
    // The second network is tried only when the first has nothing ready.
    if (!tryA()) ShowRewards();
  } else if (!ShowRewards()) {
    tryA();
  }
}

bool reclam_controller::ShowRewards() {
  if (!eng::AdNetworkB::IsReady(_rewardedVideo)) return false;
  eng::Ref<reclam_controller> self(this);  // a result after the controller is gone does nothing
  // Only a view reported as Finished pays; any other result leaves money and cooldown unchanged.
  eng::AdNetworkB::Show(_rewardedVideo, [self](eng::ShowResult result) {
    if (self && result == eng::ShowResult::Finished) self->GetRewards();
  });
  return true;
}

void reclam_controller::GetRewards() {
  // Saturates: a wrapped balance would load as 0.
  Garage_controller::moneys = Garage_controller::moneys > INT_MAX - kReward ? INT_MAX : Garage_controller::moneys + kReward;
  eng::Prefs::SetInt(keys::moneys_save, Garage_controller::moneys);
  if (Garage_controller* g = garage()) g->InsertAllText();
  // Added, not set: a reward arriving with 5 s left makes the wait 25 s.
  timer += kCooldown;
  eng::Log("+400 moneys");
}

void reclam_controller::UpdateLabel(const Garage_controller& g) {
  if (timer > 0) {
    timer -= eng::Time::deltaTime;
    if (timer <= 0) timer = 0;  // the count ends on "Get reward", never on 0
  }
  // Rounded up, so 19.2 s left reads 20 and the label reaches "Get reward" only at zero.
  const int seconds = timer > 0 ? int(std::ceil(timer)) : 0;
  // Checked after the countdown, so the cooldown runs even without a label.
  if (!text_whatchvideo || (seconds == shownSeconds_ && g.language_nomber == shownLanguage_)) return;
  shownSeconds_ = seconds;
  shownLanguage_ = g.language_nomber;
  const bool russian = g.language_nomber == 1;
  if (seconds > 0)
    text_whatchvideo->SetText((russian ? "Ждите: " : "Wait: ") + std::to_string(seconds));
  else
    text_whatchvideo->SetText(russian ? "Получить награду" : "Get reward");
}

}  // namespace game
