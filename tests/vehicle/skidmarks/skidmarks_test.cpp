// The mark ring and its strip mesh, driven directly.
#include <gtest/gtest.h>

#include "platform/core/core_fixture.h"
#include "platform/render/mesh.h"
#include "vehicle/Skidmarks.h"

namespace {

using eng::Vector3;
using game::Skidmarks;

// Sections are added straight to the ring with AddSkidMark, and running a frame builds the strip
// mesh from them. Each call returns the section's number, which is passed to the next call as its
// predecessor; -1 starts a new mark. Numbers keep counting up while storage wraps, so section n
// lives in slot n % maxMarks. A section with a predecessor gives one quad, and the tests compare
// those quads with the stored sections.
class SkidmarksTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    marks = eng::GameObject::Create("Skidmarks")->AddComponent<Skidmarks>();
  }
  // Adds a straight chain of n sections 1 m apart along +z from z0.
  int Chain(int n, float intensity, float z0 = 0, int last = -1) {
    // Feeds each returned number back in as the predecessor; passing an earlier last continues
    // that mark.
    for (int i = 0; i < n; ++i) last = marks->AddSkidMark({0, 0, z0 + float(i)}, {0, 1, 0}, intensity, last);
    return last;
  }
  // A quad is two triangles, six indices.
  size_t Quads() const { return marks->mesh().triangles.size() / 6; }
  Skidmarks* marks = nullptr;
};

TEST_F(SkidmarksTest, AddSkidMarkLimitsIntensityRefusesNegativeAndNumbersConsecutively) {
  // 1.2 is stored as 1, and the refused -0.1 uses up no number, so the next section gets 1. Zero
  // is accepted.
  const struct { float intensity; int expected; float stored; } cases[] = {
      {1.2f, 0, 1.0f}, {-0.1f, -1, 0}, {0.3f, 1, 0.3f}, {0.0f, 2, 0.0f}};
  for (const auto& c : cases) {
    EXPECT_EQ(marks->AddSkidMark({1, 0, 2}, {0, 1, 0}, c.intensity, -1), c.expected) << c.intensity;
    if (c.expected >= 0) EXPECT_FLOAT_EQ(marks->skidmarks[size_t(c.expected)].intensity, c.stored);
  }
  EXPECT_EQ(marks->numMarks, 3);
  EXPECT_TRUE(marks->updated);
}

// A lone section has no direction of travel, so its sides stay open until the second one arrives
// and lends it its own edges and tangent.
TEST_F(SkidmarksTest, FirstSectionTakesTheSecondsSideAndEdgesAndOneSegmentFillsTheSixArrays) {
  const int a = marks->AddSkidMark({0, 0, 0}, {0, 1, 0}, 0.2f, -1);
  const int b = marks->AddSkidMark({0, 0, 1}, {0, 1, 0}, 0.6f, a);
  const game::markSection& first = marks->skidmarks[size_t(a)];
  const game::markSection& second = marks->skidmarks[size_t(b)];
  // Moving along +z with the normal up, cross(forward, up) points to -x.
  const float h = 0.275f / 2;
  // Lifted 2 cm along the normal from the point passed in.
  EXPECT_EQ(second.pos, (Vector3{0, 0.02f, 1}));
  EXPECT_EQ(second.posl, (Vector3{-h, 0.02f, 1}));
  EXPECT_EQ(second.posr, (Vector3{h, 0.02f, 1}));
  EXPECT_EQ(second.tangent, (eng::Vector4{-1, 0, 0, 1}));
  EXPECT_EQ(first.tangent, second.tangent);
  EXPECT_EQ(first.posl, second.posl);
  EXPECT_EQ(first.posr, second.posr);
  EXPECT_EQ(first.lastIndex, -1);
  EXPECT_EQ(second.lastIndex, a);

  engine->RunFrames(1);
  const eng::Mesh& m = marks->mesh();
  // Left and right of the older section, then of the newer; the triangle indices below rely on
  // this order.
  EXPECT_EQ(m.vertices, (std::vector<Vector3>{first.posl, first.posr, second.posl, second.posr}));
  EXPECT_EQ(m.normals, (std::vector<Vector3>(4, Vector3{0, 1, 0})));
  EXPECT_EQ(m.tangents, (std::vector<eng::Vector4>(4, second.tangent)));
  ASSERT_EQ(m.colors.size(), 4u);
  // Each end keeps its own intensity as alpha, so the mark fades along the quad; the colour itself
  // is black.
  const float alphas[] = {0.2f, 0.2f, 0.6f, 0.6f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(m.colors[size_t(i)].r + m.colors[size_t(i)].g + m.colors[size_t(i)].b, 0.0f);
    EXPECT_FLOAT_EQ(m.colors[size_t(i)].a, alphas[i]);
  }
  EXPECT_EQ(m.uv, (std::vector<eng::Vector2>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
  EXPECT_EQ(m.triangles, (std::vector<uint32_t>{0, 2, 1, 2, 3, 1}));
}

TEST_F(SkidmarksTest, AMarkOfFiveSectionsGivesFourQuadsWithItsIntensityAtEveryVertex) {
  const struct { float slip; float alpha; } cases[] = {{0.5f, 0.25f}, {2.4f, 1.0f}};
  for (const auto& c : cases) {
    // Restarts the numbering, so the second case also fills sections 0 to 4.
    marks->numMarks = 0;
    // Slip 2.4 gives 1.2, which is limited to alpha 1.
    const int last = Chain(5, c.slip * 0.5f);
    EXPECT_EQ(last, 4);
    engine->RunFrames(1);
    EXPECT_EQ(Quads(), 4u) << c.slip;
    const eng::Mesh& m = marks->mesh();
    for (const auto& col : m.colors) EXPECT_FLOAT_EQ(col.a, c.alpha) << c.slip;
    EXPECT_EQ(m.vertices[0], m.vertices[2]) << "the first quad has no length";
  }
}

TEST_F(SkidmarksTest, TheRingOverwritesItsOldestSectionsAndDropsQuadsWhosePredecessorWent) {
  // One mark running on and on: a section is drawn while its predecessor's number is
  // above numMarks - maxMarks, so once the ring is full 1022 quads stay.
  const struct { int total; size_t quads; } stages[] = {
      {1, 0}, {2, 1}, {1023, 1022}, {1024, 1022}, {1025, 1022}, {1100, 1022}};
  int last = -1, added = 0;
  for (const auto& s : stages) {
    // z0 equals the count so far, so a section's z is also its number, which the slot check below
    // uses.
    last = Chain(s.total - added, 0.5f, float(added), last);
    added = s.total;
    engine->RunFrames(1);
    EXPECT_EQ(Quads(), s.quads) << "after " << s.total;
  }
  EXPECT_EQ(marks->skidmarks[0].pos.z, 1024.0f) << "section 1024 lives in slot 0";
  EXPECT_EQ(marks->skidmarks[0].lastIndex, 1023);
}

TEST_F(SkidmarksTest, TheMeshChangesOnlyOnFramesAfterAdditionsAtMostOnceAFrame) {
  // Lets any first-frame mesh work happen before the baseline is read.
  engine->RunFrames(1);
  const uint64_t start = marks->mesh().version();
  engine->RunFrames(3);
  EXPECT_EQ(marks->mesh().version(), start);
  Chain(10, 0.5f);
  engine->RunFrames(1);
  // Ten additions within one frame cost a single rebuild.
  EXPECT_EQ(marks->mesh().version(), start + 1);
  EXPECT_FALSE(marks->updated);
  engine->RunFrames(2);
  EXPECT_EQ(marks->mesh().version(), start + 1);
}

// Vertices are the sections' positions as they were passed in, so an object standing off the
// origin would draw the marks displaced.
TEST_F(SkidmarksTest, TheObjectMovesToTheOriginOnItsFirstFrame) {
  marks->transform().SetPosition({5, 1, -3});
  engine->RunFrames(1);
  EXPECT_EQ(marks->transform().position(), (Vector3{0, 0, 0}));
}

}  // namespace
