// Build step of the city data: builds the walking mesh of a city file once,
// so that the game installs it beside the city and a first start only loads
// it. Usage: bake_city_navmesh CITY_JSON OUT_FILE
#include <cstdio>

#include "content/city/city_data.h"
#include "content/city/city_walkable.h"
#include "platform/nav/nav_mesh_data.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s CITY_JSON OUT_FILE\n", argv[0]);
    return 2;
  }
  const auto data = city::CityData::Load(argv[1]);
  if (!data) {
    std::fprintf(stderr, "bake_city_navmesh: cannot read %s\n", argv[1]);
    return 1;
  }
  const eng::NavMeshData mesh = eng::BuildNavMeshData(city::WalkableSource(*data), city::WalkableSettings());
  if (mesh.tiles.empty() || !mesh.Save(argv[2])) {
    std::fprintf(stderr, "bake_city_navmesh: could not build or write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
