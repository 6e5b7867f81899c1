#pragma once
// Steps the wheels of one body. Per wheel: a ray along the suspension,
// spring and damper forces from the compression, then tyre friction solved
// at the velocity level: for each wheel and direction the impulse that
// cancels the sliding of the contact patch (the longitudinal one coupling
// the wheel's spin with the ground), clamped to the friction curve at the
// current slip (never below the extremum slip) × stiffness × load; forward
// and sideways limits are separate. The solve sees the velocity the body
// will have after this step's gravity and forces, so a braked car at rest
// stays put. A few Gauss-Seidel passes let the wheels of a car agree.
#include <vector>

#include <LinearMath/btVector3.h>

#include "platform/core/math/math.h"
#include "platform/physics/ray_walk.h"

class btRigidBody;

namespace eng {

class Rigidbody;
class WheelCollider;
class PhysicsWorld;

class WheelSolver {
 public:
  void StepBody(Rigidbody& rb, PhysicsWorld& world, float dt);

 private:
  struct Ray {
    Vector3 top, bottom, up;  // along the suspension, from the top of its travel
  };
  struct Contact {
    bool grounded = false;
    btVector3 rel, normal, forward, side;  // rel: from the body's centre of mass
    btRigidBody* ground = nullptr;         // a body under the wheel
    btVector3 groundRel;
    float kForward = 0, kSide = 0;  // the body's (and ground's) inverse effective masses
    float limitForward = 0, limitSide = 0, limitBrake = 0;  // impulse bounds this step
    float accForward = 0, accSide = 0, accBrake = 0;      // impulses so far this step
    Ray ray;                                               // this step's, taken once
  };

  static Ray RayOf(const WheelCollider& w);
  void Sense(WheelCollider& w, Contact& c, btRigidBody& body, PhysicsWorld& world,
             const Rigidbody& rb, float sprungMass, float dt);
  void Solve(WheelCollider& w, Contact& c, btRigidBody& body);

  std::vector<Contact> contacts_;  // one per wheel of the body being stepped
  physics_detail::RayCandidates candidates_;  // what the wheel rays of that body may meet
};

}  // namespace eng
