#include "content/props/resting_prop_look.h"

#include <cstdint>

#include "platform/render/mesh.h"
#include "platform/render/renderers.h"

namespace content::props {

void RestingPropLook::Loosened() {
  for (Part& p : rest) {
    // Degenerate triangles draw nothing; the batch keeps its size.
    std::vector<uint32_t>& t = p.batch->triangles;
    for (uint32_t i = p.first; i < p.first + p.count; ++i) t[i] = t[p.first];
    p.batch->MarkChanged();
  }
  rest.clear();
  for (auto& r : own)
    if (r) r->SetEnabled(true);
}

}  // namespace content::props
