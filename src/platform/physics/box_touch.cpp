#include "platform/physics/box_touch.h"

#include <algorithm>

namespace eng::physics_detail {
namespace {

// Room for Bullet's own rounding on either side of its limit (metres).
constexpr btScalar kUnsure = 1e-4f;
// A segment counts as lying along a box axis when its other components are
// below this fraction of its length.
constexpr btScalar kAlong = 1e-6f;

// Squared distance from a value to the interval [-half, half], along one axis.
btScalar Gap(btScalar lo, btScalar hi, btScalar half) {
  const btScalar g = lo > half ? lo - half : (hi < -half ? -half - hi : 0);
  return g * g;
}

}  // namespace

ContactThreshold::ContactThreshold(const btCollisionDispatcher& dispatcher, const btCollisionShape& probe)
    : relative_(dispatcher.getDispatcherFlags() & btCollisionDispatcher::CD_USE_RELATIVE_CONTACT_BREAKING_THRESHOLD),
      probe_(relative_ ? probe.getContactBreakingThreshold(gContactBreakingThreshold) : gContactBreakingThreshold) {}

btScalar ContactThreshold::With(const btCollisionShape& other) const {
  if (!relative_) return probe_;
  // A box's own threshold grows with the sphere round its bounds, which is
  // its half diagonal with the margin: well above the probe's, the probe's
  // is the smaller.
  constexpr btScalar kClearly = 1.01f;
  if (other.getShapeType() == BOX_SHAPE_PROXYTYPE) {
    const auto& box = static_cast<const btBoxShape&>(other);
    const btVector3 half = box.getHalfExtentsWithoutMargin() + btVector3(1, 1, 1) * box.getMargin();
    if (half.length() * gContactBreakingThreshold > kClearly * probe_) return probe_;
  }
  return std::min(probe_, other.getContactBreakingThreshold(gContactBreakingThreshold));
}

Touch TouchesBox(const btCollisionObject& probe, const btCollisionObject& box, btScalar threshold) {
  const btCollisionShape& boxShape = *box.getCollisionShape();
  const btCollisionShape& probeShape = *probe.getCollisionShape();
  if (boxShape.getShapeType() != BOX_SHAPE_PROXYTYPE) return Touch::AskBullet;
  const btVector3 half = static_cast<const btBoxShape&>(boxShape).getHalfExtentsWithoutMargin();
  const btTransform& pose = box.getWorldTransform();
  // The probe's core in the box's space: a segment a..b (a point when a == b).
  const btVector3 centre = pose.invXform(probe.getWorldTransform().getOrigin());
  btVector3 a = centre, b = centre;
  btScalar length = 0;
  switch (probeShape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(probeShape);
      if (capsule.getUpAxis() != 1) return Touch::AskBullet;
      const btVector3 axis =
          pose.getBasis().transpose() * probe.getWorldTransform().getBasis().getColumn(1) * capsule.getHalfHeight();
      a = centre - axis;
      b = centre + axis;
      length = 2 * capsule.getHalfHeight();
      break;
    }
    default:
      return Touch::AskBullet;
  }
  // Squared distance between the cores, exact when the segment lies along
  // one of the box's axes: the gap along that axis and the point's distance
  // across it; the segment's sideways lean, below kAlong, adds to the doubt.
  const btVector3 d = b - a;
  int along = -1;
  for (int i = 0; i < 3 && length > 0; ++i)
    if (btFabs(d[(i + 1) % 3]) <= kAlong * length && btFabs(d[(i + 2) % 3]) <= kAlong * length) along = i;
  if (length > 0 && along < 0) return Touch::AskBullet;
  btScalar squared = 0;
  for (int i = 0; i < 3; ++i) squared += Gap(std::min(a[i], b[i]), std::max(a[i], b[i]), half[i]);
  const btScalar distance = btSqrt(squared);
  const btScalar margins = probeShape.getMargin() + boxShape.getMargin();
  const btScalar doubt = kUnsure + kAlong * length;
  if (distance < margins + threshold - doubt) return Touch::Yes;
  if (distance > 2 * margins + threshold + doubt) return Touch::No;
  return Touch::AskBullet;
}

}  // namespace eng::physics_detail
