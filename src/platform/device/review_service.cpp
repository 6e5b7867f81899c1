/*
 * Plays the store's review flow on top of DeviceSystem. A request hands out a numbered ReviewInfo,
 * kept in openReviewInfos until a launch spends it, and the launch opens the Review dialog.
 * Results, errors included, are posted, so no callback runs inside the call.
 */
#include "platform/device/review_service.h"

#include <algorithm>

#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/device/device_system.h"

namespace eng {

namespace {
ClassValues::Registrar g_reset([] { ReviewManager::behaviour = ReviewBehaviour{}; });
}

void ReviewManager::RequestReviewFlow(RequestDone done) {
  auto& sys = Engine::Get().System<DeviceSystem>();
  // Read now, so changing behaviour later does not alter a request already under way.
  ReviewErrorCode error = behaviour.requestError;
  sys.Post([&sys, error, done = std::move(done)] {
    if (error != ReviewErrorCode::NoError) {
      if (done) done(error, std::nullopt);
      return;
    }
    ReviewInfo info{sys.nextReviewInfo++};
    sys.openReviewInfos.push_back(info.id);
    if (done) done(ReviewErrorCode::NoError, info);
  });
}

void ReviewManager::LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) {
  auto& sys = Engine::Get().System<DeviceSystem>();
  auto report = [&sys](LaunchDone d, ReviewErrorCode e) {
    sys.Post([d = std::move(d), e] {
      if (d) d(e);
    });
  };
  auto& open = sys.openReviewInfos;
  auto it = std::find(open.begin(), open.end(), info.id);
  if (it == open.end()) return report(std::move(done), ReviewErrorCode::InvalidRequest);
  // Spent before launchError is looked at, so a launch that fails also uses up the information and
  // a new request is needed.
  open.erase(it);
  if (behaviour.launchError != ReviewErrorCode::NoError) return report(std::move(done), behaviour.launchError);
  // The sheet never tells whether the player rated; closing it is "done".
  auto finished = [done](DialogAnswer) {
    if (done) done(ReviewErrorCode::NoError);
  };
  // The dialog is refused while another is pending. finished holds a copy of done, not the moved
  // original, so done is still there to report InternalError.
  if (!sys.OpenDialog(ServiceDialogKind::Review, finished, behaviour.autoClose, DialogAnswer::Completed))
    report(std::move(done), ReviewErrorCode::InternalError);
}

}  // namespace eng
