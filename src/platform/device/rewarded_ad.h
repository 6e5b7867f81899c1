#pragma once
// Rewarded network A (local stand-in): a rewarded ad object for an ad unit.
// Subscribe to its events, load it with an ad request, ask whether it is
// loaded, show it, destroy it. Events arrive on the main thread at a later
// input step, never after Destroy.
#include <functional>
#include <memory>
#include <string>

#include "platform/device/service_dialog.h"

namespace eng {

struct AdRequest {};

struct Reward {
  int amount = 0;
  std::string type;
};

// What the stand-in reports (tests set these; program start: ads fill,
// the dialog waits for the player).
struct RewardedAdBehaviour {
  bool fill = true;
  std::string failMessage = "Ad request completed successfully, but there are no ads available.";
  bool autoClose = false;                    // the ad ends itself at the next input step
  DialogAnswer autoAnswer = DialogAnswer::Completed;  // how it ends then
  Reward reward{1, "reward"};
};

class RewardedAd {
 public:
  explicit RewardedAd(std::string adUnitId);
  ~RewardedAd();
  RewardedAd(const RewardedAd&) = delete;
  RewardedAd& operator=(const RewardedAd&) = delete;

  std::function<void()> OnRewardedAdLoaded;
  std::function<void(const std::string& message)> OnRewardedAdFailedToLoad;
  std::function<void()> OnReturnedToApplication;
  std::function<void()> OnLeftApplication;
  std::function<void()> OnRewardedAdShown;
  std::function<void()> OnRewardedAdDismissed;
  std::function<void(const std::string& impressionData)> OnImpression;
  std::function<void(const Reward& reward)> OnRewarded;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  // Shows the loaded ad (a pending RewardedVideoA dialog); does nothing when
  // none is loaded. A shown ad is used up: load again for the next one.
  void Show();
  void Destroy();
  const std::string& adUnitId() const;

  static inline RewardedAdBehaviour behaviour;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace eng
