#pragma once
// Position, rotation and scale of an object, and its place in the hierarchy.
// World values are cached and recomputed lazily after a change up the chain.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math/math.h"

namespace eng {

enum class Space { World, Self };

class Transform final : public Component {
 public:
  // Hierarchy.
  Transform* parent() const { return parent_; }
  Transform& root();
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_[i]; }
  const std::vector<Transform*>& children() const { return children_; }
  // Child by name, or a path of names "a/b/c"; nullptr if none.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;  // true for itself too

  // Local values.
  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& e);

  // World values.
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const;
  Vector3 lossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetEulerAngles(const Vector3& e);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const { return rotation() * Vec3::forward; }
  Vector3 right() const { return rotation() * Vec3::right; }
  Vector3 up() const { return rotation() * Vec3::up; }

  // Conversions between this object's local space and the world.
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;  // rotation only
  Vector3 InverseTransformDirection(const Vector3& d) const;
  Vector3 TransformVector(const Vector3& v) const;  // rotation and scale
  Vector3 InverseTransformVector(const Vector3& v) const;
  const Matrix4& localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  // The world position a child at local position p has, to the last bit,
  // without working out the child's whole pose.
  Vector3 ChildPosition(const Vector3& p) const;

  // Changes whenever this transform's world pose may have changed (its own
  // or an ancestor's values set); reading leaves it alone. A system that
  // keeps a copy of the pose stores it after reading and compares.
  uint64_t changeStamp() const { return changeStamp_; }

  // A transform that only ever turns about its own up axis (a pickup
  // spinning on the spot) may say so: turning it then moves changeStamp but
  // not placeStamp, for it and everything under it. placeStamp moves on
  // every other change, so whatever encloses a whole turn (culling bounds)
  // holds while it stays the same.
  void SetTurnsOnTheSpot(bool on);
  bool turnsOnTheSpot() const { return turnsOnTheSpot_; }
  uint64_t placeStamp() const { return placeStamp_; }

  // Movement helpers.
  void Translate(const Vector3& d, Space space = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& target, const Vector3& worldUp = Vec3::up);
  void LookAt(const Transform& target, const Vector3& worldUp = Vec3::up);

 private:
  friend class GameObject;
  friend class Engine;
  void MarkDirty(bool place = true);  // place: more than a turn on the spot
  void Recompute() const;
  void RemoveChild(Transform* child);

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};

  mutable bool dirty_ = true;
  mutable bool placeDirty_ = true;  // dirty by more than a turn on the spot
  bool turnsOnTheSpot_ = false;
  uint64_t changeStamp_ = 0;
  uint64_t placeStamp_ = 0;
  mutable Matrix4 world_{1.0f};
  mutable Vector3 worldPosition_{0, 0, 0};
  mutable Quaternion worldRotation_{1, 0, 0, 0};
};

}  // namespace eng
