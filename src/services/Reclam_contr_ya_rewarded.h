#pragma once
// Network A's rewarded ad: loaded at start and again after each reward,
// shown on request; its events are logged, its reward paid through the
// reclam_controller on the same object.
#include <memory>

#include "platform/core/component.h"
#include "platform/device/rewarded_ad.h"

namespace game {

class Reclam_contr_ya_rewarded : public eng::Component {
 public:
  std::unique_ptr<eng::RewardedAd> rewardedAd;  // the current ad (events stop with it)

  // Replaces the ad with a new one for the ad unit and loads it.
  void RequestRewarded_Ya();
  // Shows the loaded ad (true), else logs "Rewarded Ad is not ready yet".
  bool ShowRewardedAd();

  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleReturnedToApplication();
  void HandleLeftApplication();
  void HandleRewardedAdShown();
  void HandleRewardedAdDismissed();
  void HandleImpression(const std::string& impressionData);
  void HandleRewarded(const eng::Reward& reward);
};

}  // namespace game
