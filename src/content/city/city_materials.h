#pragma once
// The city's shared materials, one per kind of surface. Static batches are
// made per material, so this list bounds the draw calls per sector.
#include <array>
#include <memory>

#include "platform/render/material.h"

namespace city {

enum class Surface {
  Asphalt, Sidewalk, Marking, Lawn, Paving, Sand, Water, Facade, BrickFacade, Roof,
  Metal, LampGlow, Wood, Foliage, Bark, Stone, FountainWater, Floor, Wall,
  TownFacade, GlassFacade, ShopFront, Awning,
  Plain,  // what the untextured opaque surfaces are batched in
  Count
};

// Made on first use; one set per program.
const std::shared_ptr<eng::Material>& MaterialFor(Surface s);
// The surface whose batches s goes into: the untextured opaque ones (poles,
// bark, walls, awnings) share Plain, their colour carried by the vertices,
// so a sector draws them in one call.
Surface BatchedAs(Surface s);

}  // namespace city
