#pragma once
// How a breakable prop looks while it rests: its parts drawn merged into the
// small props' cell batches (so a street of bins and a park's fence draw in
// one call a cell) and its own renderers off. Once it is hit it blanks its
// triangles in the cell meshes and shows its own renderers.
#include <vector>

#include "content/city/static_batcher.h"
#include "platform/core/object.h"
#include "world/Rigidbody_forObjects_and_destroy.h"

namespace eng {
class Renderer;
}  // namespace eng

namespace content::props {

class RestingPropLook : public game::PropRestLook {
 public:
  using Part = city::BatchedPart;
  std::vector<Part> rest;
  std::vector<eng::Ref<eng::Renderer>> own;  // off while the prop rests

  void Loosened() override;
};

}  // namespace content::props
