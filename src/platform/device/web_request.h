#pragma once
// A web GET off the main thread (libcurl on a worker), its result handed
// back on the main thread at a later frame's input step.
#include <functional>
#include <string>

namespace eng {

struct WebResult {
  std::string error;  // empty on success; otherwise what went wrong
  long status = 0;    // HTTP status, 0 when no answer came
  std::string body;   // the page (first 1 MiB)
  bool ok() const { return error.empty(); }
};

namespace WebRequest {

inline constexpr long kTimeoutSeconds = 10;
using Callback = std::function<void(const WebResult&)>;

// Fetches url (http or https only, redirects too); done runs on the main
// thread with the result. A status of 400 or more counts as an error
// ("HTTP 404" ...); so does no answer within timeoutSeconds. Needs a
// running engine.
void Get(std::string url, Callback done, float timeoutSeconds = kTimeoutSeconds);

// Answers every request from this function instead of the network (tests,
// offline demos); the answer still arrives at the next input step. Null
// restores the network.
void SetResponder(std::function<WebResult(const std::string& url)> responder);

// Blocks until every request sent so far has its result waiting for the
// main thread (tests; the results are delivered at the next input step).
void WaitUntilIdle();

}  // namespace WebRequest
}  // namespace eng
