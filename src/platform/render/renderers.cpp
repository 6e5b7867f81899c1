#include "platform/render/renderers.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/render/render_system.h"

namespace eng {
namespace {
uint64_t nextRendererId = 1;
uint64_t nextUnsharedKey = 1;
}

Renderer::Renderer() : id_(nextRendererId++) {}

Renderer::~Renderer() {
  if (registryIndex_ >= 0 && Engine::Exists())
    if (auto* rs = Engine::Get().FindSystem<RenderSystem>()) rs->Remove(this);
}

void Renderer::OnEnable() { Engine::Get().System<RenderSystem>().Add(this); }

void Renderer::OnDisable() {
  visible_ = false;
  if (auto* rs = Engine::Get().FindSystem<RenderSystem>()) rs->Remove(this);
}

Renderer::BoundsKey Renderer::boundsKey() const { return {0, this, nextUnsharedKey++}; }

Vector3 Renderer::boundsMin() const {
  Vector3 lo, hi;
  GetBounds(lo, hi);
  return lo;
}
Vector3 Renderer::boundsMax() const {
  Vector3 lo, hi;
  GetBounds(lo, hi);
  return hi;
}

Material& MeshRenderer::materialInstance() {
  if (!instanced_) {
    material = material ? material->Clone() : std::make_shared<Material>();
    instanced_ = true;
  }
  return *material;
}

Renderer::BoundsKey MeshRenderer::boundsKey() const {
  return {transform().placeStamp(), mesh.get(), mesh ? mesh->version() : 0};
}

void MeshRenderer::GetBounds(Vector3& lo, Vector3& hi) const {
  // A transform's stamp moves on its first change after a read; the pose is
  // read below whenever the key is taken, so a later change is always seen.
  if (KeptBounds(boundsKey(), lo, hi)) return;
  const Transform* pivot = &transform();
  while (pivot && !pivot->turnsOnTheSpot()) pivot = pivot->parent();
  if (!mesh)
    lo = hi = transform().position();
  else if (pivot)  // one box for the whole turn, kept while it turns
    SpinBox(transform().localToWorldMatrix(), mesh->boundsMin(), mesh->boundsMax(), pivot->position(), pivot->up(), lo, hi);
  else
    TransformBox(transform().localToWorldMatrix(), mesh->boundsMin(), mesh->boundsMax(), lo, hi);
  Keep(lo, hi);
}

bool MeshRenderer::KeptBounds(const BoundsKey& key, Vector3& lo, Vector3& hi) const {
  if (key == cachedKey_) {
    lo = cachedMin_;
    hi = cachedMax_;
    return true;
  }
  cachedKey_ = key;
  return false;
}

void MeshRenderer::Keep(const Vector3& lo, const Vector3& hi) const {
  cachedMin_ = lo;
  cachedMax_ = hi;
}

void TransformBox(const Matrix4& m, const Vector3& localLo, const Vector3& localHi, Vector3& lo, Vector3& hi) {
  // Centre and extents form: the box's axes through the matrix, made absolute.
  const Vector3 centre = Vector3(m * Vector4((localLo + localHi) * 0.5f, 1));
  const Vector3 half = (localHi - localLo) * 0.5f;
  const glm::mat3 a = glm::mat3(m);
  const Vector3 extent = glm::abs(a[0]) * half.x + glm::abs(a[1]) * half.y + glm::abs(a[2]) * half.z;
  lo = centre - extent;
  hi = centre + extent;
}

void SpinBox(const Matrix4& m, const Vector3& localLo, const Vector3& localHi, const Vector3& at, const Vector3& axis,
             Vector3& lo, Vector3& hi) {
  // Each corner of the placed box runs round a circle about the axis; a
  // circle of radius r across the unit axis a reaches r * sqrt(1 - a.i^2)
  // along world axis i from its centre.
  const Vector3 across = glm::sqrt(glm::max(Vector3(0), Vector3(1) - axis * axis));
  lo = Vector3(Mathf::Infinity);
  hi = Vector3(-Mathf::Infinity);
  for (int i = 0; i < 8; ++i) {
    const Vector3 local(i & 1 ? localHi.x : localLo.x, i & 2 ? localHi.y : localLo.y, i & 4 ? localHi.z : localLo.z);
    const Vector3 corner = Vector3(m * Vector4(local, 1));
    const Vector3 centre = at + axis * glm::dot(corner - at, axis);
    const Vector3 reach = across * glm::length(corner - centre);
    lo = glm::min(lo, centre - reach);
    hi = glm::max(hi, centre + reach);
  }
}

}  // namespace eng
