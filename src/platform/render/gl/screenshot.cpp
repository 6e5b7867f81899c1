// PNG writing of the last frame.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/core/log.h"
#include "platform/render/gl/device.h"

namespace eng::gl {

bool Device::Screenshot(const std::string& path) {
  std::vector<unsigned char> rgb;
  int w = 0, h = 0;
  if (!ReadPixels(rgb, w, h)) {
    Log("screenshot: could not read the frame");
    return false;
  }
  // The last argument is the row stride: rows of three-byte pixels follow each other without
  // padding, so a frame 100 pixels wide has 300 bytes per row.
  if (!stbi_write_png(path.c_str(), w, h, 3, rgb.data(), w * 3)) {
    Log("screenshot: could not write " + path);
    return false;
  }
  Log("screenshot: wrote " + path);
  return true;
}

}  // namespace eng::gl
