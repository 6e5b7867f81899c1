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
  return {transform().changeStamp(), mesh.get(), mesh ? mesh->version() : 0};
}

void MeshRenderer::GetBounds(Vector3& lo, Vector3& hi) const {
  // A transform's stamp moves on its first change after a read; the pose is
  // read below whenever the key is taken, so a later change is always seen.
  if (KeptBounds(boundsKey(), lo, hi)) return;
  if (!mesh)
    lo = hi = transform().position();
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

}  // namespace eng
