/*
 * Keeps a registry of enabled cameras and converts between world space, viewport and pixels.
 * OnEnable and OnDisable maintain the registry that main() searches. Point projection, picking
 * rays and the box test share the same view and projection matrices, which are rebuilt from the
 * transform and the public fields on each call, so field changes take effect at once.
 */
#include "platform/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/frustum.h"
#include "platform/render/registry.h"
#include "platform/render/screen.h"

namespace eng {
namespace {
Registry<Camera>& Cameras() {
  static Registry<Camera> r;
  return r;
}
}  // namespace

Camera* Camera::main() {
  for (Camera* c : Cameras().items())
    if (c->gameObject().CompareTag("MainCamera") && c->isActiveAndEnabled()) return c;
  return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return Cameras().items(); }
void Camera::OnEnable() { Cameras().Add(this); }
void Camera::OnDisable() { Cameras().Remove(this); }

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Screen::width; }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Screen::height; }
// Both sides are raised to at least 1, so a target of zero height cannot cause a division by zero.
float Camera::aspect() const { return float(std::max(1, pixelWidth())) / float(std::max(1, pixelHeight())); }

Matrix4 Camera::viewMatrix() const {
  // Position and rotation only: a scaled parent does not distort the view.
  const Transform& t = transform();
  const Matrix4 world = glm::translate(Matrix4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(world);
}

Matrix4 Camera::projectionMatrix() const {
  if (orthographic) {
    const float h = orthographicSize, w = h * aspect();
    return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveLH_NO(fieldOfView * Mathf::Deg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& p) const {
  const Vector4 view = viewMatrix() * Vector4(p, 1);
  const Vector4 clip = projectionMatrix() * view;
  // Keeps the divide finite near the camera's plane. In perspective, points behind it keep their
  // negative w, so x and y come out mirrored and only z tells them apart.
  const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& p) const {
  const Vector3 v = WorldToViewportPoint(p);
  return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Ray Camera::ScreenPointToRay(const Vector2& pixel) const {
  const Matrix4 inv = glm::inverse(projectionMatrix() * viewMatrix());
  // Pixels map to -1..1: in a target 800 wide, x = 200 gives 2 * 200 / 800 - 1 = -0.5.
  const float x = 2 * pixel.x / std::max(1, pixelWidth()) - 1;
  const float y = 2 * pixel.y / std::max(1, pixelHeight()) - 1;
  Vector4 nearPoint = inv * Vector4(x, y, -1, 1), farPoint = inv * Vector4(x, y, 1, 1);
  const Vector3 a = Vector3(nearPoint) / nearPoint.w, b = Vector3(farPoint) / farPoint.w;
  return {a, Vec3::Normalized(b - a)};
}

bool Camera::IsVisible(const Vector3& boundsMin, const Vector3& boundsMax) const {
  return Frustum::FromMatrix(projectionMatrix() * viewMatrix()).Intersects(boundsMin, boundsMax);
}

float Camera::CullDistance(int layer) const {
  // With a far plane of 1000, an entry of 150 gives 150, while 0, 2000 or a layer outside 0..31
  // gives 1000.
  const float d = layer >= 0 && layer < 32 ? layerCullDistances[size_t(layer)] : 0.0f;
  return d > 0 ? std::min(d, farClipPlane) : farClipPlane;
}

}  // namespace eng
