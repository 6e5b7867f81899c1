/*
 * Routes SQLite's heap requests to the engine's block pool through a table of allocator callbacks
 * that is offered to SQLite once per process.
 */
#include "platform/prefs/sqlite_memory_pool.h"

#include <sqlite3.h>

#include <cstring>

#include "platform/core/block_pool.h"

namespace eng::prefs_detail {
namespace {

void* Allocate(int n) { return block_pool::Allocate(size_t(n > 0 ? n : 1)); }
void Free(void* p) { block_pool::Free(p); }
int Size(void* p) { return int(block_pool::Size(p)); }
int Roundup(int n) { return int(block_pool::Roundup(size_t(n > 0 ? n : 1))); }

void* Reallocate(void* p, int n) {
  if (!p) return Allocate(n);
  if (n <= Size(p)) return p;
  // Only growth gets here, so copying the whole old block fits the new one; if this fails, p stays
  // allocated and untouched for the caller.
  void* q = Allocate(n);
  if (!q) return nullptr;
  std::memcpy(q, p, size_t(Size(p)));
  Free(p);
  return q;
}

int Init(void*) { return SQLITE_OK; }
void Shutdown(void*) {}

}  // namespace

void UseSqliteMemoryPool() {
  static const bool done = [] {
    static const sqlite3_mem_methods methods{Allocate, Free, Reallocate, Size, Roundup, Init, Shutdown, nullptr};
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
  }();
  (void)done;
}

}  // namespace eng::prefs_detail
