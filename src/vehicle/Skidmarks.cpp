/*
 * Stores skid mark points as numbered sections in a fixed ring and turns linked pairs of them into
 * quads. AddSkidMark writes a section and sets a flag; LateUpdate sees the flag and rebuilds the
 * whole mesh once, however many sections the frame brought. Sections refer to each other by
 * number, not by slot, so RebuildMesh can tell when a predecessor has been overwritten. Awake must
 * run before sections are added, because it sizes the ring.
 */
#include "vehicle/Skidmarks.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/renderers.h"
#include "vehicle/WheelSkidmarks.h"

namespace game {

using eng::Vector3;

std::vector<Skidmarks*>& Skidmarks::Live() {
  static std::vector<Skidmarks*> live;  // in the order they woke
  return live;
}

Skidmarks* Skidmarks::First() {
  for (Skidmarks* s : Live())
    if (s->gameObject().activeInHierarchy()) return s;
  return nullptr;
}

// First walks the raw pointers in this list, so a destroyed object has to leave it.
void Skidmarks::OnDestroy() { std::erase(Live(), this); }

void Skidmarks::Awake() {
  Live().push_back(this);
  // Slot takes numbers modulo maxMarks, so maxMarks must be above zero and stay unchanged from
  // here on.
  skidmarks.assign(size_t(maxMarks), markSection{});
  auto* holder = GetComponent<eng::MeshRenderer>();
  if (holder && !holder->mesh) holder->mesh = std::make_shared<eng::Mesh>();
  mesh_ = holder ? holder->mesh : std::make_shared<eng::Mesh>();
  // Room for a full ring of marks, so that rebuilding while driving never allocates.
  const size_t corners = size_t(maxMarks) * 4;
  mesh_->vertices.reserve(corners);
  mesh_->normals.reserve(corners);
  mesh_->tangents.reserve(corners);
  mesh_->colors.reserve(corners);
  mesh_->uv.reserve(corners);
  mesh_->triangles.reserve(size_t(maxMarks) * 6);
}

void Skidmarks::Start() {
  // The mesh is built in world coordinates.
  if (transform().position() != Vector3{0, 0, 0}) transform().SetPosition({0, 0, 0});
}

int Skidmarks::AddSkidMark(const Vector3& pos, const Vector3& normal, float intensity, int lastIndex) {
  intensity = std::min(intensity, 1.0f);
  // A caller that passes this -1 back as lastIndex starts a new mark. Zero intensity still adds a
  // section.
  if (intensity < 0) return -1;
  markSection& curr = Slot(numMarks);
  curr.pos = pos + normal * groundOffset;
  curr.normal = normal;
  curr.intensity = intensity;
  curr.lastIndex = lastIndex;
  // A first section has no direction yet, so its edges wait for the second one; until then no quad
  // uses them.
  if (lastIndex != -1) {
    markSection& last = Slot(lastIndex);
    const Vector3 side = eng::Vec3::Normalized(eng::Vec3::Cross(curr.pos - last.pos, normal));
    const Vector3 half = side * (markWidth * 0.5f);
    curr.posl = curr.pos + half;
    curr.posr = curr.pos - half;
    curr.tangent = eng::Vector4(side, 1);
    if (last.lastIndex == -1) {
      // The first section of a mark takes the second's direction: the first quad has no length.
      last.tangent = curr.tangent;
      last.posl = curr.posl;
      last.posr = curr.posr;
    }
  }
  updated = true;
  return numMarks++;
}

void Skidmarks::LateUpdate() {
  // Left until now because VehicleControl creates its colliders in Awake, and a search made in
  // this Awake could miss them.
  if (!skidmake) EquipWheels();
  if (!updated) return;
  updated = false;
  RebuildMesh();
}

// Only the wheel colliders present now get marks; the search is not repeated.
void Skidmarks::EquipWheels() {
  for (eng::WheelCollider* wheel : eng::FindObjectsOfType<eng::WheelCollider>())
    wheel->gameObject().AddComponent<WheelSkidmarks>();
  skidmake = true;
}

void Skidmarks::RebuildMesh() {
  const int live = std::min(numMarks, maxMarks);
  // With 1030 sections added and 1024 slots this is 6, so a section whose predecessor is 6 or
  // lower gets no quad. Before the ring fills it is negative and cuts nothing.
  const int oldest = numMarks - maxMarks;  // predecessors numbered above this are still in the ring
  auto linked = [oldest](const markSection& s) { return s.lastIndex != -1 && s.lastIndex > oldest; };
  size_t segments = 0;
  for (int i = 0; i < live; ++i) segments += linked(skidmarks[size_t(i)]);

  eng::Mesh& m = *mesh_;
  m.vertices.resize(segments * 4);
  m.normals.resize(segments * 4);
  m.tangents.resize(segments * 4);
  m.colors.resize(segments * 4);
  m.uv.resize(segments * 4);
  m.triangles.resize(segments * 6);
  size_t k = 0;
  for (int i = 0; i < live; ++i) {
    const markSection& curr = skidmarks[size_t(i)];
    if (!linked(curr)) continue;
    const markSection& last = Slot(curr.lastIndex);
    const size_t v = k * 4;
    const uint32_t b = uint32_t(v);
    m.vertices[v] = last.posl;
    m.vertices[v + 1] = last.posr;
    m.vertices[v + 2] = curr.posl;
    m.vertices[v + 3] = curr.posr;
    m.normals[v] = m.normals[v + 1] = last.normal;
    m.normals[v + 2] = m.normals[v + 3] = curr.normal;
    m.tangents[v] = m.tangents[v + 1] = last.tangent;
    m.tangents[v + 2] = m.tangents[v + 3] = curr.tangent;
    m.colors[v] = m.colors[v + 1] = eng::Color{0, 0, 0, last.intensity};
    m.colors[v + 2] = m.colors[v + 3] = eng::Color{0, 0, 0, curr.intensity};
    m.uv[v] = {0, 0};
    m.uv[v + 1] = {1, 0};
    m.uv[v + 2] = {0, 1};
    m.uv[v + 3] = {1, 1};
    uint32_t* t = &m.triangles[k * 6];
    // The two triangles share the edge between corners 1 and 2; quad 1 yields 4, 6, 5 and 6, 7, 5.
    t[0] = b;
    t[1] = b + 2;
    t[2] = b + 1;
    t[3] = b + 2;
    t[4] = b + 3;
    t[5] = b + 1;
    ++k;
  }
  m.MarkChanged();
}

}  // namespace game
