#pragma once
// Whether Bullet's pair test of a sphere or an upright capsule against a box
// would find a contact, told from the exact distance between the shapes
// where that distance lies clearly to one side of what Bullet decides.
// Bullet's shapes are rounded: a sphere is a point and a capsule a segment
// grown by their margin (the radius), a box is a smaller box grown by its
// margin. Its test reports every pair whose cores lie closer than both
// margins and the manifold's contact threshold, and none farther apart
// than twice the margins and the threshold (the distance it reports, the
// margins taken off, is held against the margins and the threshold).
// Between those two its iterative search decides, so that band, slanted
// segments and other shapes are left to Bullet.
#include <btBulletCollisionCommon.h>

namespace eng::physics_detail {

enum class Touch { No, Yes, AskBullet };

// The contact threshold Bullet's dispatcher gives a new manifold of a probe
// and another shape: the smaller of the two shapes' own (which grow with
// their size), or one fixed value. The probe's is found once; a box's is
// asked of Bullet only when it may be the smaller.
class ContactThreshold {
 public:
  ContactThreshold(const btCollisionDispatcher& dispatcher, const btCollisionShape& probe);
  btScalar With(const btCollisionShape& other) const;

 private:
  bool relative_;
  btScalar probe_;
};

// probe: a sphere, or a capsule along its local Y axis; box: any object.
// threshold: the contact threshold Bullet's manifold for the pair would use.
Touch TouchesBox(const btCollisionObject& probe, const btCollisionObject& box, btScalar threshold);

}  // namespace eng::physics_detail
