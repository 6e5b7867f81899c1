#pragma once
// Memory from free lists of blocks of a few sizes that keep what is given
// back, for the libraries the game drives every frame (Bullet, SQLite): once
// they have held their largest working set, they allocate nothing more.
// Requests above a megabyte go straight to malloc and back.
#include <cstddef>

namespace eng::block_pool {

void* Allocate(size_t bytes);  // 16-byte aligned; null when out of memory
void Free(void* p);            // a block from Allocate, or null
size_t Size(const void* p);    // usable bytes of a block
size_t Roundup(size_t bytes);  // what Allocate would make usable
// Puts `count` blocks of each size up to `largest` bytes on the free lists,
// so that a working set of that size never needs malloc.
void Reserve(size_t largest, int count);

}  // namespace eng::block_pool
