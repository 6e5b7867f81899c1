/*
 * Fetches web pages one at a time on its own thread. Submit queues a job and wakes Run, which
 * fetches it with the mutex released and stores the result until TakeFinished collects it. The
 * mutex guards the queue, the results and the busy and stopping flags; abort_ is atomic because
 * curl's progress callback reads it during a transfer.
 */
#include "platform/device/web_worker.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace eng {

namespace {
constexpr size_t kMaxBody = 1 << 20;

size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<std::string*>(user);
  size_t n = size * count;
  // Whatever exceeds the limit is dropped: with 1048000 bytes held, a chunk of 16384 adds only
  // 576. The full n is still returned, since curl takes a smaller count as a write error and fails
  // the transfer.
  if (body->size() < kMaxBody) body->append(data, std::min(n, kMaxBody - body->size()));
  return n;
}

// Returning non-zero aborts the transfer: the worker is shutting down.
int Progress(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}
}  // namespace

WebWorker::WebWorker() {
  // curl's global setup is done once for the process and before the thread that uses it starts.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  thread_ = std::thread([this] { Run(); });
}

WebWorker::~WebWorker() {
  {
    // Setting the flags under the mutex keeps Run from testing its condition, missing the wake-up
    // and sleeping on while join waits. Jobs still queued are dropped.
    std::lock_guard lock(mutex_);
    stopping_ = true;
    abort_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void WebWorker::Submit(uint64_t id, std::string url, float timeoutSeconds) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({id, std::move(url), timeoutSeconds});
  }
  wake_.notify_one();
}

void WebWorker::TakeFinished(std::vector<std::pair<uint64_t, WebResult>>& out) {
  out.clear();
  std::lock_guard lock(mutex_);
  // Swapping keeps the lock short and leaves the caller's emptied buffer here for the next
  // results.
  out.swap(finished_);
}

void WebWorker::WaitUntilIdle() {
  std::unique_lock lock(mutex_);
  // The running job has already left the queue, so an empty queue alone does not mean idle.
  idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void WebWorker::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    // Released for the transfer, so Submit and TakeFinished on the main thread need not wait for
    // the network.
    lock.unlock();
    WebResult result = Fetch(job, abort_);
    lock.lock();
    // Stored under the same lock that clears busy_, so whoever wakes from WaitUntilIdle finds the
    // result in place.
    finished_.emplace_back(job.id, std::move(result));
    busy_ = false;
    if (queue_.empty()) idle_.notify_all();
  }
}

WebResult WebWorker::Fetch(const Job& job, std::atomic<bool>& abort) {
  WebResult r;
  CURL* curl = curl_easy_init();
  if (!curl) {
    r.error = "could not start a web request";
    return r;
  }
  char detail[CURL_ERROR_SIZE] = {};
  // 10 seconds become 10000 ms. Anything below 1 ms is raised to 1, because curl reads a timeout
  // of 0 as no limit.
  const long timeoutMs = std::max(1L, long(job.timeoutSeconds * 1000.0f));
  curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
  // Web pages only: no file://, no other protocol, not even through a redirect.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM on a worker thread
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r.body);
  // Curl calls the progress function only when this option is 0.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &abort);
  CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
  // The error buffer, when filled, says more than the general text for the code. A 404 is a
  // completed transfer for curl, so the status is checked separately, and the body is kept.
  if (code != CURLE_OK)
    r.error = detail[0] ? detail : curl_easy_strerror(code);
  else if (r.status >= 400)
    r.error = "HTTP " + std::to_string(r.status);
  curl_easy_cleanup(curl);
  return r;
}

}  // namespace eng
