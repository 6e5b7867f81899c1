#include "platform/render/render_system.h"

#include <algorithm>
#include <span>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/frustum.h"
#include "platform/render/gl/device.h"
#include "platform/render/renderers.h"
#include "platform/render/screen.h"

namespace eng {

struct RenderSystem::Device : gl::Device {};

RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() { DetachContext(); }

bool RenderSystem::AttachContext() {
  auto d = std::make_unique<Device>();
  if (!d->Init()) return false;
  device_ = std::move(d);
  return true;
}

void RenderSystem::DetachContext() {
  if (device_) device_->Shutdown();
  device_.reset();
}

bool RenderSystem::hasContext() const { return device_ != nullptr; }

void RenderSystem::Add(Renderer* r) {
  if (r->registryIndex_ >= 0) return;
  r->registryIndex_ = int(renderers_.size());
  renderers_.push_back(r);
}

void RenderSystem::Remove(Renderer* r) {
  const int i = r->registryIndex_;
  if (i < 0) return;
  Renderer* last = renderers_.back();
  renderers_[size_t(i)] = last;
  last->registryIndex_ = i;
  renderers_.pop_back();
  r->registryIndex_ = -1;
}

int RenderSystem::AddOverlay(Overlay overlay) {
  overlays_.emplace_back(nextOverlay_, std::move(overlay));
  return nextOverlay_++;
}

void RenderSystem::RemoveOverlay(int handle) {
  std::erase_if(overlays_, [handle](const auto& o) { return o.first == handle; });
}

void RenderSystem::SceneUnloaded() {
  for (auto& view : views_) view.visible.clear();
}

void RenderSystem::UpdateVisibility() {
  // Cameras in drawing order: by depth, then by the order they were enabled.
  cameras_.clear();
  for (Camera* c : Camera::allCameras())
    if (c->isActiveAndEnabled()) cameras_.push_back(c);
  std::stable_sort(cameras_.begin(), cameras_.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  if (views_.size() < cameras_.size()) views_.resize(cameras_.size());

  for (size_t i = 0; i < cameras_.size(); ++i) {
    RenderView& v = views_[i];
    v.camera = cameras_[i];
    v.view = v.camera->viewMatrix();
    v.projection = v.camera->projectionMatrix();
    v.frustum = Frustum::FromMatrix(v.projection * v.view);
    v.position = v.camera->transform().position();
    v.visible.clear();
  }

  int visibleCount = 0;
  for (Renderer* r : renderers_) {
    r->visible_ = false;
    if (!r->gameObject().activeInHierarchy()) continue;
    Vector3 lo, hi;
    r->GetBounds(lo, hi);
    const int layer = r->gameObject().layer;
    for (size_t i = 0; i < cameras_.size(); ++i) {
      RenderView& v = views_[i];
      if (!(v.camera->cullingMask & (1 << layer))) continue;
      if (DistanceToBox(v.position, lo, hi) > v.camera->CullDistance(layer)) continue;
      if (!v.frustum.Intersects(lo, hi)) continue;
      r->visible_ = true;
      if (device_) v.visible.push_back(r);
    }
    visibleCount += r->visible_;
  }
  stats_.visibleRenderers = visibleCount;
}

void RenderSystem::Render() {
  UpdateVisibility();
  if (!device_) return;
  stats_.drawCalls = 0;
  stats_.triangles = 0;
  device_->DrawFrame(std::span<const RenderView>(views_.data(), cameras_.size()), renderers_, stats_);
  device_->BeginOverlay();
  for (auto& [handle, overlay] : overlays_) overlay(Screen::width, Screen::height);
}

bool RenderSystem::ReadPixels(std::vector<unsigned char>& rgb, int& width, int& height) {
  return device_ && device_->ReadPixels(rgb, width, height);
}

bool RenderSystem::Screenshot(const std::string& path) { return device_ && device_->Screenshot(path); }

}  // namespace eng
