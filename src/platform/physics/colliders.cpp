/*
 * Turns collider settings into Bullet shapes and tells the physics world when a collider is
 * enabled, disabled or changed. Parameter setters go through ChangeShape, which reports only real
 * differences, and an unregistered collider reports nothing. The MakeShape overrides build from
 * the stored values and the world scale, leaving the centre offset out.
 */
#include "platform/physics/colliders.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/game_object.h"
#include "platform/physics/object_handle.h"
#include "platform/physics/physics_ids.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace eng {

Collider::Collider() : id_(physics_detail::NextId()) {}

// Catches a collider that is still registered. The derived part is already destroyed here, so its
// MakeShape can no longer be reached.
Collider::~Collider() {
  if (registered_)
    if (auto* w = PhysicsWorld::Find()) w->RemoveCollider(this);
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(this); }

void Collider::OnDisable() {
  if (auto* w = PhysicsWorld::Find()) w->RemoveCollider(this);
}

void Collider::OnDestroy() { OnDisable(); }

void Collider::SetTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  MarkShapeChanged();
}

void Collider::MarkShapeChanged() {
  if (registered_)
    if (auto* w = PhysicsWorld::Find()) w->ColliderChanged(this);
}

// Once placed, the recorded body is the answer, null included; before that the parents are
// searched.
Rigidbody* Collider::attachedRigidbody() const {
  if (placed_) return body_;
  return GetComponentInParent<Rigidbody>();
}

// ---- shapes ----

void BoxCollider::SetCenter(const Vector3& c) {
  ChangeShape(center_, c);
}

void BoxCollider::SetSize(const Vector3& s) {
  ChangeShape(size_, s);
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vector3& scale) {
  // The floor keeps a zero size from giving a flat box. A size of 2 x 0.02 x 2 at scale 1 gives
  // halves 1, 0.01, 1 and so a margin of 0.0025.
  const Vector3 half = glm::max(size_ * scale * 0.5f, Vector3(1e-3f));
  auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
  // Bullet keeps the margin inside the box; thin boxes need a thin margin.
  box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
  return box;
}

void SphereCollider::SetCenter(const Vector3& c) {
  ChangeShape(center_, c);
}

void SphereCollider::SetRadius(float r) {
  ChangeShape(radius_, r);
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vector3& scale) {
  // A sphere cannot stretch, so the largest scale wins: radius 0.5 at scale (1, 3, 2) becomes 1.5.
  const float s = std::max({scale.x, scale.y, scale.z});
  return std::make_unique<btSphereShape>(std::max(radius_ * s, 1e-3f));
}

void CapsuleCollider::SetCenter(const Vector3& c) {
  ChangeShape(center_, c);
}

void CapsuleCollider::SetRadius(float r) {
  ChangeShape(radius_, r);
}

void CapsuleCollider::SetHeight(float h) {
  ChangeShape(height_, h);
}

void CapsuleCollider::SetDirection(int axis) {
  // Clamped because MakeShape uses the axis as an index into the scale.
  ChangeShape(direction_, std::clamp(axis, 0, 2));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vector3& scale) {
  const int a = direction_;
  const float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
  const float r = std::max(radius_ * across, 1e-3f);
  // Bullet wants the length between the cap centres: height 2 and radius 0.5 leave 1. A height
  // below the diameter leaves 0, in effect a sphere.
  const float straight = std::max(height_ * scale[a] - 2.0f * r, 0.0f);
  if (a == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
  if (a == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
  return std::make_unique<btCapsuleShape>(r, straight);
}

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> triangles) {
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  // Drops an incomplete last triangle: 8 indices become 6.
  triangles_.resize(triangles_.size() / 3 * 3);
  MarkShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const Vector3& scale) {
  if (triangles_.empty() || vertices_.empty()) return nullptr;
  packed_.resize(vertices_.size() * 3);
  for (size_t i = 0; i < vertices_.size(); ++i)
    for (int k = 0; k < 3; ++k) packed_[i * 3 + k] = vertices_[i][k];
  // Bullet keeps pointers to these arrays instead of copying them, so packed_, triangles_ and
  // mesh_ must outlive the shape. Strides are in bytes.
  mesh_ = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(triangles_.size() / 3), reinterpret_cast<int*>(triangles_.data()),
      3 * static_cast<int>(sizeof(uint32_t)), static_cast<int>(vertices_.size()), packed_.data(),
      3 * static_cast<int>(sizeof(float)));
  auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh_.get(), true);
  shape->setLocalScaling(btVector3(scale.x, scale.y, scale.z));
  return shape;
}

}  // namespace eng
