/*
 * Simulates a rewarded ad network on top of the device system, which holds the initialised flag
 * and the pending dialog. Initialize has to take effect through a posted step before IsReady can
 * be true. Show then either opens a dialog or posts a failure.
 */
#include "platform/device/ad_network_b.h"

#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/device_system.h"
#include "platform/device/settings.h"

namespace eng {

namespace {
ClassValues::Registrar g_reset([] { AdNetworkB::behaviour = AdNetworkBBehaviour{}; });
DeviceSystem& System() { return Engine::Get().System<DeviceSystem>(); }
}  // namespace

bool AdNetworkB::isSupported() { return behaviour.supported; }

void AdNetworkB::Initialize(std::string_view gameId, bool /*testMode*/) {
  if (!isSupported()) return;
  if (gameId.empty()) {
    Log("ads B: no game id; not initialised");
    return;
  }
  DeviceSystem& sys = System();
  sys.Post([&sys] { sys.networkBInitialized = true; });
}

bool AdNetworkB::isInitialized() { return System().networkBInitialized; }

bool AdNetworkB::IsReady(std::string_view placementId) {
  DeviceSystem& sys = System();
  // While this network's own ad is pending nothing is ready, so a second Show reports Failed.
  return behaviour.supported && sys.networkBInitialized && behaviour.fill &&
         placementId == settings::network_b_rewarded_placement && sys.pendingDialog() != ServiceDialogKind::RewardedVideoB;
}

void AdNetworkB::Show(std::string_view placementId, std::function<void(ShowResult)> resultCallback) {
  DeviceSystem& sys = System();
  auto finished = [resultCallback](DialogAnswer answer) {
    // Any answer but Skipped counts as Finished.
    if (resultCallback) resultCallback(answer == DialogAnswer::Skipped ? ShowResult::Skipped : ShowResult::Finished);
  };
  // OpenDialog can refuse even when the placement is ready; that case also falls through to
  // Failed.
  if (IsReady(placementId) &&
      sys.OpenDialog(ServiceDialogKind::RewardedVideoB, finished, behaviour.autoClose, behaviour.autoAnswer))
    return;
  sys.Post([resultCallback] {
    if (resultCallback) resultCallback(ShowResult::Failed);
  });
}

}  // namespace eng
