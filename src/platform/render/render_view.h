#pragma once
// One camera's view for a frame: its matrices and the renderers it sees.
#include <vector>

#include "platform/core/math/math.h"
#include "platform/render/frustum.h"

namespace eng {

class Camera;
class Renderer;

struct RenderView {
  Camera* camera = nullptr;
  Matrix4 view{1.0f}, projection{1.0f};
  Frustum frustum;
  Vector3 position{0, 0, 0};
  std::vector<Renderer*> visible;  // filled only when drawing
};

}  // namespace eng
