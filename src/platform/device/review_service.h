#pragma once
// The store's in-app review service (local stand-in): request a review flow,
// which gives review information or an error, then launch the flow with it,
// which shows the review sheet and reports done or an error. Results arrive
// on the main thread at a later input step.
#include <cstdint>
#include <functional>
#include <optional>

namespace eng {

enum class ReviewErrorCode { NoError, PlayStoreNotFound, NetworkError, InvalidRequest, InternalError };

struct ReviewInfo {
  uint64_t id = 0;
};

// What the stand-in reports (tests set these; program start: all succeed
// and the sheet waits for the player).
struct ReviewBehaviour {
  ReviewErrorCode requestError = ReviewErrorCode::NoError;
  ReviewErrorCode launchError = ReviewErrorCode::NoError;
  bool autoClose = false;  // the sheet closes itself at the next input step
};

class ReviewManager {
 public:
  using RequestDone = std::function<void(ReviewErrorCode, std::optional<ReviewInfo>)>;
  using LaunchDone = std::function<void(ReviewErrorCode)>;

  void RequestReviewFlow(RequestDone done);
  // Each ReviewInfo launches once; a used or unknown one gives InvalidRequest.
  void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done);

  static inline ReviewBehaviour behaviour;
};

}  // namespace eng
