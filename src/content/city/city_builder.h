#pragma once
// Turns the city data into static scene objects: batched meshes, static
// colliders with their ground tags ("Street", "Grass", "Stone", "Floor",
// "Water", the "sea_zone" trigger). Placements stay data for the
// components that use them.
#include <functional>

#include "content/city/city_data.h"
#include "content/city/city_walkable.h"

namespace eng { class GameObject; }

namespace city {

struct CityStats {
  int objects = 0;      // scene objects made
  int batches = 0;      // mesh renderers (draw calls when all are in view)
  int colliders = 0;
  long long triangles = 0;
};

class StaticBatcher;

// Builds under a new root object named "City". Call inside a scene build.
// `alsoBatch` adds more shapes to the city's batches before they are made
// (the breakable props' resting looks, so that they share the benches'
// cells); the stats count them.
CityStats BuildCity(const CityData& data, eng::GameObject** root = nullptr,
                    const std::function<void(StaticBatcher&)>& alsoBatch = {});

}  // namespace city
