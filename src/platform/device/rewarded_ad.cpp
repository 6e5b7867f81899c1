/*
 * Plays a rewarded ad network on top of DeviceSystem: LoadAd posts its outcome, Show opens a
 * RewardedVideoA dialog, and the player's answer decides which events fire. Posted work holds a
 * weak pointer to the ad's State, so it falls silent once the ad is destroyed.
 */
#include "platform/device/rewarded_ad.h"

#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/device/device_system.h"

namespace eng {

// The ad holds the lasting shared_ptr, so Destroy or the ad's destructor ends the State and every
// weak pointer to it expires. The ad cannot be copied, which keeps owner correct while the State
// lives.
struct RewardedAd::State {
  RewardedAd* owner;
  std::string adUnitId;
  bool loaded = false;
};

namespace {
ClassValues::Registrar g_reset([] { RewardedAd::behaviour = RewardedAdBehaviour{}; });

// Calls one event handler of the ad if it still exists. The handler is
// copied first: it may destroy the ad (and so itself) while it runs.
template <class Handler, class... Args>
void Fire(const std::weak_ptr<RewardedAd::State>& weak, Handler RewardedAd::*event, const Args&... args) {
  auto state = weak.lock();
  if (!state) return;
  Handler h = state->owner->*event;
  // Let go before the call; otherwise a handler that deletes the ad would leave a live State whose
  // owner points to a dead object.
  state.reset();
  if (h) h(args...);
}
}  // namespace

RewardedAd::RewardedAd(std::string adUnitId) : state_(std::make_shared<State>(State{this, std::move(adUnitId)})) {}

RewardedAd::~RewardedAd() = default;

void RewardedAd::Destroy() { state_.reset(); }

const std::string& RewardedAd::adUnitId() const {
  static const std::string none;
  return state_ ? state_->adUnitId : none;
}

bool RewardedAd::IsLoaded() const { return state_ && state_->loaded; }

void RewardedAd::LoadAd(const AdRequest&) {
  if (!state_) return;
  std::weak_ptr<State> weak = state_;
  // An ad without a unit id never fills. The outcome is fixed at this call and applied at the
  // input step; a failed load also clears loaded from an earlier success.
  bool fill = behaviour.fill && !state_->adUnitId.empty();
  std::string message = behaviour.failMessage;
  Engine::Get().System<DeviceSystem>().Post([weak, fill, message] {
    if (auto s = weak.lock()) s->loaded = fill;
    if (fill)
      Fire(weak, &RewardedAd::OnRewardedAdLoaded);
    else
      Fire(weak, &RewardedAd::OnRewardedAdFailedToLoad, message);
  });
}

void RewardedAd::Show() {
  if (!IsLoaded()) return;
  auto& sys = Engine::Get().System<DeviceSystem>();
  std::weak_ptr<State> weak = state_;
  Reward reward = behaviour.reward;
  // Completed gives rewarded, then dismissed; Skipped gives dismissed alone; ClickedThrough gives
  // left, returned, rewarded, dismissed. Each Fire looks for the ad anew, so a handler that
  // destroys it cuts off the rest.
  auto finished = [weak, reward](DialogAnswer answer) {
    if (answer == DialogAnswer::ClickedThrough) {
      Fire(weak, &RewardedAd::OnLeftApplication);
      Fire(weak, &RewardedAd::OnReturnedToApplication);
    }
    if (answer != DialogAnswer::Skipped) Fire(weak, &RewardedAd::OnRewarded, reward);
    Fire(weak, &RewardedAd::OnRewardedAdDismissed);
  };
  // When another dialog is pending the ad stays loaded and can be shown later.
  if (!sys.OpenDialog(ServiceDialogKind::RewardedVideoA, finished, behaviour.autoClose, behaviour.autoAnswer)) return;
  state_->loaded = false;  // an ad is shown once
  // Shown comes before dismissed even with autoClose: the next step closes the dialog and then
  // runs this, while finished was only posted in that step and runs in the following one.
  sys.Post([weak] {
    Fire(weak, &RewardedAd::OnRewardedAdShown);
    Fire(weak, &RewardedAd::OnImpression, std::string("{\"network\":\"A\"}"));
  });
}

}  // namespace eng
