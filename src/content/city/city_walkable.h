#pragma once
// The city's walkable geometry and its navigation mesh.
#include "content/city/city_data.h"
#include "platform/nav/nav_mesh_source.h"

namespace city {

// Sidewalks, crossings, squares, the park, lawns and the beach as
// walkable; buildings, fountains, kiosks and lifeguard towers as blocked.
eng::NavMeshSource WalkableSource(const CityData& data);

// The settings the city's walking mesh is built with.
eng::NavMeshBuildSettings WalkableSettings();

// Loads the navigation mesh the build made beside the city data when it is
// of this city; otherwise from the cache next to the preference file, or
// builds (and caches) it.
bool LoadCityNavMesh(const CityData& data);

}  // namespace city
