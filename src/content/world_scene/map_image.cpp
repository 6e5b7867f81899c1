/*
 * Hands a camera's texture to the image on this object, and with fitToScreen also sizes that
 * texture and switches the camera on and off.
 */
#include "content/world_scene/map_image.h"

#include <cmath>
#include <memory>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/render_texture.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace content {

void MapImage::OnEnable() {
  if (!fitToScreen || !view) return;
  // Fitted before the camera is enabled, so it has a texture of the right size to draw into.
  Fit();
  view->SetEnabled(true);
}

void MapImage::OnDisable() {
  if (fitToScreen && view) view->SetEnabled(false);
}

void MapImage::LateUpdate() {
  if (!view) return;
  if (fitToScreen) Fit();
  eng::RawImage* image = image_.Of(*this);
  // Copied every frame, because Fit may have replaced the texture.
  if (image && view->targetTexture) image->glTexture = view->targetTexture->glTexture();
}

void MapImage::Fit() {
  const eng::RectTransform* rect = rect_.Of(*this);
  if (!rect) return;
  const eng::Rect r = rect->screenRect();
  // At least one pixel each way, so an empty rect still gives a valid texture size.
  const int w = std::max(1, int(std::lround(r.width))), h = std::max(1, int(std::lround(r.height)));
  view->orthographicSize = kHalfHeightPerPixel * float(h);
  auto& texture = view->targetTexture;
  if (!texture || texture->width() != w || texture->height() != h) texture = std::make_shared<eng::RenderTexture>(w, h);
}

}  // namespace content
