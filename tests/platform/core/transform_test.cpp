/*
 * Fixes the axis and angle conventions first, then how world and local poses combine through
 * parents. Later tests cover the stamps that let a cache tell whether a pose it read is still
 * current. Poses are mostly compared with a tolerance, but the ChildPosition test asks for equal
 * floats and the stamp tests for equal or different numbers. The expected coordinates can be
 * worked out by scaling first, then turning, then adding the parent's position.
 */
#include <cmath>

#include "core_fixture.h"

using namespace eng;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}
// Measures the shorter way round the circle, so -90.1 and 269.9 count as the same angle.
float AngleNear(float a, float b) { return std::fabs(Mathf::DeltaAngle(a, b)); }
}  // namespace

using TransformTest = CoreTest;

TEST(Conventions, YawPlus90TurnsForwardOntoRight) {
  ExpectNear(Quat::Euler(0, 90, 0) * Vec3::forward, Vec3::right);
  ExpectNear(Quat::Euler(0, -90, 0) * Vec3::forward, Vec3::left);
  // Positive pitch tilts the forward axis down; positive roll turns right onto up.
  ExpectNear(Quat::Euler(90, 0, 0) * Vec3::forward, Vec3::down);
  ExpectNear(Quat::Euler(0, 0, 90) * Vec3::right, Vec3::up);
}

TEST(Conventions, EulerRoundTrips) {
  struct Case { float pitch, yaw, roll; };
  // Every pitch stays inside -90..90. At the ends yaw and roll turn about the same axis, and past
  // them another triple describes the same rotation, so the angles wouldn't come back as given.
  for (Case c : {Case{0, -90.1f, 0}, Case{30, 200, 0}, Case{-45, 10, 0}, Case{20, 45, 60},
                 Case{-80, 359, -30}}) {
    Vector3 e = Quat::ToEuler(Quat::Euler(c.pitch, c.yaw, c.roll));
    EXPECT_LT(AngleNear(e.x, c.pitch), 1e-3f) << c.pitch << " " << c.yaw << " " << c.roll;
    EXPECT_LT(AngleNear(e.y, c.yaw), 1e-3f);
    EXPECT_LT(AngleNear(e.z, c.roll), 1e-3f);
  }
}

TEST(Conventions, LookRotationFacesTarget) {
  // The direction isn't of unit length; only where it points matters.
  Quaternion q = Quat::LookRotation({1, 0, 1});
  EXPECT_NEAR(Quat::ToEuler(q).y, 45.0f, 1e-3f);
  ExpectNear(q * Vec3::up, Vec3::up);
}

TEST_F(TransformTest, WorldAndLocalUnderRotatedScaledParent) {
  auto* parent = GameObject::Create("parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  auto* child = GameObject::Create("child", &parent->transform());
  child->transform().SetLocalPosition({0, 0, 1});

  // Local (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw of 90 to (2, 0, 0), then moved by
  // (10, 0, 0).
  ExpectNear(child->transform().position(), {12, 0, 0});
  ExpectNear(parent->transform().TransformPoint({0, 1, 1}), {12, 2, 0});
  ExpectNear(parent->transform().InverseTransformPoint({12, 2, 0}), {0, 1, 1});
  ExpectNear(parent->transform().TransformDirection(Vec3::forward), Vec3::right);
  // A vector takes the parent's scale and a direction doesn't; neither takes its position.
  ExpectNear(parent->transform().TransformVector(Vec3::forward), {2, 0, 0});
  ExpectNear(child->transform().forward(), Vec3::right);

  child->transform().SetPosition({10, 4, 0});
  // The world offset from the parent is (0, 4, 0); the yaw leaves it alone and the scale of 2
  // halves it.
  ExpectNear(child->transform().localPosition(), {0, 2, 0});

  // Re-parenting keeps the world pose by default.
  Vector3 before = child->transform().position();
  child->transform().SetParent(nullptr);
  ExpectNear(child->transform().position(), before);
  // The former parent's scale of 2 moves into the child's own, which was 1, so its world size
  // stays.
  ExpectNear(child->transform().localScale(), {2, 2, 2});
}

TEST_F(TransformTest, ChildFollowsParentMoves) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", &parent->transform());
  child->transform().SetLocalPosition({1, 0, 0});
  parent->transform().SetPosition({0, 5, 0});
  ExpectNear(child->transform().position(), {1, 5, 0});
  parent->transform().Rotate({0, 90, 0});
  // A yaw of 90 turns right onto back, so the offset (1, 0, 0) becomes (0, 0, -1).
  ExpectNear(child->transform().position(), {0, 5, -1});
  parent->transform().LookAt(Vector3(0, 5, 10));
  EXPECT_LT(AngleNear(parent->transform().eulerAngles().y, 0.0f), 1e-3f);
}

TEST_F(TransformTest, ChildPositionIsTheChildsOwnToTheLastBit) {
  // Under a turned, scaled parent that itself hangs under a turned root:
  // rounding in another order would differ in the last bits.
  auto* root = GameObject::Create("root");
  root->transform().SetPositionAndRotation({1234.567f, 3.21f, -987.65f}, Quat::Euler(3, 117, -2));
  auto* parent = GameObject::Create("parent", &root->transform());
  parent->transform().SetLocalPosition({0.3f, -0.7f, 2.9f});
  parent->transform().SetLocalRotation(Quat::Euler(-11, 33, 7));
  parent->transform().SetLocalScale({1.1f, 0.9f, 1.3f});
  auto* child = GameObject::Create("child", &parent->transform());
  for (const Vector3 p : {Vector3{0, 0, 0}, Vector3{0.81f, -0.33f, 1.37f}, Vector3{-1.7f, 0.12f, -2.3f}}) {
    child->transform().SetLocalPosition(p);
    const Vector3 own = child->transform().position();
    const Vector3 from = parent->transform().ChildPosition(p);
    // Exact equality on purpose: a caller may use ChildPosition in place of moving a child and
    // reading it back. Changing the order of the arithmetic in one of the two paths alone can
    // break this.
    EXPECT_EQ(own.x, from.x);
    EXPECT_EQ(own.y, from.y);
    EXPECT_EQ(own.z, from.z);
  }
}

TEST_F(TransformTest, ActiveInHierarchyFollowsParents) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b", &a->transform());
  a->SetActive(false);
  // The child's own flag is untouched by its parent, which is why it is active again once
  // detached.
  EXPECT_TRUE(b->activeSelf());
  EXPECT_FALSE(b->activeInHierarchy());
  b->transform().SetParent(nullptr);
  EXPECT_TRUE(b->activeInHierarchy());
}

// Stamps are only compared for equal or different. Nothing here relies on how far or in which
// direction a stamp moves.
TEST_F(TransformTest, ChangeStampFollowsEveryChangeUpTheChainAndNoRead) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", &parent->transform());
  Transform& p = parent->transform();
  Transform& c = child->transform();
  // What a cache of the child's pose does: read, then keep the stamp.
  auto readStamp = [&] {
    c.position();
    return c.changeStamp();
  };
  uint64_t seen = readStamp();
  p.rotation();
  c.localToWorldMatrix();
  EXPECT_EQ(readStamp(), seen) << "reads alone";

  p.SetPosition({0, 1, 0});
  uint64_t moved = readStamp();
  EXPECT_NE(moved, seen) << "parent moved";

  // Changed, the parent alone read, changed again: the child still sees it.
  p.SetPosition({0, 2, 0});
  // Only the parent is brought up to date here; the child has still not been read when the next
  // move comes.
  p.position();
  p.SetPosition({0, 3, 0});
  uint64_t twice = readStamp();
  EXPECT_NE(twice, moved) << "parent moved twice";

  c.SetLocalScale({2, 2, 2});
  uint64_t scaled = readStamp();
  EXPECT_NE(scaled, twice) << "own scale";

  // Set to what they hold already: nothing changed, so nothing to redo.
  p.SetPosition({0, 3, 0});
  // Setters compare with the held value, so code that writes the same pose each frame doesn't make
  // caches redo their work.
  p.SetLocalRotation(p.localRotation());
  c.SetLocalScale({2, 2, 2});
  EXPECT_EQ(readStamp(), scaled) << "values held already";
  c.SetParent(nullptr);
  EXPECT_NE(readStamp(), scaled) << "re-parented";
}

// The change stamp follows every change of pose. The place stamp leaves out turns of a parent
// marked as turning on the spot. The model sits one unit off the spinner's axis, so its exact
// position does swing while its place stamp stays: a cache kept by that stamp must allow for the
// whole circle.
TEST_F(TransformTest, TurningOnTheSpotMovesThePoseStampButNotThePlaceStamp) {
  auto* spinner = GameObject::Create("spinner");
  auto* model = GameObject::Create("model", &spinner->transform());
  Transform& s = spinner->transform();
  Transform& m = model->transform();
  m.SetLocalPosition({1, 0, 0});
  // A cache of the model's place: read the pose, then keep both stamps.
  auto read = [&] {
    m.position();
    return std::pair(m.changeStamp(), m.placeStamp());
  };
  auto before = read();
  s.SetTurnsOnTheSpot(true);
  auto flagged = read();
  EXPECT_NE(flagged.second, before.second) << "saying so is a change of place";

  s.SetRotation(eng::Quat::Euler(0, 30, 0));
  auto turned = read();
  EXPECT_NE(turned.first, flagged.first);
  EXPECT_EQ(turned.second, flagged.second) << "a turn keeps the place";

  // Turned and unread, then moved: the move still shows.
  s.SetRotation(eng::Quat::Euler(0, 60, 0));
  s.SetPosition({0, 1, 0});
  auto moved = read();
  EXPECT_NE(moved.second, turned.second) << "moved after an unread turn";

  s.SetRotation(eng::Quat::Euler(0, 90, 0));
  m.SetLocalScale({2, 2, 2});
  EXPECT_NE(read().second, moved.second) << "the model's own change";

  // Its own stamp moves with every turn, even one nobody has read.
  s.SetRotation(eng::Quat::Euler(0, 100, 0));
  // Reads the stamp without reading the pose, so the second turn meets a transform that is still
  // out of date and must change the stamp all the same.
  const uint64_t unread = s.changeStamp();
  s.SetRotation(eng::Quat::Euler(0, 110, 0));
  EXPECT_NE(s.changeStamp(), unread) << "a second unread turn";

  s.SetTurnsOnTheSpot(false);
  auto plain = read();
  // With the mark removed, a parent's turn counts as a change of place again.
  s.SetRotation(eng::Quat::Euler(0, 120, 0));
  EXPECT_NE(read().second, plain.second) << "not turning on the spot any more";
}
