#pragma once
// The thread that runs web requests one after another with libcurl. The main
// thread queues urls and collects finished results by id.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/device/web_request.h"

namespace eng {

class WebWorker {
 public:
  WebWorker();
  ~WebWorker();  // abandons the running transfer and joins

  void Submit(uint64_t id, std::string url, float timeoutSeconds);
  // Moves every finished (id, result) into out (cleared first).
  void TakeFinished(std::vector<std::pair<uint64_t, WebResult>>& out);
  void WaitUntilIdle();

 private:
  void Run();
  struct Job {
    uint64_t id;
    std::string url;
    float timeoutSeconds;
  };
  static WebResult Fetch(const Job& job, std::atomic<bool>& abort);

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> queue_;
  std::vector<std::pair<uint64_t, WebResult>> finished_;
  bool busy_ = false;
  bool stopping_ = false;
  std::atomic<bool> abort_{false};  // read by curl's progress callback
  std::thread thread_;
};

}  // namespace eng
