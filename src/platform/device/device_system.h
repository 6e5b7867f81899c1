#pragma once
// The main-thread side of the device services: delivers web results and the
// outside services' events at the input step, and holds the one service
// dialog that may be on screen.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/device/service_dialog.h"
#include "platform/device/web_request.h"

namespace eng {

class WebWorker;

class DeviceSystem : public EngineSystem {
 public:
  DeviceSystem();
  ~DeviceSystem() override;

  void PollInput() override;
  int Order() const override { return -50; }

  // Runs fn on the main thread at the next input step.
  void Post(std::function<void()> fn);

  void SendWeb(std::string url, WebRequest::Callback done, float timeoutSeconds);
  void WaitWebIdle();

  // Opens a dialog unless one is already pending (then false). onFinish runs
  // at the input step after the player (or autoClose) ends it.
  bool OpenDialog(ServiceDialogKind kind, std::function<void(DialogAnswer)> onFinish, bool autoClose,
                  DialogAnswer autoAnswer);
  ServiceDialogKind pendingDialog() const { return dialogKind_; }
  void FinishDialog(DialogAnswer answer);

  // Network B's state for this run.
  bool networkBInitialized = false;
  // Review information handed out and not yet launched.
  std::vector<uint64_t> openReviewInfos;
  uint64_t nextReviewInfo = 1;

 private:
  std::vector<std::function<void()>> posted_, running_;
  std::unique_ptr<WebWorker> worker_;
  std::unordered_map<uint64_t, WebRequest::Callback> webCallbacks_;
  std::vector<std::pair<uint64_t, WebResult>> webFinished_;
  uint64_t nextWebId_ = 1;
  ServiceDialogKind dialogKind_ = ServiceDialogKind::None;
  std::function<void(DialogAnswer)> dialogDone_;
};

}  // namespace eng
