/*
 * Tracks the registered renderers, works out once a frame which of them each active camera sees,
 * and hands the result to the GL device if one is attached. Render runs UpdateVisibility first,
 * which fills views_ in drawing order and tests grid cells before their members; the device then
 * draws from those views, the grid and the refreshed shadow batches, and the overlays come last.
 * Each renderer stores its own index in renderers_, which Add and Remove must keep in step with
 * the vector.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <bit>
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
  grid_.Add(r);
}

void RenderSystem::Remove(Renderer* r) {
  const int i = r->registryIndex_;
  if (i < 0) return;
  // The last renderer moves into the freed slot, so nothing is shifted but the order changes:
  // taking index 1 out of four puts the one from index 3 there. When r is itself the last, its
  // index must become -1 after the move, or it would still look registered.
  Renderer* last = renderers_.back();
  renderers_[size_t(i)] = last;
  last->registryIndex_ = i;
  renderers_.pop_back();
  r->registryIndex_ = -1;
  grid_.Remove(r);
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

namespace {

// The farthest any of the layers is drawn by the camera.
float FarthestCull(const Camera& camera, uint32_t layers) {
  float d = 0;
  // rest & (rest - 1) drops the lowest set bit, so layers 0b1010 visit 1 and then 3.
  for (uint32_t rest = layers; rest; rest &= rest - 1) d = std::max(d, camera.CullDistance(std::countr_zero(rest)));
  return d;
}

bool Sees(const RenderView& v, const Vector3& lo, const Vector3& hi, float cullDistance) {
  return DistanceToBox(v.position, lo, hi) <= cullDistance && v.frustum.Intersects(lo, hi);
}

}  // namespace

bool RenderSystem::See(RenderView& v, Renderer* r) {
  const int layer = r->gameObject().layer;
  if (!(v.camera->cullingMask & (1 << layer)) || !r->gameObject().activeInHierarchy()) return false;
  // The grid's refresh has just taken this frame's bounds.
  if (!Sees(v, r->gridMin_, r->gridMax_, v.camera->CullDistance(layer))) return false;
  if (device_) v.visible.push_back(r);
  // A renderer seen by two cameras goes into both visible lists but is counted once.
  const bool fresh = !r->visible_;
  r->visible_ = true;
  return fresh;
}

void RenderSystem::UpdateVisibility() {
  // Cameras in drawing order: by depth, then by the order they were enabled
  // (an insertion sort: a handful of cameras, and no buffer to allocate).
  cameras_.clear();
  for (Camera* c : Camera::allCameras()) {
    if (!c->isActiveAndEnabled()) continue;
    cameras_.push_back(c);
    for (size_t i = cameras_.size() - 1; i > 0 && cameras_[i - 1]->depth > c->depth; --i)
      std::swap(cameras_[i - 1], cameras_[i]);
  }
  // views_ only grows, so with fewer cameras than before its tail is stale; Render passes just the
  // first cameras_.size() entries.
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

  for (Renderer* r : renderers_) r->visible_ = false;
  grid_.Refresh(renderers_);
  int visibleCount = 0;
  for (size_t i = 0; i < cameras_.size(); ++i) {
    RenderView& v = views_[i];
    for (const VisibilityGrid::Cell& cell : grid_.cells()) {
      if (cell.members.empty() || !(cell.layers & uint32_t(v.camera->cullingMask))) continue;
      // A cell is tested with the longest distance of its layers, so no member is dropped too
      // soon; See then applies the member's own layer.
      if (!Sees(v, cell.boundsMin, cell.boundsMax, FarthestCull(*v.camera, cell.layers))) continue;
      for (Renderer* r : cell.members) visibleCount += See(v, r);
    }
    for (Renderer* r : grid_.movers()) visibleCount += See(v, r);
  }
  stats_.visibleRenderers = visibleCount;
}

void RenderSystem::Render() {
  UpdateVisibility();
  if (!device_) return;
  // Reset field by field, since visibleRenderers was just set by UpdateVisibility.
  stats_.drawCalls = 0;
  stats_.triangles = 0;
  shadowBatches_.Refresh(grid_);
  device_->DrawFrame(std::span<const RenderView>(views_.data(), cameras_.size()), grid_, shadowBatches_, stats_);
  device_->BeginOverlay();
  for (auto& [handle, overlay] : overlays_) overlay(Screen::width, Screen::height);
}

bool RenderSystem::ReadPixels(std::vector<unsigned char>& rgb, int& width, int& height) {
  return device_ && device_->ReadPixels(rgb, width, height);
}

bool RenderSystem::Screenshot(const std::string& path) { return device_ && device_->Screenshot(path); }

}  // namespace eng
