/*
 * Keeps one rewarded ad at a time and turns its events into log lines and a payout. A request
 * builds the ad, attaches the handlers and starts loading; showing is a separate step that works
 * only once loading has finished. When the ad reports a reward, the controller on the same object
 * pays it and a fresh ad is requested for the next view.
 */
#include "services/Reclam_contr_ya_rewarded.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/device/settings.h"
#include "services/reclam_controller.h"

namespace game {

void Reclam_contr_ya_rewarded::RequestRewarded_Ya() {
  // On the first call there is no earlier ad to destroy.
  if (rewardedAd) rewardedAd->Destroy();
  rewardedAd = std::make_unique<eng::RewardedAd>(eng::settings::network_a_rewarded_unit_id);
  // Each handler holds the component weakly: an event after it is gone does nothing.
  eng::Ref<Reclam_contr_ya_rewarded> self(this);
  auto& ad = *rewardedAd;
  ad.OnRewardedAdLoaded = [self] {
    if (self) self->HandleRewardedAdLoaded();
  };
  ad.OnRewardedAdFailedToLoad = [self](const std::string& m) {
    if (self) self->HandleRewardedAdFailedToLoad(m);
  };
  ad.OnReturnedToApplication = [self] {
    if (self) self->HandleReturnedToApplication();
  };
  ad.OnLeftApplication = [self] {
    if (self) self->HandleLeftApplication();
  };
  ad.OnRewardedAdShown = [self] {
    if (self) self->HandleRewardedAdShown();
  };
  ad.OnRewardedAdDismissed = [self] {
    if (self) self->HandleRewardedAdDismissed();
  };
  ad.OnImpression = [self](const std::string& data) {
    if (self) self->HandleImpression(data);
  };
  ad.OnRewarded = [self](const eng::Reward& r) {
    if (self) self->HandleRewarded(r);
  };
  // Loading starts last, when every handler is attached, so no event of this ad can arrive before
  // there is something to receive it.
  ad.LoadAd(eng::AdRequest{});
}

// True means only that the ad was put on screen; the reward comes later, through HandleRewarded.
// The false result is what lets reclam_controller fall back to the other network.
bool Reclam_contr_ya_rewarded::ShowRewardedAd() {
  if (rewardedAd && rewardedAd->IsLoaded()) {
    rewardedAd->Show();
    return true;
  }
  eng::Log("Rewarded Ad is not ready yet");
  return false;
}

void Reclam_contr_ya_rewarded::HandleRewardedAdLoaded() { eng::Log("HandleRewardedAdLoaded event received"); }

void Reclam_contr_ya_rewarded::HandleRewardedAdFailedToLoad(const std::string& message) {
  eng::Log("HandleRewardedAdFailedToLoad event received with message: " + eng::Escaped(message));
}

void Reclam_contr_ya_rewarded::HandleReturnedToApplication() { eng::Log("HandleReturnedToApplication event received"); }

void Reclam_contr_ya_rewarded::HandleLeftApplication() { eng::Log("HandleLeftApplication event received"); }

void Reclam_contr_ya_rewarded::HandleRewardedAdShown() { eng::Log("HandleRewardedAdShown event received"); }

void Reclam_contr_ya_rewarded::HandleRewardedAdDismissed() { eng::Log("HandleRewardedAdDismissed event received"); }

void Reclam_contr_ya_rewarded::HandleImpression(const std::string&) {}

// The amount and type the network reports are only logged: the sum paid is the controller's own
// kReward. Without a controller on the object nothing is paid, but the next ad is still requested.
void Reclam_contr_ya_rewarded::HandleRewarded(const eng::Reward& reward) {
  eng::Log("HandleRewarded event received: amout = " + std::to_string(reward.amount) +
           ", type = " + eng::Escaped(reward.type));
  if (auto* controller = gameObject().GetComponent<reclam_controller>()) controller->GetRewards();
  RequestRewarded_Ya();
}

}  // namespace game
