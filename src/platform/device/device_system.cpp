/*
 * Keeps outside events on the main thread: web results and dialog answers wait here until
 * PollInput runs their callbacks, so none fires inside the call that started it. A request goes to
 * the responder, whose answer is posted, or to the worker, whose result is matched to its callback
 * by id. One dialog can be pending at a time, and while it is, the input is modal. The free
 * functions below forward to the engine's DeviceSystem; those that use FindSystem cope with there
 * being none.
 */
#include "platform/device/device_system.h"

#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/input/input.h"
#include "platform/device/web_worker.h"

namespace eng {

namespace {
std::function<WebResult(const std::string&)> g_responder;
ClassValues::Registrar g_reset([] { g_responder = nullptr; });
}  // namespace

// Constructor and destructor are defined here because the header only declares WebWorker, and the
// unique_ptr needs the complete type to destroy it.
DeviceSystem::DeviceSystem() = default;
DeviceSystem::~DeviceSystem() = default;

void DeviceSystem::Post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }

void DeviceSystem::PollInput() {
  if (worker_) {
    worker_->TakeFinished(webFinished_);
    for (auto& [id, result] : webFinished_) {
      auto it = webCallbacks_.find(id);
      if (it == webCallbacks_.end()) continue;
      // The callback is moved out and its entry erased before the call, because done may send
      // another request, and inserting into the map can invalidate the iterator.
      WebRequest::Callback done = std::move(it->second);
      webCallbacks_.erase(it);
      if (done) done(result);
    }
  }
  // Events posted while these run wait for the next input step.
  running_.swap(posted_);
  // running_ was empty before the swap, so posted_ is now empty; a Post from one of these
  // functions grows posted_ and leaves this loop's iterators valid.
  for (auto& fn : running_) fn();
  running_.clear();
  // A dialog on screen holds the keys until the input step after it ends, so
  // the key that closed it reaches nothing else either.
  Input::SetModal(dialogKind_ != ServiceDialogKind::None);
}

void DeviceSystem::SendWeb(std::string url, WebRequest::Callback done, float timeoutSeconds) {
  if (g_responder) {
    // The responder itself runs right here; only the delivery of its answer waits. The timeout
    // plays no part on this path.
    Post([result = g_responder(url), done = std::move(done)] {
      if (done) done(result);
    });
    return;
  }
  if (!worker_) worker_ = std::make_unique<WebWorker>();
  uint64_t id = nextWebId_++;
  webCallbacks_.emplace(id, std::move(done));
  worker_->Submit(id, std::move(url), timeoutSeconds);
}

void DeviceSystem::WaitWebIdle() {
  if (worker_) worker_->WaitUntilIdle();
}

bool DeviceSystem::OpenDialog(ServiceDialogKind kind, std::function<void(DialogAnswer)> onFinish, bool autoClose,
                              DialogAnswer autoAnswer) {
  if (dialogKind_ != ServiceDialogKind::None) return false;
  dialogKind_ = kind;
  dialogDone_ = std::move(onFinish);
  Input::SetModal(true);
  // Closing and reporting take two steps: the next input step runs this and ends the dialog, and
  // the step after that runs onFinish. The kind is checked again because the dialog may already
  // have been ended by then.
  if (autoClose) Post([this, kind, autoAnswer] {
      if (dialogKind_ == kind) FinishDialog(autoAnswer);
    });
  return true;
}

void DeviceSystem::FinishDialog(DialogAnswer answer) {
  if (dialogKind_ == ServiceDialogKind::None) return;
  // Cleared before the callback is even posted, so onFinish finds no dialog pending and may open
  // the next one.
  dialogKind_ = ServiceDialogKind::None;
  Post([done = std::move(dialogDone_), answer] {
    if (done) done(answer);
  });
  dialogDone_ = nullptr;
}

namespace WebRequest {
void Get(std::string url, Callback done, float timeoutSeconds) {
  Engine::Get().System<DeviceSystem>().SendWeb(std::move(url), std::move(done), timeoutSeconds);
}
void SetResponder(std::function<WebResult(const std::string& url)> responder) { g_responder = std::move(responder); }
void WaitUntilIdle() {
  if (auto* s = Engine::Get().FindSystem<DeviceSystem>()) s->WaitWebIdle();
}
}  // namespace WebRequest

namespace ServiceDialog {
ServiceDialogKind Pending() {
  auto* s = Engine::Get().FindSystem<DeviceSystem>();
  return s ? s->pendingDialog() : ServiceDialogKind::None;
}
std::string_view Title(ServiceDialogKind kind) {
  switch (kind) {
    case ServiceDialogKind::RewardedVideoA:
    case ServiceDialogKind::RewardedVideoB:
      return "Rewarded video";
    case ServiceDialogKind::Review:
      return "Rate this game";
    case ServiceDialogKind::None:
      break;
  }
  return "";
}
void Finish(DialogAnswer answer) {
  if (auto* s = Engine::Get().FindSystem<DeviceSystem>()) s->FinishDialog(answer);
}
}  // namespace ServiceDialog

}  // namespace eng
