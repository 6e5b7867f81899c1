/*
 * Makes the coloured mesh of one bone on request. BoneMesh turns the bone and the build into a key
 * of floats and looks it up; on a miss, Build appends that bone's primitives to a fresh mesh.
 * Shapes are laid out in the bone's own space with the joint at the origin: limbs hang down -y,
 * the trunk and head rise along +y, and the face looks along +z.
 */
#include "content/characters/character_shapes.h"

#include <bit>
#include <map>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

namespace content {
using namespace eng;

namespace {
Matrix4 At(Vector3 p) { return glm::translate(Matrix4(1.0f), p); }
Matrix4 AtScaled(Vector3 p, Vector3 s) { return glm::scale(At(p), s); }

// A limb segment hanging down from the joint, length long.
void Segment(Mesh& m, float radius, float length, Color c) {
  // The extra radius is shared by both ends, since the capsule is centred half way down, so
  // neighbouring segments overlap and a bent joint shows no gap.
  m.Append(*Mesh::Capsule(radius, length + radius, 12), At({0, -length / 2, 0}), c);
}

void Build(Mesh& m, Bone b, const CharacterBuild& build) {
  const BodyShape& s = build.shape;
  const CharacterLook& k = build.look;
  const float g = s.girth;
  switch (b) {
    case Bone::Hips:
      // The matrices apply right to left: the upright capsule is first turned to lie across the
      // body, then flattened front to back, then lifted.
      m.Append(*Mesh::Capsule(0.115f * g, 2 * s.hipWidth + 0.23f * g, 12),
               glm::rotate(AtScaled({0, 0.03f, 0}, {1, 1, 0.8f}), Mathf::PI / 2, Vector3{0, 0, 1}),
               k.bottom);
      if (k.skirt)
        m.Append(*Mesh::Cone(0.22f * g + s.hipWidth, 0.55f, 20), At({0, -0.32f, 0}), k.bottom);
      break;
    case Bone::Spine:
      m.Append(*Mesh::Capsule(0.125f * g, s.waist + 0.14f, 14),
               AtScaled({0, s.waist / 2, 0}, {1.1f, 1, 0.8f}), k.top);
      break;
    case Bone::Chest: {
      const float w = s.shoulderWidth;
      // The x scale divides the capsule's radius out again, so the half width is the shoulder
      // width whatever the girth; girth still sets the depth.
      m.Append(*Mesh::Capsule(0.14f * g, s.chest + 0.08f, 14),
               AtScaled({0, s.chest * 0.45f, 0}, {w / (0.14f * g), 1, 0.85f}), k.top);
      break;
    }
    case Bone::Neck:
      m.Append(*Mesh::Cylinder(0.05f * g, s.neck + 0.04f, 10), At({0, s.neck / 2, 0}), k.skin);
      break;
    case Bone::Head: {
      const float r = s.headRadius;
      m.Append(*Mesh::Sphere(r, 16), AtScaled({0, r, 0.005f}, {0.9f, 1.05f, 1}), k.skin);
      m.Append(*Mesh::Sphere(r * 0.97f, 14), AtScaled({0, r * 1.3f, -r * 0.1f}, {0.97f, 0.75f, 1}),
               k.hair);
      if (k.longHair)
        m.Append(*Mesh::Box({r * 1.8f, r * 2.4f, r * 0.6f}), At({0, r * 0.55f, -r * 0.72f}), k.hair);
      const Color eye{0.08f, 0.08f, 0.1f, 1};
      for (float x : {-0.38f * r, 0.38f * r})
        m.Append(*Mesh::Sphere(r * 0.13f, 8), At({x, r * 1.12f, r * 0.86f}), eye);
      m.Append(*Mesh::Box({r * 0.22f, r * 0.35f, r * 0.3f}), At({0, r * 0.9f, r * 0.95f}),
               k.skin * Color{0.92f, 0.85f, 0.82f, 1});
      break;
    }
    case Bone::UpperArmL: case Bone::UpperArmR:
      Segment(m, 0.052f * g, s.upperArm, k.top);
      break;
    case Bone::LowerArmL: case Bone::LowerArmR:
      Segment(m, 0.042f * g, s.forearm, k.skin);
      break;
    case Bone::HandL: case Bone::HandR:
      m.Append(*Mesh::Box({0.045f * g, s.hand * 1.1f, 0.085f * g}), At({0, -s.hand * 0.45f, 0.005f}),
               k.skin);
      break;
    case Bone::UpperLegL: case Bone::UpperLegR:
      Segment(m, 0.078f * g, s.thigh, k.skirt ? k.skin : k.bottom);
      break;
    case Bone::LowerLegL: case Bone::LowerLegR:
      Segment(m, 0.058f * g, s.shin, k.skirt ? k.skin : k.bottom);
      break;
    case Bone::FootL: case Bone::FootR:
      m.Append(*Mesh::Box({0.095f * g, s.ankle + 0.02f, s.footLength}),
               At({0, -s.ankle / 2 + 0.005f, s.footLength * 0.3f}), k.shoes);
      break;
    case Bone::Count:
      break;
  }
}

// Build's output may depend only on what is in this key: a new look field that changes a mesh must
// be added here, or different people would share one mesh. The bit_cast takes BodyShape as nothing
// but floats.
std::vector<float> Key(Bone b, const CharacterBuild& build) {
  std::vector<float> key{static_cast<float>(b)};
  const auto shape = std::bit_cast<std::array<float, sizeof(BodyShape) / sizeof(float)>>(build.shape);
  key.insert(key.end(), shape.begin(), shape.end());
  const CharacterLook& k = build.look;
  for (const Color& c : {k.skin, k.hair, k.top, k.bottom, k.shoes})
    key.insert(key.end(), {c.r, c.g, c.b, c.a});
  key.push_back(k.skirt ? 1.0f : 0.0f);
  key.push_back(k.longHair ? 1.0f : 0.0f);
  return key;
}
}  // namespace

std::shared_ptr<Mesh> BoneMesh(Bone b, const CharacterBuild& build) {
  // Weak pointers let a mesh die with its last user; the key stays, and the next request fills its
  // slot again.
  static std::map<std::vector<float>, std::weak_ptr<Mesh>> cache;
  auto& slot = cache[Key(b, build)];
  if (auto mesh = slot.lock()) return mesh;
  auto mesh = std::make_shared<Mesh>();
  Build(*mesh, b, build);
  slot = mesh;
  return mesh;
}

}  // namespace content
