#pragma once
// Counts every heap allocation made while counting is on: malloc, calloc,
// realloc and the aligned forms, so Bullet's, libc's and operator new's
// blocks all show (operator new takes its memory from malloc). Include in
// exactly one source file of a test or benchmark binary.
//
// A plain build puts its own allocator entry points in front of glibc's and
// forwards to them; a sanitizer build keeps the sanitizer's allocator and
// counts through its allocation hook instead.
#include <atomic>
#include <cstddef>

namespace alloc_count {
inline std::atomic<bool> on{false};
inline std::atomic<long> count{0};

inline void Note() {
  if (on.load(std::memory_order_relaxed)) count.fetch_add(1, std::memory_order_relaxed);
}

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

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));

namespace {
void OnMalloc(const volatile void*, size_t) { alloc_count::Note(); }
void OnFree(const volatile void*) {}
[[maybe_unused]] const int kHooked = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
}  // namespace

#else
#include <cerrno>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);

void* malloc(size_t n) {
  alloc_count::Note();
  return __libc_malloc(n);
}
void* calloc(size_t count, size_t n) {
  alloc_count::Note();
  return __libc_calloc(count, n);
}
void* realloc(void* p, size_t n) {
  alloc_count::Note();
  return __libc_realloc(p, n);
}
void* memalign(size_t alignment, size_t n) {
  alloc_count::Note();
  return __libc_memalign(alignment, n);
}
void* aligned_alloc(size_t alignment, size_t n) { return memalign(alignment, n); }
int posix_memalign(void** out, size_t alignment, size_t n) {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1))) return EINVAL;
  void* p = memalign(alignment, n);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
}
#endif
