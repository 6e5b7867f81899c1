#pragma once
// Collider shapes. A collider under a Rigidbody (on its object or below)
// belongs to that body; any other collider is static. The collider's object
// carries the tag and the layer. Triggers report overlaps and do not push.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math/math.h"

class btCollisionShape;
class btCollisionObject;
class btTriangleIndexVertexArray;

namespace eng {

class Rigidbody;
class PhysicsWorld;
namespace physics_detail {
struct ObjectHandle;
struct StaticGroup;
}

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);
  // The body it belongs to (on its object or a parent), or null.
  Rigidbody* attachedRigidbody() const;
  float friction = 0.6f;
  float bounciness = 0.0f;

  uint64_t physicsId() const { return id_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // The shape in the collider's own space (centre offset applied by the
  // caller), already scaled by the object's world scale.
  virtual std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) = 0;
  virtual Vector3 ShapeCenter() const { return Vec3::zero; }
  // Whether a turn of its object about the object's own up axis leaves the
  // shape as it was, in the world and in its bounds: a sphere centred on
  // that axis.
  virtual bool KeptByTurnsAboutUp() const { return false; }
  // Shape parameters changed: rebuild before the next step or query.
  void MarkShapeChanged();
  // Sets a shape parameter; the shape is rebuilt only when the value differs,
  // so code that sets the same size every step costs nothing.
  template <class T>
  void ChangeShape(T& field, const T& value) {
    if (field == value) return;
    field = value;
    MarkShapeChanged();
  }

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;
  friend class ContactTracker;

  uint64_t id_;
  bool trigger_ = false;
  bool registered_ = false;   // enabled and known to the world
  bool placed_ = false;       // in the Bullet world (as own object or compound part)
  Rigidbody* body_ = nullptr;  // where it is placed; null = own object or group
  physics_detail::StaticGroup* group_ = nullptr;  // static group it is a child of
  int groupIndex_ = -1;                           // its child index there
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // own object (static, trigger or mesh)
  std::unique_ptr<physics_detail::ObjectHandle> handle_;
  uint64_t placedStamp_ = 0;  // own object: transform change stamp it was placed at
  uint64_t posedPlaceStamp_ = 0;  // own object: transform place stamp its pose was taken at
};

class BoxCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& c);
  Vector3 size() const { return size_; }
  void SetSize(const Vector3& s);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) override;
  Vector3 ShapeCenter() const override { return center_; }

 private:
  Vector3 center_{0, 0, 0};
  Vector3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& c);
  float radius() const { return radius_; }
  void SetRadius(float r);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) override;
  Vector3 ShapeCenter() const override { return center_; }
  bool KeptByTurnsAboutUp() const override { return center_.x == 0 && center_.z == 0; }

 private:
  Vector3 center_{0, 0, 0};
  float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& c);
  float radius() const { return radius_; }
  void SetRadius(float r);
  float height() const { return height_; }  // end to end, caps included
  void SetHeight(float h);
  int direction() const { return direction_; }  // 0 x, 1 y, 2 z
  void SetDirection(int axis);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) override;
  Vector3 ShapeCenter() const override { return center_; }

 private:
  Vector3 center_{0, 0, 0};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

// A static triangle mesh in the object's local space (ground, roads).
class MeshCollider : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;
  void SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> triangles);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) override;

 private:
  std::vector<Vector3> vertices_;
  std::vector<uint32_t> triangles_;
  std::vector<float> packed_;  // vertices as Bullet reads them
  std::unique_ptr<btTriangleIndexVertexArray> mesh_;
};

}  // namespace eng
