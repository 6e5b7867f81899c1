// The procedural primitives. Every one has unit normals, uvs and outward
// facing triangles.
#include <cmath>

#include "platform/render/mesh.h"

namespace eng {
namespace {

// Pushes to all three arrays together, so they stay the same length and the returned index is
// valid in each.
uint32_t AddVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
  m.vertices.push_back(p);
  m.normals.push_back(n);
  m.uv.push_back(uv);
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

// a, b, c, d in order around the quad with cross(b - a, c - a) outward.
void AddQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  // Splits the quad along its a-c diagonal; both halves keep the same winding.
  m.triangles.insert(m.triangles.end(), {a, b, c, a, c, d});
}

// A surface of revolution around Y from a profile of (radius, y, normal) rows.
struct ProfilePoint {
  float radius, y;
  Vector2 normal;  // (outward, up)
};

// Builds a grid of profile rows by segments + 1 columns. The last column repeats the first one's
// positions with u = 1, so a texture closes at the seam instead of running backwards. The profile
// needs at least two rows, since v divides by their number less one, and must run upward for an
// outer wall to face out.
void Revolve(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
  const uint32_t base = static_cast<uint32_t>(m.vertices.size());
  const uint32_t cols = static_cast<uint32_t>(segments + 1);
  for (size_t row = 0; row < profile.size(); ++row) {
    const auto& p = profile[row];
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * Mathf::PI * s / segments;
      // Angle 0 points along +Z and grows towards +X; the winding below and in Cap depends on this
      // direction.
      float cx = std::sin(a), cz = std::cos(a);
      Vector3 n = Vec3::Normalized({cx * p.normal.x, p.normal.y, cz * p.normal.x});
      AddVertex(m, {cx * p.radius, p.y, cz * p.radius}, n,
                {float(s) / segments, float(row) / float(profile.size() - 1)});
    }
  }
  for (uint32_t row = 0; row + 1 < profile.size(); ++row)
    for (uint32_t s = 0; s < uint32_t(segments); ++s) {
      // With 24 segments a row has 25 vertices, so row 1, s = 3 gives a, b, c, d = base + 28, 29,
      // 54, 53.
      uint32_t a = base + row * cols + s, b = a + 1, c = a + cols + 1, d = a + cols;
      AddQuad(m, a, b, c, d);
    }
}

// The rim gets its own vertices instead of sharing the wall's, so the flat normal makes a hard
// edge. The uvs map the disc onto a circle filling the unit square.
void Cap(Mesh& m, float radius, float y, bool up, int segments) {
  Vector3 n{0, up ? 1.0f : -1.0f, 0};
  uint32_t centre = AddVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
  uint32_t first = static_cast<uint32_t>(m.vertices.size());
  for (int s = 0; s <= segments; ++s) {
    float a = 2 * Mathf::PI * s / segments;
    AddVertex(m, {std::sin(a) * radius, y, std::cos(a) * radius}, n,
              {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
  }
  for (uint32_t s = 0; s < uint32_t(segments); ++s) {
    // Going round from +Z to +X faces up, so the lower cap swaps its rim vertices.
    if (up) m.triangles.insert(m.triangles.end(), {centre, first + s, first + s + 1});
    else m.triangles.insert(m.triangles.end(), {centre, first + s + 1, first + s});
  }
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Box(const Vector3& size) {
  auto m = std::make_shared<Mesh>();
  const Vector3 h = size * 0.5f;
  // Each face: normal, and two in-plane axes u, v with u x v = normal.
  const Vector3 faces[6][3] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& f : faces) {
    const Vector3 n = f[0], u = f[1], v = f[2];
    // Multiplied per component, so just the face's own axis remains: for -X this is (-h.x, 0, 0).
    const Vector3 c = n * h;
    const Vector3 du = u * h, dv = v * h;
    // uv in metres of the face so textures keep their scale on long boxes.
    const float su = glm::length(u * size), sv = glm::length(v * size);
    // Each face has four vertices of its own, 24 in all, because a corner needs a different normal
    // for each of its three faces.
    uint32_t a = AddVertex(*m, c - du - dv, n, {0, 0});
    uint32_t b = AddVertex(*m, c + du - dv, n, {su, 0});
    uint32_t cc = AddVertex(*m, c + du + dv, n, {su, sv});
    uint32_t d = AddVertex(*m, c - du + dv, n, {0, sv});
    AddQuad(*m, a, b, cc, d);
  }
  return m;
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>();
  const float h = height * 0.5f;
  Revolve(*m, {{radius, -h, {1, 0}}, {radius, h, {1, 0}}}, segments);
  Cap(*m, radius, h, true, segments);
  Cap(*m, radius, -h, false, segments);
  return m;
}

std::shared_ptr<Mesh> Mesh::Lathe(const std::vector<Vector2>& profile, int segments) {
  auto m = std::make_shared<Mesh>();
  // Each stretch is revolved separately, so neighbours duplicate their common ring and keep a
  // crease between them; v also restarts at 0 on each stretch.
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    const Vector2 a = profile[i], b = profile[i + 1], d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Repeated points have no direction and would divide by zero below.
    if (length <= 0) continue;
    // The direction turned to its right: going up, (0, 1), gives (1, 0), away from the axis; going
    // inward, (-1, 0), gives (0, 1), up.
    const Vector2 n{d.y / length, -d.x / length};
    Revolve(*m, {{a.x, a.y, n}, {b.x, b.y, n}}, segments);
  }
  return m;
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>();
  // Half the length of the straight part: height 2 and radius 0.5 give 0.5, with the poles at -1
  // and 1. A height below twice the radius gives a plain sphere of that radius.
  const float body = std::max(0.0f, height * 0.5f - radius);
  const int rings = std::max(2, segments / 4);
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= rings; ++i) {  // bottom hemisphere, pole upward
    float a = -Mathf::PI / 2 + (Mathf::PI / 2) * i / rings;
    profile.push_back({radius * std::cos(a), -body + radius * std::sin(a), {std::cos(a), std::sin(a)}});
  }
  // The equator appears in both halves, at -body and at +body; the band between these two rows is
  // the straight wall.
  for (int i = 0; i <= rings; ++i) {  // top hemisphere
    float a = (Mathf::PI / 2) * i / rings;
    profile.push_back({radius * std::cos(a), body + radius * std::sin(a), {std::cos(a), std::sin(a)}});
  }
  Revolve(*m, profile, segments);
  return m;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments) {
  auto m = std::make_shared<Mesh>();
  // Half as many rings as segments, since pole to pole is half a turn: 16 segments give 8 rings
  // and 9 rows.
  const int rings = std::max(2, segments / 2);
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= rings; ++i) {
    float a = -Mathf::PI / 2 + Mathf::PI * i / rings;
    profile.push_back({radius * std::cos(a), radius * std::sin(a), {std::cos(a), std::sin(a)}});
  }
  Revolve(*m, profile, segments);
  return m;
}

std::shared_ptr<Mesh> Mesh::Plane(float sizeX, float sizeZ) {
  auto m = std::make_shared<Mesh>();
  const float x = sizeX * 0.5f, z = sizeZ * 0.5f;
  const Vector3 n{0, 1, 0};
  // The corners go along Z first, then X, which makes the cross product point to +Y.
  uint32_t a = AddVertex(*m, {-x, 0, -z}, n, {0, 0});
  uint32_t b = AddVertex(*m, {-x, 0, z}, n, {0, sizeZ});
  uint32_t c = AddVertex(*m, {x, 0, z}, n, {sizeX, sizeZ});
  uint32_t d = AddVertex(*m, {x, 0, -z}, n, {sizeX, 0});
  AddQuad(*m, a, b, c, d);
  return m;
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>();
  const float slant = std::sqrt(radius * radius + height * height);
  // Perpendicular to the slope: radius 3 and height 4 give a slant of 5 and the normal (0.8, 0.6).
  const Vector2 n{height / slant, radius / slant};
  // The tip is a whole row of vertices at one point, so each column keeps its own normal there.
  Revolve(*m, {{radius, 0, n}, {0, height, n}}, segments);
  Cap(*m, radius, 0, false, segments);
  return m;
}

}  // namespace eng
