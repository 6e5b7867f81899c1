#pragma once
// Cameras: perspective or orthographic views, drawn in increasing depth to
// the screen or to a render texture.
#include <array>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math/math.h"
#include "platform/render/color.h"
#include "platform/render/render_texture.h"

namespace eng {

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
};

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f, farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in metres
  Color backgroundColor{0.5f, 0.7f, 0.9f, 1};
  bool clearColor = true;      // false: only the depth is cleared (overlay cameras)
  int depth = 0;
  int cullingMask = ~0;
  std::array<float, 32> layerCullDistances{};  // per layer, 0 = far plane
  std::shared_ptr<RenderTexture> targetTexture;

  // The first enabled camera whose object is tagged "MainCamera".
  static Camera* main();
  // Every enabled camera, in the order they were enabled.
  static const std::vector<Camera*>& allCameras();

  // Target size in pixels: the render texture's, else the screen's.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Matrix4 viewMatrix() const;
  Matrix4 projectionMatrix() const;

  // x, y in pixels from the bottom left, z the distance in front of the camera.
  Vector3 WorldToScreenPoint(const Vector3& p) const;
  Vector3 WorldToViewportPoint(const Vector3& p) const;  // x, y in 0..1
  Ray ScreenPointToRay(const Vector2& pixel) const;

  // Whether a world box touches the view frustum.
  bool IsVisible(const Vector3& boundsMin, const Vector3& boundsMax) const;
  // The far limit for objects on this layer.
  float CullDistance(int layer) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
