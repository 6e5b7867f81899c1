/*
 * Owns the engine's one Detour navigation mesh and answers questions about it. LoadOrBuild takes
 * the mesh from a shipped file, a cache file or a fresh build, in that order, and each way ends in
 * Load, which replaces the mesh and query in NavWorld. The static queries then read that shared
 * world and return false or an empty result while nothing is loaded. Loading clears the old mesh
 * first, so a failed load leaves none.
 */
#include "platform/nav/nav_mesh.h"

#include <DetourAlloc.h>

#include <chrono>
#include <cstring>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/nav/nav_world.h"

namespace eng {

namespace {
// The world last asked for and its engine: agents ask every frame, and the
// engine finds a system by a search.
const Engine* g_askedBy = nullptr;
NavWorld* g_asked = nullptr;
}  // namespace

NavWorld::~NavWorld() {
  Clear();
  // Without this, Get could hand out a destroyed world for as long as the engine's address stays
  // the same.
  if (g_asked == this) g_asked = nullptr;
}

NavWorld& NavWorld::Get() {
  const Engine& engine = Engine::Get();
  // Looks the system up again after the world was destroyed or when another engine is current.
  if (!g_asked || g_askedBy != &engine) {
    g_asked = &Engine::Get().System<NavWorld>();
    g_askedBy = &engine;
  }
  return *g_asked;
}

void NavWorld::Clear() {
  // The query goes first because it refers to the mesh. Both free functions accept null, so
  // clearing an empty world is harmless.
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
  query = nullptr;
  mesh = nullptr;
  // Moves on every clear, even of an empty world, so each Load changes it at least once. A number
  // kept from before shows that polygon references may belong to a mesh that is gone.
  ++generation;
}

dtQueryFilter FilterFor(int areaMask) {
  dtQueryFilter f;
  // Detour's polygon flags have 16 bits, so the rest of the mask is cut off; -1 becomes 0xffff. A
  // polygon passes when it shares at least one bit with the mask, so one with no flags never does.
  f.setIncludeFlags(uint16_t(areaMask & 0xffff));
  f.setExcludeFlags(0);
  return f;
}

bool NavMesh::Load(const NavMeshData& data) {
  NavWorld& w = NavWorld::Get();
  w.Clear();
  if (data.tiles.empty()) return false;
  dtNavMeshParams params{};
  std::memcpy(params.orig, data.origin, sizeof params.orig);
  // Tiles are square: the one width serves both directions.
  params.tileWidth = params.tileHeight = data.tileWidth;
  params.maxTiles = data.maxTiles;
  params.maxPolys = data.maxPolysPerTile;
  w.mesh = dtAllocNavMesh();
  if (w.mesh && dtStatusFailed(w.mesh->init(&params))) {
    // Detour's destructor walks a tile table that a failed init never made,
    // so the empty mesh is left unfreed rather than crash. The cache check
    // keeps absurd parameters from getting here.
    w.mesh = nullptr;
    return false;
  }
  bool ok = w.mesh != nullptr;
  for (size_t i = 0; ok && i < data.tiles.size(); ++i) {
    // DT_TILE_FREE_DATA makes the mesh free the buffer with dtFree, so each tile needs its own
    // copy from dtAlloc. If addTile fails, the mesh has not taken the copy and it is freed here.
    auto* copy = static_cast<unsigned char*>(dtAlloc(data.tiles[i].size(), DT_ALLOC_PERM));
    std::memcpy(copy, data.tiles[i].data(), data.tiles[i].size());
    ok = dtStatusSucceed(w.mesh->addTile(copy, int(data.tiles[i].size()), DT_TILE_FREE_DATA, 0, nullptr));
    if (!ok) dtFree(copy);
  }
  // The query is made only once every tile is in; 4096 is the most nodes one search may use.
  w.query = ok ? dtAllocNavMeshQuery() : nullptr;
  ok = ok && w.query && dtStatusSucceed(w.query->init(w.mesh, 4096));
  if (!ok) w.Clear();
  return ok;
}

bool NavMesh::LoadOrBuild(const NavMeshSource& source, const NavMeshBuildSettings& settings,
                          const std::filesystem::path& cacheFile) {
  // The empty shipped path makes LoadFile return false without a problem, so that stage is passed
  // without a log line.
  return LoadOrBuild(source, settings, {}, cacheFile);
}

namespace {

// Loads a build of `hash` from file; false with `problem` saying why when
// the file is there but not to be used (empty when there is no file).
bool LoadFile(const std::filesystem::path& file, uint64_t hash, std::string& problem) {
  if (file.empty()) return false;
  auto data = NavMeshData::Load(file, hash, problem);
  if (!data) return false;
  // Load has cleared the world by now, so a refused file also costs whatever mesh was there
  // before.
  if (!NavMesh::Load(*data)) {
    problem = "Detour refused it";
    return false;
  }
  Log("navmesh: loaded " + std::to_string(data->tiles.size()) + " tiles from " + file.string());
  return true;
}

}  // namespace

bool NavMesh::LoadOrBuild(const NavMeshSource& source, const NavMeshBuildSettings& settings,
                          const std::filesystem::path& shippedFile, const std::filesystem::path& cacheFile) {
  uint64_t hash = NavMeshBuildHash(source, settings);
  std::string problem;
  // A shipped file that cannot be used is logged and left alone, while a bad cache file is deleted
  // so that the build below can write it anew.
  if (LoadFile(shippedFile, hash, problem)) return true;
  if (!problem.empty()) Log("navmesh: passed over " + shippedFile.string() + " (" + problem + ")");
  problem.clear();
  if (LoadFile(cacheFile, hash, problem)) return true;
  if (!problem.empty()) {
    std::error_code ec;
    // The error_code form does not throw, so a file that cannot be deleted does not stop the
    // build.
    std::filesystem::remove(cacheFile, ec);
    Log("navmesh: " + cacheFile.string() + " is not to be used (" + problem + "); deleted it to build it again");
  }
  auto t0 = std::chrono::steady_clock::now();
  NavMeshData data = BuildNavMeshData(source, settings);
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  if (data.tiles.empty() || !Load(data)) {
    Log("navmesh: the build could not be loaded");
    return false;
  }
  Log("navmesh: built " + std::to_string(data.tiles.size()) + " tiles in " + std::to_string(int(ms)) + " ms");
  // A failed save is only logged: the mesh is already in memory, and the next start has to build
  // it again.
  if (!cacheFile.empty() && !data.Save(cacheFile)) Log("navmesh: could not write " + cacheFile.string());
  return true;
}

void NavMesh::Clear() { NavWorld::Get().Clear(); }

// The query is the last thing Load makes, so having one means the mesh is there too.
bool NavMesh::IsLoaded() { return NavWorld::Get().query != nullptr; }

bool NavMesh::SamplePosition(const Vector3& p, NavMeshHit& hit, float maxDistance, int areaMask) {
  hit = NavMeshHit{};
  NavWorld& w = NavWorld::Get();
  // Written as a negation so that NaN is refused along with zero and negative distances.
  if (!w.query || !(maxDistance > 0)) return false;
  dtQueryFilter filter = FilterFor(areaMask);
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float nearest[3];
  // Detour reports success even when the box holds no matching polygon; the reference is then 0.
  if (dtStatusFailed(w.query->findNearestPoly(&p.x, extents, &filter, &ref, nearest)) || !ref) return false;
  Vector3 at{nearest[0], nearest[1], nearest[2]};
  float d = glm::distance(at, p);
  // The search covers a box, whose corners lie farther off than maxDistance. With a limit of 2, a
  // point 1.5 away on both x and z is inside the box but 2.12 away, and is refused.
  if (d > maxDistance) return false;
  unsigned short flags = 0;
  w.mesh->getPolyFlags(ref, &flags);
  hit = {at, d, flags, true};
  return true;
}

bool NavMesh::VertexBounds(Vector3& min, Vector3& max) {
  const dtNavMesh* mesh = NavWorld::Get().mesh;
  if (!mesh) return false;
  // Starting from reversed infinities lets the first vertex set both corners.
  min = Vector3(Mathf::Infinity);
  max = Vector3(-Mathf::Infinity);
  for (int t = 0; t < mesh->getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh->getTile(t);
    // getMaxTiles counts slots, not loaded tiles; a free slot has no header.
    if (!tile || !tile->header) continue;
    for (int v = 0; v < tile->header->vertCount; ++v) {
      const Vector3 p{tile->verts[v * 3], tile->verts[v * 3 + 1], tile->verts[v * 3 + 2]};
      min = glm::min(min, p);
      max = glm::max(max, p);
    }
  }
  return true;
}

NavMeshTriangulation NavMesh::CalculateTriangulation() {
  NavMeshTriangulation out;
  const dtNavMesh* mesh = NavWorld::Get().mesh;
  if (!mesh) return out;
  for (int t = 0; t < mesh->getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh->getTile(t);
    if (!tile || !tile->header) continue;
    // Polygons number vertices within their own tile. If earlier tiles gave 100 vertices, local
    // vertex 3 becomes index 103.
    int base = int(out.vertices.size());
    for (int v = 0; v < tile->header->vertCount; ++v) {
      const float* p = &tile->verts[v * 3];
      out.vertices.emplace_back(p[0], p[1], p[2]);
    }
    for (int i = 0; i < tile->header->polyCount; ++i) {
      const dtPoly& poly = tile->polys[i];
      // The other type is an off-mesh connection, a link between two points with no surface to
      // draw.
      if (poly.getType() != DT_POLYTYPE_GROUND) continue;
      // Splits the convex polygon into a fan around its first vertex: five corners give 0-1-2,
      // 0-2-3 and 0-3-4. One area is added per triangle, so areas[i] belongs to the three indices
      // from i * 3.
      for (int k = 2; k < poly.vertCount; ++k) {
        out.indices.insert(out.indices.end(), {base + poly.verts[0], base + poly.verts[k - 1], base + poly.verts[k]});
        out.areas.push_back(poly.getArea());
      }
    }
  }
  return out;
}

}  // namespace eng
