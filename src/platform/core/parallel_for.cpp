/*
 * Shares n calls among threads through one atomic counter, so a thread that finishes early takes
 * more.
 */
#include "platform/core/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace eng {

void ParallelFor(size_t n, const std::function<void(size_t)>& fn, int threads) {
  if (threads <= 0) threads = std::clamp(int(std::thread::hardware_concurrency()), 1, 8);
  threads = int(std::min<size_t>(size_t(threads), n));
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < n;) fn(i);
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  // The workers use this function's locals, so they must be joined before it returns.
  for (auto& t : pool) t.join();
}

}  // namespace eng
