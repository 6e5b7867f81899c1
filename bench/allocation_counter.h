#pragma once
// Counts heap allocations made while counting is on, by replacing the global
// operator new. Include in exactly one source file of a test or benchmark.
#include <atomic>
#include <cstdlib>
#include <new>

namespace alloc_count {
inline std::atomic<bool> on{false};
inline std::atomic<long> count{0};

// Allocations made by fn().
template <class F>
long During(F&& fn) {
  count = 0;
  on = true;
  fn();
  on = false;
  return count;
}
}  // namespace alloc_count

void* operator new(std::size_t n) {
  if (alloc_count::on) ++alloc_count::count;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
// The no-throw forms too, so every block the plain deletes free came from malloc.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  if (alloc_count::on) ++alloc_count::count;
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
