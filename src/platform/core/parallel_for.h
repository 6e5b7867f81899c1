#pragma once
// Runs fn(0) … fn(n - 1) side by side on a few threads (the caller's one of
// them) and returns when every call is done. The calls must not share
// anything they write.
#include <cstddef>
#include <functional>

namespace eng {

// threads <= 0: as many as the machine has, at most 8.
void ParallelFor(size_t n, const std::function<void(size_t)>& fn, int threads = 0);

}  // namespace eng
