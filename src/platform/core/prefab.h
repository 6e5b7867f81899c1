#pragma once
// Templates: named factories that build an object hierarchy with its
// components and field values. Instantiate runs every Awake of the new
// hierarchy after the whole build, and before any Start.
#include <functional>
#include <string>

#include "platform/core/math/math.h"

namespace eng {

class GameObject;
class Transform;

struct Prefab {
  std::string name;
  // Fills in the freshly made root (named after the template).
  std::function<void(GameObject& root)> build;
};

GameObject* Instantiate(const Prefab& prefab, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab);

}  // namespace eng
