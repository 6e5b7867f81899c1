#pragma once
// An upright cylinder that agents steer around (the walking player carries
// one, so pedestrians step aside). It does not cut the mesh.
#include "platform/core/component.h"
#include "platform/core/math/math.h"

namespace eng {

class NavMeshObstacle : public Component {
 public:
  Vector3 center{0, 0, 0};  // local
  float radius = 0.5f;
  float height = 2.0f;

  Vector3 worldCenter() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
