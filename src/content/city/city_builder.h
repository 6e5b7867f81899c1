#pragma once
// Turns the city data into static scene objects: batched meshes, static
// colliders with their ground tags ("Street", "Grass", "Stone", "Floor",
// "Water", the "sea_zone" trigger). Placements stay data for the
// components that use them.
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

// Builds under a new root object named "City". Call inside a scene build.
CityStats BuildCity(const CityData& data, eng::GameObject** root = nullptr);

}  // namespace city
