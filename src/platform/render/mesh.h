#pragma once
// Triangle meshes: CPU-side vertex data, uploaded to the GPU lazily and again
// after MarkChanged. Shared through std::shared_ptr by any number of renderers.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math/math.h"
#include "platform/render/color.h"

namespace eng {

namespace gpu { struct MeshBuffers; struct MeshBuffersDeleter { void operator()(MeshBuffers*) const; }; }

class Mesh {
 public:
  std::vector<Vector3> vertices, normals;
  std::vector<Vector2> uv;
  std::vector<Color> colors;         // optional, per vertex; multiplies the material colour
  // Optional, per vertex, for skinned meshes: up to four bones and their
  // weights (summing to 1).
  std::vector<std::array<uint16_t, 4>> boneIndices;
  std::vector<Vector4> boneWeights;
  std::vector<Vector4> tangents;     // optional, per vertex: direction and handedness (not drawn)
  // Optional, per vertex, for a layered material: the index of the layer
  // the vertex is drawn with (0 for those without).
  std::vector<float> layers;
  // Three indices per triangle, clockwise seen from the front: cross(b - a,
  // c - a) points out of the surface (the world is left-handed).
  std::vector<uint32_t> triangles;

  Mesh();
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  // Re-uploads on the next draw and recomputes the bounds (run-time meshes
  // such as skid marks).
  void MarkChanged() { ++version_; }
  uint64_t version() const { return version_; }

  // Empties every array (keeps their capacity).
  void Clear();
  // Smooth normals from the triangles.
  void RecalculateNormals();
  size_t triangleCount() const { return triangles.size() / 3; }

  // Local-space bounding box of the vertices (zero box when empty).
  Vector3 boundsMin() const;
  Vector3 boundsMax() const;

  static std::shared_ptr<Mesh> Box(const Vector3& size = {1, 1, 1});
  static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 24);  // axis Y, centred
  static std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 16);   // axis Y, total height
  static std::shared_ptr<Mesh> Sphere(float radius, int segments = 16);
  static std::shared_ptr<Mesh> Plane(float sizeX, float sizeZ);  // facing +Y, centred
  static std::shared_ptr<Mesh> Cone(float radius, float height, int segments = 24);  // axis Y, base at 0
  // A surface of revolution around Y through the profile's (radius, y)
  // points: faceted along the profile, smooth around it, its outside on the
  // right of the profile's way in the (radius, y) plane (a profile going up
  // faces away from the axis).
  static std::shared_ptr<Mesh> Lathe(const std::vector<Vector2>& profile, int segments = 24);

  // Appends src transformed by m, with its vertex colours (white when it has
  // none) multiplied by tint: merges many static shapes into one draw.
  void Append(const Mesh& src, const Matrix4& m, const Color& tint = {});

 private:
  friend struct gpu::MeshBuffers;
  friend class RenderSystem;
  void UpdateBounds() const;

  uint64_t version_ = 1;
  mutable uint64_t boundsVersion_ = 0;
  mutable Vector3 boundsMin_{0, 0, 0}, boundsMax_{0, 0, 0};
  mutable std::unique_ptr<gpu::MeshBuffers, gpu::MeshBuffersDeleter> gpu_;
};

}  // namespace eng
