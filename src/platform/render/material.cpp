/*
 * Makes a shared material from a colour, transparent when alpha is below 1.
 */
#include "platform/render/material.h"

namespace eng {

std::shared_ptr<Material> Material::Make(Color c) {
  auto m = std::make_shared<Material>();
  m->color = c;
  m->transparent = c.a < 1.0f;
  return m;
}

}  // namespace eng
