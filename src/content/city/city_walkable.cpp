/*
 * Turns the city data into boxes and rectangles for the navigation mesh, then loads or builds that
 * mesh from them. Ground areas go in as walkable rectangles at slightly different heights, and
 * things that stand in the way as blocked boxes. The same source and settings are handed to the
 * loader along with the built file and the cache path.
 */
#include "content/city/city_walkable.h"

#include <cmath>

#include "content/city/prop_shapes.h"
#include "platform/core/data_folder.h"
#include "platform/nav/nav_mesh.h"
#include "platform/prefs/prefs.h"

namespace city {

using eng::Vector3;

eng::NavMeshSource WalkableSource(const CityData& d) {
  using eng::NavArea::Blocked;
  using eng::NavArea::Walkable;
  eng::NavMeshSource s;
  const float g = d.groundHeight;
  // Sidewalks lie a kerb's height above the ground; the other areas are lifted by at most 0.1, and
  // the beach not at all.
  for (const Rect& r : d.sidewalks) s.AddRect(r.minX, r.minZ, r.maxX, r.maxZ, g + d.kerb, Walkable);
  for (const Rect& r : d.crossings) s.AddRect(r.minX, r.minZ, r.maxX, r.maxZ, g + 0.01f, Walkable);
  for (const Rect& r : d.plazas) s.AddRect(r.minX, r.minZ, r.maxX, r.maxZ, g + 0.1f, Walkable);
  for (const Rect& r : d.parks) s.AddRect(r.minX, r.minZ, r.maxX, r.maxZ, g + 0.1f, Walkable);
  for (const Rect& r : d.blocks) s.AddRect(r.minX, r.minZ, r.maxX, r.maxZ, g + 0.05f, Walkable);
  s.AddRect(d.beach.minX, d.beach.minZ, d.beach.maxX, d.beach.maxZ, g, Walkable);
  // A building's x and z are its centre, so the box reaches half its width and half its depth to
  // either side.
  for (const Building& h : d.buildings)
    s.AddBox({h.x - h.width / 2, g, h.z - h.depth / 2}, {h.x + h.width / 2, g + h.height, h.z + h.depth / 2}, Blocked);
  // The land's edge walls stand on the blocks' outer rims: a path along
  // the rim ran inside a wall, and walkers following it pressed against it.
  for (const CityData::Wall& w : d.edgeWalls)
    s.AddBox({w.area.minX, g, w.area.minZ}, {w.area.maxX, g + w.height, w.area.maxZ}, Blocked);
  for (const Prop& p : d.props)
    if (p.kind == "fountain" || p.kind == "kiosk" || p.kind == "lifeguard") {
      // Half the side of a square footprint: a fountain blocks 8 by 8 metres, a kiosk or lifeguard
      // tower 4 by 4.
      float r = p.kind == "fountain" ? 4.0f : 2.0f;
      s.AddBox(p.pose.pos - Vector3(r, 0, r), p.pose.pos + Vector3(r, 3.0f, r), Blocked);
    } else if (const BreakableShape* b = BreakableShapeOf(p.kind)) {
      // Breakable props stand in the way until knocked over; their yaws are
      // multiples of 90 degrees.
      const bool across = std::fmod(std::abs(p.pose.yaw) + 45.0f, 180.0f) > 90.0f;
      // Width and depth trade places for a quarter turn. A yaw of 90 gives 135 above, so a fence
      // blocks 0.12 along x and 3 along z; a yaw of 180 gives 225, which wraps to 45, and the
      // sides stay as they are.
      const Vector3 half{(across ? b->depth : b->width) / 2, 0, (across ? b->width : b->depth) / 2};
      s.AddBox(p.pose.pos - half, p.pose.pos + half + Vector3(0, b->height, 0), Blocked);
    }
  return s;
}

eng::NavMeshBuildSettings WalkableSettings() { return {}; }

bool LoadCityNavMesh(const CityData& d) {
  std::filesystem::path prefs = eng::Prefs::CurrentPath();
  // With no preference file there is no folder to put the cache in, so its path is left empty.
  std::filesystem::path cache = prefs.empty() ? std::filesystem::path() : prefs.parent_path() / "city_navmesh.bin";
  return eng::NavMesh::LoadOrBuild(WalkableSource(d), WalkableSettings(),
                                   eng::DataFolder::BuiltFile("city/city_navmesh.bin"), cache);
}

}  // namespace city
