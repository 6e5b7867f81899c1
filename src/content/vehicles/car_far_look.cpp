#include "content/vehicles/car_far_look.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderers.h"

namespace content {

std::shared_ptr<eng::Mesh> CarFarLook::Merged(const std::vector<eng::Ref<eng::MeshRenderer>>& parts) {
  auto out = std::make_shared<eng::Mesh>();
  eng::Mesh& m = *out;
  for (size_t p = 0; p < parts.size(); ++p) {
    const eng::Mesh& src = *parts[p]->mesh;
    const auto base = uint32_t(m.vertices.size());
    const size_t n = src.vertices.size();
    m.vertices.insert(m.vertices.end(), src.vertices.begin(), src.vertices.end());
    m.normals.resize(base, {0, 1, 0});
    m.normals.insert(m.normals.end(), src.normals.begin(), src.normals.end());
    m.colors.resize(base, {});
    m.colors.insert(m.colors.end(), src.colors.begin(), src.colors.end());
    m.uv.resize(base, {0, 0});
    m.uv.insert(m.uv.end(), src.uv.begin(), src.uv.end());
    m.boneIndices.resize(base, {0, 0, 0, 0});
    m.boneIndices.insert(m.boneIndices.end(), src.boneIndices.begin(), src.boneIndices.end());
    m.boneWeights.resize(base, {1, 0, 0, 0});
    m.boneWeights.insert(m.boneWeights.end(), src.boneWeights.begin(), src.boneWeights.end());
    m.layers.resize(base + n, float(p));
    for (uint32_t t : src.triangles) m.triangles.push_back(base + t);
  }
  // Parts without some of the arrays leave them short: fill them up.
  const size_t n = m.vertices.size();
  m.normals.resize(n, {0, 1, 0});
  m.colors.resize(n, {});
  m.uv.resize(n, {0, 0});
  m.boneIndices.resize(n, {0, 0, 0, 0});
  m.boneWeights.resize(n, {1, 0, 0, 0});
  m.MarkChanged();
  return out;
}

void CarFarLook::LateUpdate() {
  const eng::Camera* cam = eng::Camera::main();
  if (!cam || !farMaterial_ || !parts[0] || !farMesh) return;
  const float d2 = eng::Vec3::SqrMagnitude(cam->transform().position() - transform().position());
  if (!far_ && d2 > kFar * kFar) Show(true);
  else if (far_ && d2 < kNear * kNear) Show(false);
}

void CarFarLook::Start() {
  if (parts.empty() || !parts[0]) return;
  // Each part's own material now, not when its paint is picked or its lamp
  // first lights, so the far look's layers are the very materials that
  // change; glass opaque, as dark as it looks over the cabin.
  farMaterial_ = eng::Material::Make(eng::Color::White());
  for (auto& part : parts) {
    if (!part || !part->material) {
      farMaterial_->layers.push_back(eng::Material::Make(eng::Color::White()));
      continue;
    }
    eng::Material& m = part->materialInstance();
    if (!m.transparent) {
      farMaterial_->layers.push_back(part->material);
      continue;
    }
    auto opaque = std::make_shared<eng::Material>(m);
    opaque->transparent = false;
    opaque->color = {m.color.r * m.color.a, m.color.g * m.color.a, m.color.b * m.color.a, 1};
    farMaterial_->layers.push_back(opaque);
  }
  hidden_.reserve(16);
}

void CarFarLook::Hide(eng::Transform& t, const eng::MeshRenderer& body) {
  // They stay where they are with nothing to draw: turned off and on again,
  // each would join the renderers anew.
  static const auto nothing = std::make_shared<eng::Mesh>();
  if (auto* r = t.gameObject().GetComponent<eng::MeshRenderer>(); r && r != &body && r->mesh) {
    hidden_.emplace_back(r, std::move(r->mesh));
    r->mesh = nothing;
  }
  for (eng::Transform* child : t.children()) Hide(*child, body);
}

void CarFarLook::Show(bool far) {
  far_ = far;
  eng::MeshRenderer& body = *parts[0];
  if (far) {
    nearMesh_ = body.mesh;
    nearMaterial_ = body.material;
    body.mesh = farMesh;
    body.material = farMaterial_;
    hidden_.clear();
    Hide(transform(), body);  // the other parts and the driver
  } else {
    body.mesh = nearMesh_;
    body.material = nearMaterial_;
    for (auto& [r, mesh] : hidden_)
      if (r) r->mesh = std::move(mesh);
    hidden_.clear();
  }
}

}  // namespace content
