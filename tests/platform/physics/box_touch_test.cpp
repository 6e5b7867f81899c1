// The exact sphere and capsule tests against boxes agree with Bullet's own
// pair test wherever they give an answer, and give one away from the limit.
#include "platform/physics/box_touch.h"

#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <memory>

using namespace eng::physics_detail;

namespace {

struct Touched final : btCollisionWorld::ContactResultCallback {
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    touched = true;
    return 0;
  }
  bool touched = false;
};

class BoxTouchTest : public ::testing::Test {
 protected:
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};

  bool Bullet(btCollisionObject& a, btCollisionObject& b) {
    Touched t;
    world.contactPairTest(&a, &b, t);
    return t.touched;
  }
};

TEST_F(BoxTouchTest, AnswersAgreeWithBulletAndAreGivenAwayFromTheLimit) {
  // A box 4 × 1 × 4 (margin 0.04) with its top at y = 0, turned about y or
  // about x; probes of radius 0.15 over it, beside it and in it.
  btBoxShape box(btVector3(2, 0.5f, 2));
  box.setMargin(0.04f);
  btSphereShape sphere(0.15f);
  btCapsuleShape capsule(0.15f, 1.5f);  // core 1.5 long, upright
  struct Case {
    const char* name;
    bool capsule;
    btVector3 at;    // the probe's centre (a capsule's lowest core point for capsules)
    float yaw, roll;  // of the box, degrees
    bool touches;
  };
  const Case cases[] = {
      {"sphere resting on the top", false, {0.3f, 0.14f, -0.5f}, 0, 0, true},
      {"sphere sunk into the top", false, {0, 0.05f, 0}, 0, 0, true},
      {"sphere inside", false, {0, -0.25f, 0}, 0, 0, true},
      {"sphere high above", false, {0, 0.6f, 0}, 0, 0, false},
      {"sphere beside a turned box", false, {3.2f, 0, 0}, 30, 0, false},
      {"sphere on a turned box", false, {1.5f, 0.13f, 0.2f}, 30, 0, true},
      {"capsule standing on the top", true, {0.5f, 0.14f, 0.5f}, 0, 0, true},
      {"capsule through the box", true, {0, -0.8f, 0}, 45, 0, true},
      {"capsule beside the box", true, {2.6f, -0.5f, 0}, 0, 0, false},
      {"capsule against the side", true, {2.1f, -0.5f, 0}, 0, 0, true},
      {"capsule beside a turned box", true, {0, -0.5f, 2.9f}, 20, 0, false},
      {"capsule over a tilted box", true, {0, 1.6f, 0}, 0, 25, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    btCollisionObject b, p;
    b.setCollisionShape(&box);
    btQuaternion turn;
    turn.setEulerZYX(btRadians(c.roll), btRadians(c.yaw), 0);
    b.setWorldTransform(btTransform(turn, btVector3(0, -0.5f, 0)));
    p.setCollisionShape(c.capsule ? static_cast<btCollisionShape*>(&capsule) : &sphere);
    const btVector3 centre = c.capsule ? c.at + btVector3(0, 0.75f, 0) : c.at;
    p.setWorldTransform(btTransform(btQuaternion::getIdentity(), centre));
    const bool bullet = Bullet(p, b);
    EXPECT_EQ(bullet, c.touches);
    const Touch t = TouchesBox(p, b, ContactThreshold(dispatcher, *p.getCollisionShape()).With(box));
    if (c.roll != 0) {
      EXPECT_EQ(t, Touch::AskBullet) << "a capsule slanted in the box's space";
      continue;
    }
    ASSERT_NE(t, Touch::AskBullet);
    EXPECT_EQ(t == Touch::Yes, bullet);
  }
}

TEST_F(BoxTouchTest, AScanAcrossTheLimitNeverContradictsBullet) {
  // Spheres and capsules lowered onto a box and moved out from its side in
  // steps of 0.5 mm through the band where Bullet's test changes its mind.
  btBoxShape box(btVector3(1, 1, 1));
  box.setMargin(0.04f);
  btSphereShape sphere(0.15f);
  btCapsuleShape capsule(0.15f, 1.5f);
  btCollisionObject b;
  b.setCollisionShape(&box);
  b.setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), 0.3f), btVector3(0, -1, 0)));
  int answered = 0, steps = 0;
  for (btCollisionShape* shape : {static_cast<btCollisionShape*>(&sphere), static_cast<btCollisionShape*>(&capsule)})
    for (int i = 0; i < 1000; ++i, ++steps) {
      btCollisionObject p;
      p.setCollisionShape(shape);
      const float gap = -0.05f + 0.0005f * i;  // of the rounded surfaces
      const float lift = shape == &capsule ? 0.75f : 0;
      const btVector3 above(0.2f, 0.15f + gap + lift, 0.1f);
      const btVector3 beside = b.getWorldTransform() * btVector3(1 + 0.15f + gap, 0, 0) + btVector3(0, lift, 0);
      for (const btVector3& at : {above, beside}) {
        p.setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        const Touch t = TouchesBox(p, b, ContactThreshold(dispatcher, *shape).With(box));
        if (t == Touch::AskBullet) continue;
        ++answered;
        EXPECT_EQ(t == Touch::Yes, Bullet(p, b)) << "gap " << gap << (&at == &above ? " above" : " beside");
      }
    }
  EXPECT_GT(answered, steps);  // most of the 2 × 2000 are answered without Bullet
}

}  // namespace
