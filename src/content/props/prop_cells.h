#pragma once
// Resting props drawn merged: one mesh per 64 m cell in the city's layered
// material (a transparent surface apart), so a street of bins and a park's
// fence draw in one call. A prop that is hit
// blanks its triangles in the cell mesh and shows its own renderers.
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "content/city/city_materials.h"
#include "platform/core/math/math.h"
#include "platform/core/object.h"
#include "platform/render/mesh.h"
#include "world/Rigidbody_forObjects_and_destroy.h"

namespace eng {
class Renderer;
class Transform;
}  // namespace eng

namespace content::props {

class RestingPropLook : public game::PropRestLook {
 public:
  struct Part {
    std::shared_ptr<eng::Mesh> batch;
    uint32_t first = 0, count = 0;  // its indices in the batch's triangle list
  };
  std::vector<Part> rest;
  std::vector<eng::Ref<eng::Renderer>> own;  // off while the prop rests

  void Loosened() override;
};

class PropCells {
 public:
  static constexpr float kCellSize = 64;

  // Adds the mesh, placed by m, on surface s to the batch of the cell that
  // holds the placed origin; `look` keeps where it went.
  void Add(RestingPropLook& look, city::Surface s, const eng::Mesh& mesh, const eng::Matrix4& m);
  // One object with a renderer per batch, under parent, on `layer`.
  int Flush(eng::Transform* parent, int layer);

 private:
  static constexpr int kLayered = -1;  // the batch's material: the layered one, or a transparent surface's
  std::map<std::tuple<int, int, int>, std::shared_ptr<eng::Mesh>> batches_;  // material, cell x, z
};

}  // namespace content::props
