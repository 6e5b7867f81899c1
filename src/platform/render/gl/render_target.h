#pragma once
// The framebuffer of a render texture, made in the current context on first use.
#include <cstdint>

#include "platform/render/render_texture.h"

namespace eng::gl {
uint32_t RenderTextureFbo(RenderTexture& rt);
}
