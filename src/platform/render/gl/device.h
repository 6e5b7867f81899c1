#pragma once
// The OpenGL 3.3 side of the renderer: draws the views worked out by the
// render system into the current context. Internal to eng_render.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/render/render_view.h"

namespace eng {
struct RenderStats;
struct SkyColors;
class Renderer;
class ShadowBatches;
class VisibilityGrid;
}

namespace eng::gl {

class Device {
 public:
  Device();
  ~Device();
  bool Init();
  void Shutdown();
  // views in drawing order; the grid's cells (one batch each) and movers
  // are the shadow casters.
  void DrawFrame(std::span<const RenderView> views, const VisibilityGrid& grid, const ShadowBatches& batches,
                 RenderStats& stats);
  // Screen framebuffer, full viewport, no depth test, alpha blending.
  void BeginOverlay();
  bool ReadPixels(std::vector<unsigned char>& rgb, int& width, int& height);
  bool Screenshot(const std::string& path);

 private:
  struct State;
  void DrawShadowMap(const VisibilityGrid& grid, const ShadowBatches& batches);
  void DrawView(const RenderView& v, bool withShadows);
  void DrawSky(const Matrix4& viewProj, const SkyColors& sky);
  std::unique_ptr<State> s_;
};

// Bumped each time a context is made, so GPU objects made in an earlier one
// are rebuilt instead of used; 0 while there is no context.
extern uint32_t contextGeneration;

}  // namespace eng::gl
