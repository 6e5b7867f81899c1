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
  TownFacade, GlassFacade, ShopFront, Awning, Count
};

// Made on first use; one set per program.
const std::shared_ptr<eng::Material>& MaterialFor(Surface s);

}  // namespace city
