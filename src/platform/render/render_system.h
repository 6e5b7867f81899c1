#pragma once
// The renderer. Each frame (step 9) it works out which renderers each camera
// sees, with or without a window; when a GL context is attached it also
// draws every camera and whatever overlays are registered (the UI).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/render/render_view.h"
#include "platform/render/shadow_batches.h"
#include "platform/render/visibility_grid.h"

namespace eng {

class Renderer;
class Camera;

struct RenderStats {
  int drawCalls = 0;
  long long triangles = 0;
  int visibleRenderers = 0;
};

class RenderSystem : public EngineSystem {
 public:
  RenderSystem();
  ~RenderSystem() override;

  // Called by the window once its GL 3.3 context is current; from then on
  // Render() draws. DetachContext frees the GPU objects while it is current.
  bool AttachContext();
  void DetachContext();
  bool hasContext() const;

  void Render() override;
  void SceneUnloaded() override;
  int Order() const override { return 100; }

  // Drawn after every camera, in order of registration, on the screen.
  using Overlay = std::function<void(int width, int height)>;
  int AddOverlay(Overlay overlay);
  void RemoveOverlay(int handle);

  // Counters of the last rendered frame.
  const RenderStats& stats() const { return stats_; }

  // Writes the last drawn frame (the back buffer) as PNG; false without a context.
  bool Screenshot(const std::string& path);
  // The same pixels, RGB rows from the top.
  bool ReadPixels(std::vector<unsigned char>& rgb, int& width, int& height);

  // Registry kept by Renderer::OnEnable/OnDisable.
  void Add(Renderer* r);
  void Remove(Renderer* r);
  const std::vector<Renderer*>& renderers() const { return renderers_; }

 private:
  void UpdateVisibility();
  // Whether r is newly seen this frame, marking it seen by v's camera.
  bool See(RenderView& v, Renderer* r);
  std::vector<Renderer*> renderers_;
  VisibilityGrid grid_;
  ShadowBatches shadowBatches_;  // made only when drawing
  std::vector<Camera*> cameras_;
  std::vector<RenderView> views_;  // one per camera in drawing order; kept to reuse their lists
  std::vector<std::pair<int, Overlay>> overlays_;
  int nextOverlay_ = 1;
  RenderStats stats_;
  struct Device;
  std::unique_ptr<Device> device_;
};

}  // namespace eng
