#pragma once
// Turns the city data into static scene objects: batched meshes, static
// colliders with their ground tags ("Street", "Grass", "Stone", "Floor",
// "Water", the "sea_zone" trigger), and the walkable geometry for the
// navigation mesh. Placements stay data for the components that use them.
#include <filesystem>

#include "content/city/city_data.h"
#include "platform/nav/nav_mesh_source.h"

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

// Sidewalks, crossings, squares, the park, lawns, the beach and the
// interiors' floors as walkable; fountains and kiosks as blocked.
eng::NavMeshSource WalkableSource(const CityData& data);

// Loads the navigation mesh from the cache next to the preference file, or
// builds (and caches) it.
bool LoadCityNavMesh(const CityData& data);

}  // namespace city
