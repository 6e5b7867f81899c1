#pragma once
// Rewarded network B (local stand-in): is it supported on the device,
// initialise it with a game id and test-mode flag, ask whether a placement
// is ready, show a placement with a result callback. Results arrive on the
// main thread at a later input step.
#include <functional>
#include <string>
#include <string_view>

#include "platform/device/service_dialog.h"

namespace eng {

enum class ShowResult { Failed, Skipped, Finished };

// What the stand-in reports (tests set these; program start: supported,
// filled, the dialog waits for the player).
struct AdNetworkBBehaviour {
  bool supported = true;
  bool fill = true;
  bool autoClose = false;  // the ad ends itself at the next input step
  DialogAnswer autoAnswer = DialogAnswer::Completed;  // how it ends then
};

class AdNetworkB {
 public:
  static bool isSupported();
  static void Initialize(std::string_view gameId, bool testMode);
  static bool isInitialized();
  // The placement has an ad ready (known placement, initialised, filled,
  // and no ad of this network on screen).
  static bool IsReady(std::string_view placementId);
  // Shows the placement (a pending RewardedVideoB dialog); not ready gives
  // Failed at the next input step.
  static void Show(std::string_view placementId, std::function<void(ShowResult)> resultCallback);

  static inline AdNetworkBBehaviour behaviour;
};

}  // namespace eng
