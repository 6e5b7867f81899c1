#pragma once
// Every live particle as a camera-facing quad in one streamed buffer.
#include <cstdint>
#include <vector>

#include "platform/core/math/math.h"

namespace eng::gl {

class ParticleBatch {
 public:
  void Init();
  void Release();
  // Builds the quads for a camera with these right and up axes; returns
  // the number of indices to draw (the vertex array is left bound).
  int Build(const Vector3& right, const Vector3& up, const Vector3& cameraPos);

 private:
  uint32_t vao_ = 0, vbo_ = 0, ebo_ = 0;
  size_t indexCapacity_ = 0;
  std::vector<float> vertices_;
  struct Sorted {
    float distance;
    const void* system;
    uint32_t index;
  };
  std::vector<Sorted> order_;
};

}  // namespace eng::gl
