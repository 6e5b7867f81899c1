#pragma once
// The city's shared materials, one per kind of surface, and the layered
// material that draws every opaque one: a static batch of a sector holds
// all its opaque surfaces, each vertex on its surface's layer, in one draw.
#include <array>
#include <cstddef>
#include <memory>

#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace city {

enum class Surface {
  Asphalt, Sidewalk, Marking, Lawn, Paving, Sand, Water, Facade, BrickFacade, Roof,
  Metal, LampGlow, Wood, Foliage, Bark, Stone, FountainWater, Floor, Wall,
  TownFacade, GlassFacade, ShopFront, Awning,
  Plain,  // white and untextured: the shape's tint is its colour
  Count
};

// Made on first use; one set per program.
const std::shared_ptr<eng::Material>& MaterialFor(Surface s);
// Every surface's material as a layer, at the surface's number.
const std::shared_ptr<eng::Material>& LayeredMaterial();
// Opaque surfaces are batched in the layered material; the transparent ones
// (the sea, the fountains' water) in their own, drawn in order.
bool Layered(Surface s);
// Puts m's vertices from `first` on s's layer (layers of the vertices
// before that stay as they are).
void PutOnLayer(eng::Mesh& m, size_t first, Surface s);

}  // namespace city
