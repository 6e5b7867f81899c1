#include "platform/core/transform.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"

namespace eng {

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
  Vector3 pos = position();
  Quaternion rot = rotation();
  Vector3 scale = lossyScale();
  if (parent_) parent_->RemoveChild(this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = parent_->InverseTransformPoint(pos);
      localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * rot);
      Vector3 ps = parent_->lossyScale();
      localScale_ = {ps.x != 0 ? scale.x / ps.x : 0, ps.y != 0 ? scale.y / ps.y : 0,
                     ps.z != 0 ? scale.z / ps.z : 0};
    } else {
      localPosition_ = pos;
      localRotation_ = rot;
      localScale_ = scale;
    }
  }
  dirty_ = placeDirty_ = false;  // force the walk below
  MarkDirty();
  gameObject().RefreshActiveInHierarchy(parent_ ? parent_->gameObject().activeInHierarchy()
                                                : true);
}

void Transform::RemoveChild(Transform* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->gameObject().name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return t == this ? nullptr : const_cast<Transform*>(t);
}

namespace {
uint64_t g_lastStamp = 0;
}  // namespace

void Transform::MarkDirty(bool place) {
  // A dirty transform has only dirty descendants (and one dirty in place
  // only such descendants), so the walk can stop early. Whoever read the
  // pose since the last change found it clean, so a fresh stamp on going
  // dirty is enough to tell them it changed. A transform turning on the
  // spot takes a fresh stamp on every change, read or not: whoever keeps a
  // copy that no turn alters (a sphere on its axis) learns of each change
  // without reading the pose.
  const bool restamp = !dirty_ || turnsOnTheSpot_;
  if (!restamp && (placeDirty_ || !place)) return;
  if (restamp) {
    dirty_ = true;
    changeStamp_ = ++g_lastStamp;
  }
  if (place && !placeDirty_) {
    placeDirty_ = true;
    placeStamp_ = ++g_lastStamp;
  }
  for (Transform* c : children_) c->MarkDirty(place);
}

void Transform::SetTurnsOnTheSpot(bool on) {
  if (on == turnsOnTheSpot_) return;
  turnsOnTheSpot_ = on;
  // Bounds kept for the pose alone no longer hold once turning leaves the
  // place stamp alone.
  placeDirty_ = false;
  MarkDirty();
}

namespace {
// translate * rotate * scale and parent * local as glm would form them, with
// the same sums in the same order but without the terms that are zero: every
// matrix here is affine (its last row 0, 0, 0, 1), so the results are the
// same numbers at a fraction of the work.
Matrix4 LocalMatrix(const Vector3& p, const Quaternion& q, const Vector3& s) {
  const glm::mat3 r = glm::mat3_cast(q);
  return Matrix4(Vector4(r[0] * s.x, 0), Vector4(r[1] * s.y, 0), Vector4(r[2] * s.z, 0), Vector4(p, 1));
}

// a's linear part applied to c's first three values.
Vector3 Linear(const Matrix4& a, const Vector4& c) {
  return Vector3(a[0]) * c.x + Vector3(a[1]) * c.y + Vector3(a[2]) * c.z;
}

Matrix4 AffineProduct(const Matrix4& a, const Matrix4& b) {
  return Matrix4(Vector4(Linear(a, b[0]), 0), Vector4(Linear(a, b[1]), 0), Vector4(Linear(a, b[2]), 0),
                 Vector4(Linear(a, b[3]) + Vector3(a[3]), 1));
}
}  // namespace

void Transform::Recompute() const {
  if (!dirty_) return;
  const Matrix4 local = LocalMatrix(localPosition_, localRotation_, localScale_);
  if (parent_) {
    parent_->Recompute();
    world_ = AffineProduct(parent_->world_, local);
    worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
    worldPosition_ = Vector3(world_[3]);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    worldPosition_ = localPosition_;
  }
  dirty_ = placeDirty_ = false;
}

// Setting a value the transform already holds, bit for bit, changes
// nothing: it stays clean, and so do everything under it and every cache
// of its pose (a person standing still turns by nothing every frame).
namespace {
template <class T>
bool Holds(const T& held, const T& value) {
  return std::memcmp(&held, &value, sizeof(T)) == 0;
}
}  // namespace

void Transform::SetLocalPosition(const Vector3& p) {
  if (Holds(localPosition_, p)) return;
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  const Quaternion n = glm::normalize(q);
  if (Holds(localRotation_, n)) return;
  localRotation_ = n;
  MarkDirty(!turnsOnTheSpot_);
}
void Transform::SetLocalScale(const Vector3& s) {
  if (Holds(localScale_, s)) return;
  localScale_ = s;
  MarkDirty();
}
Vector3 Transform::localEulerAngles() const { return Quat::ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quat::Euler(e)); }

Vector3 Transform::position() const {
  Recompute();
  return worldPosition_;
}
Quaternion Transform::rotation() const {
  Recompute();
  return worldRotation_;
}
Vector3 Transform::eulerAngles() const { return Quat::ToEuler(rotation()); }
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
  return s;
}

void Transform::SetPosition(const Vector3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
void Transform::SetRotation(const Quaternion& q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
void Transform::SetEulerAngles(const Vector3& e) { SetRotation(Quat::Euler(e)); }
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

const Matrix4& Transform::localToWorldMatrix() const {
  Recompute();
  return world_;
}
// As Recompute places a child: its local matrix's last column is (p, 1).
Vector3 Transform::ChildPosition(const Vector3& p) const {
  const Matrix4& a = localToWorldMatrix();
  return Linear(a, Vector4(p, 1)) + Vector3(a[3]);
}
Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::TransformPoint(const Vector3& p) const {
  return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
  return glm::inverse(rotation()) * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const {
  return Vector3(localToWorldMatrix() * Vector4(v, 0.0f));
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  return Vector3(worldToLocalMatrix() * Vector4(v, 0.0f));
}

void Transform::Translate(const Vector3& d, Space space) {
  SetPosition(position() + (space == Space::Self ? TransformDirection(d) : d));
}

void Transform::Rotate(const Vector3& e, Space space) {
  Quaternion q = Quat::Euler(e);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  Quaternion q = Quat::AngleAxis(degrees, axis);
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  Vector3 d = target - position();
  if (Vec3::SqrMagnitude(d) > 1e-12f) SetRotation(Quat::LookRotation(d, worldUp));
}
void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
  LookAt(target.position(), worldUp);
}

}  // namespace eng
