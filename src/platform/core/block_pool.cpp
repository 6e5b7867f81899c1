#include "platform/core/block_pool.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace eng::block_pool {
namespace {

// Size classes 2^kSmallest .. 2^kLargest bytes. Each block starts with a
// header naming its class, so Free and Size need nothing else.
constexpr int kSmallest = 4, kLargest = 20;
constexpr int kClasses = kLargest - kSmallest + 1;
constexpr int kDirect = -1;
constexpr size_t kHeader = 16;  // keeps the caller's memory 16-byte aligned

struct Header {
  int32_t sizeClass;
  uint32_t pad;
  size_t size;  // usable bytes
};
static_assert(sizeof(Header) <= kHeader);

struct FreeBlock {
  FreeBlock* next;
};

std::mutex mutex;
std::array<FreeBlock*, kClasses> freeLists{};

int ClassOf(size_t n) {
  int c = 0;
  while (c < kClasses && (size_t(1) << (c + kSmallest)) < n) ++c;
  return c < kClasses ? c : kDirect;
}

Header* HeaderOf(const void* p) {
  return reinterpret_cast<Header*>(const_cast<char*>(static_cast<const char*>(p)) - kHeader);
}

}  // namespace

size_t Roundup(size_t n) {
  const int c = ClassOf(n ? n : 1);
  return c == kDirect ? n : size_t(1) << (c + kSmallest);
}

void* Allocate(size_t n) {
  const int c = ClassOf(n ? n : 1);
  const size_t size = Roundup(n ? n : 1);
  void* raw = nullptr;
  if (c != kDirect) {
    std::lock_guard lock(mutex);
    if (FreeBlock* b = freeLists[size_t(c)]) {
      freeLists[size_t(c)] = b->next;
      raw = b;
    }
  }
  if (!raw && !(raw = std::malloc(kHeader + size))) return nullptr;
  auto* h = static_cast<Header*>(raw);
  h->sizeClass = c;
  h->size = size;
  return static_cast<char*>(raw) + kHeader;
}

void Free(void* p) {
  if (!p) return;
  Header* h = HeaderOf(p);
  const int c = h->sizeClass;  // read first: the free list's link goes where the header was
  if (c == kDirect) return std::free(h);
  std::lock_guard lock(mutex);
  auto* b = reinterpret_cast<FreeBlock*>(h);
  b->next = freeLists[size_t(c)];
  freeLists[size_t(c)] = b;
}

size_t Size(const void* p) { return p ? HeaderOf(p)->size : 0; }

}  // namespace eng::block_pool

namespace eng::block_pool {

void Reserve(size_t largest, int count) {
  for (size_t size = size_t(1) << kSmallest; size <= largest && ClassOf(size) != kDirect; size *= 2)
    for (int i = 0; i < count; ++i)
      if (void* raw = std::malloc(kHeader + size)) {
        auto* h = static_cast<Header*>(raw);
        h->sizeClass = ClassOf(size);
        h->size = size;
        Free(static_cast<char*>(raw) + kHeader);
      }
}

}  // namespace eng::block_pool
