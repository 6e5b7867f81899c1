#pragma once
// A mesh's vertex array on the GPU, rebuilt when the mesh changes.
#include <cstdint>
#include <vector>

namespace eng {
class Mesh;
}

namespace eng::gpu {

struct MeshBuffers {
  uint32_t vao = 0, vbo = 0, ebo = 0;
  uint64_t version = 0;
  uint32_t generation = 0;
  int indexCount = 0;

  // Buffers of m ready to draw (uploads if m changed since).
  static MeshBuffers& For(const Mesh& m, std::vector<float>& scratch);
  void Release();
};

}  // namespace eng::gpu
