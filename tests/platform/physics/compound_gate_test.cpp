// The gated compound tests against Bullet's own: two Bullet worlds built
// alike, one with the gates, stepped side by side, must agree bit for bit.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/physics/compound_gate.h"

namespace {

// Static compounds of boxes like the city's ground groups (one turned, one
// added after the bodies, so it comes second in Bullet's pairs, and grows a
// tile later), and bodies that slide, roll and fall across them: a two-box
// chassis, a capsule body, a plain sphere and boxes dropped from above.
struct Scene {
  explicit Scene(bool gated) {
    if (gated) {
      EXPECT_TRUE(eng::physics_detail::UseCompoundGates(dispatcher, config));
    }
    world.setGravity(btVector3(0, -9.81f, 0));
    // A tall post far off lifts the first group's bounds over the bodies.
    Ground({0, 0, 0}, btQuaternion::getIdentity(), {0, 5, 10, 15, 60}, true);
    Ground({0, 0, 12}, btQuaternion(btVector3(0, 1, 0), 0.5f), {0, 4, 8});
    Body(Compound({{btVector3(0, 0, 0), Box(1, 0.3f, 0.6f)}, {btVector3(0.6f, 0.4f, 0), Box(0.4f, 0.2f, 0.5f)}}),
         {-2, 0.8f, 0}, {6, 0, 0.3f});
    Body(Compound({{btVector3(0, 0, 0), Keep(std::make_unique<btCapsuleShape>(0.3f, 1.2f))}}), {1, 2, 12}, {2, 0, 1});
    Body(Keep(std::make_unique<btSphereShape>(0.4f)), {-1, 0.7f, 0.5f}, {4, 0, 0});
    Body(Compound({{btVector3(0, 0, 0), Box(0.5f, 0.5f, 0.5f)}}), {10, 6, 0}, {0, 0, 0});
    Body(Compound({{btVector3(0, 0, 0), Box(0.3f, 0.3f, 0.3f)}}), {23, 3, 0}, {0, 0, 0});
    Ground({20, 0, 0}, btQuaternion::getIdentity(), {0, 6}, true);
  }

  // The last group gains a tile under the box falling between its tiles,
  // as the engine adds a collider to a group already in the world.
  void Grow() {
    btCollisionObject& group = *statics.back();
    static_cast<btCompoundShape*>(group.getCollisionShape())
        ->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(3, 2, 0)), Box(1, 0.1f, 1));
    world.updateSingleAabb(&group);
  }

  btCollisionShape* Keep(std::unique_ptr<btCollisionShape> s) {
    shapes.push_back(std::move(s));
    return shapes.back().get();
  }
  btCollisionShape* Box(float x, float y, float z) { return Keep(std::make_unique<btBoxShape>(btVector3(x, y, z))); }
  btCollisionShape* Compound(std::vector<std::pair<btVector3, btCollisionShape*>> parts) {
    auto c = std::make_unique<btCompoundShape>();
    for (auto& [at, s] : parts) c->addChildShape(btTransform(btQuaternion::getIdentity(), at), s);
    return Keep(std::move(c));
  }
  // A row of 2 m tiles along x with gaps between them, and a post 8 m tall
  // beyond the last.
  void Ground(const btVector3& at, const btQuaternion& turn, std::vector<float> xs, bool post = false) {
    auto c = std::make_unique<btCompoundShape>();
    for (float x : xs) c->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(x, -0.1f, 0)), Box(1, 0.1f, 1));
    if (post) c->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(xs.back() + 3, 4, 0)), Box(0.5f, 4, 0.5f));
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(Keep(std::move(c)));
    o->setWorldTransform(btTransform(turn, at));
    world.addCollisionObject(o.get());
    statics.push_back(std::move(o));
  }
  void Body(btCollisionShape* shape, const btVector3& at, const btVector3& speed) {
    btVector3 inertia;
    shape->calculateLocalInertia(1, inertia);
    auto b = std::make_unique<btRigidBody>(1, nullptr, shape, inertia);
    b->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    b->setLinearVelocity(speed);
    world.addRigidBody(b.get());
    bodies.push_back(std::move(b));
  }
  ~Scene() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
    for (auto& o : statics) world.removeCollisionObject(o.get());
  }

  btDefaultCollisionConfiguration config{eng::physics_detail::RoomForCompoundGates()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
};

bool Same(const btVector3& a, const btVector3& b) { return a.x() == b.x() && a.y() == b.y() && a.z() == b.z(); }

TEST(CompoundGateTest, ContactsAndMotionStayBulletsStepByStep) {
  Scene bullet(false), gated(true);
  int contactSteps = 0, idlePairSteps = 0;
  for (int step = 0; step < 300; ++step) {
    if (step == 10) {
      bullet.Grow();
      gated.Grow();
    }
    bullet.world.stepSimulation(1 / 50.0f, 0, 1 / 50.0f);
    gated.world.stepSimulation(1 / 50.0f, 0, 1 / 50.0f);
    for (size_t i = 0; i < bullet.bodies.size(); ++i) {
      const btTransform& a = bullet.bodies[i]->getWorldTransform();
      const btTransform& b = gated.bodies[i]->getWorldTransform();
      bool same = Same(a.getOrigin(), b.getOrigin()) &&
                  Same(bullet.bodies[i]->getLinearVelocity(), gated.bodies[i]->getLinearVelocity()) &&
                  Same(bullet.bodies[i]->getAngularVelocity(), gated.bodies[i]->getAngularVelocity());
      for (int r = 0; r < 3; ++r) same = same && Same(a.getBasis()[r], b.getBasis()[r]);
      ASSERT_TRUE(same) << "body " << i << " at step " << step;
    }
    ASSERT_EQ(bullet.dispatcher.getNumManifolds(), gated.dispatcher.getNumManifolds()) << step;
    int contacts = 0;
    for (int m = 0; m < bullet.dispatcher.getNumManifolds(); ++m) {
      const btPersistentManifold& a = *bullet.dispatcher.getManifoldByIndexInternal(m);
      const btPersistentManifold& b = *gated.dispatcher.getManifoldByIndexInternal(m);
      ASSERT_EQ(a.getNumContacts(), b.getNumContacts()) << "manifold " << m << " at step " << step;
      for (int k = 0; k < a.getNumContacts(); ++k) {
        EXPECT_TRUE(Same(a.getContactPoint(k).m_positionWorldOnB, b.getContactPoint(k).m_positionWorldOnB));
        EXPECT_EQ(a.getContactPoint(k).m_appliedImpulse, b.getContactPoint(k).m_appliedImpulse);
      }
      contacts += a.getNumContacts();
    }
    contactSteps += contacts > 0;
    // Pairs whose bounds meet though no children touch: the gate's case.
    idlePairSteps += bullet.world.getPairCache()->getNumOverlappingPairs() > bullet.dispatcher.getNumManifolds();
  }
  // The scene does exercise both sides of the gate.
  EXPECT_GT(contactSteps, 100);
  EXPECT_GT(idlePairSteps, 50);
}

}  // namespace
