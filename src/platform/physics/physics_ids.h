#pragma once
// Creation ids of bodies, colliders and wheels: the deterministic order of
// every list the physics keeps and of every callback it makes.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace eng::physics_detail {

inline uint64_t NextId() {
  static uint64_t next = 0;
  return ++next;
}

// Inserts p into v (sorted by physicsId) unless it is there already.
template <class T>
void InsertById(std::vector<T*>& v, T* p) {
  auto it = std::lower_bound(v.begin(), v.end(), p,
                             [](const T* a, const T* b) { return a->physicsId() < b->physicsId(); });
  if (it == v.end() || *it != p) v.insert(it, p);
}

template <class T>
void EraseValue(std::vector<T*>& v, T* p) {
  v.erase(std::remove(v.begin(), v.end(), p), v.end());
}

// Sorts by physicsId and drops repeats.
template <class T>
void SortUnique(std::vector<T*>& v) {
  std::sort(v.begin(), v.end(), [](const T* a, const T* b) { return a->physicsId() < b->physicsId(); });
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

}  // namespace eng::physics_detail
