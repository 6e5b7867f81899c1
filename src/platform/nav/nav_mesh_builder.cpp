// Tiled Recast build: the source is cut into square tiles, each tile is
// voxelised and turned into Detour polygons on its own, several at a time.
#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

#include "platform/core/parallel_for.h"
#include "platform/nav/nav_mesh_data.h"

namespace eng {
namespace {

// Bounds and tile layout that BuildNavMeshData works out once and the tile jobs only read. Tiles
// are numbered row by row, z * tilesX + x, and the binning and the jobs must agree on that.
struct Grid {
  float bmin[3], bmax[3];
  float tileWidth;
  int tilesX, tilesZ;
  int border;  // cells
};

struct TileInput {
  std::vector<float> verts;  // 9 floats per triangle
  std::vector<unsigned char> areas;
  std::vector<const NavMeshSource::Solid*> solids;  // the blocked boxes reaching into the tile
};

// Walkable triangles steeper than the agent's slope count as blocked.
unsigned char AreaOf(const NavMeshSource& src, size_t tri, float cosSlope) {
  unsigned char area = src.areas[tri];
  if (area == NavArea::Blocked) return area;
  const Vector3& a = src.vertices[src.triangles[tri * 3]];
  const Vector3& b = src.vertices[src.triangles[tri * 3 + 1]];
  const Vector3& c = src.vertices[src.triangles[tri * 3 + 2]];
  // With y up, n.y / len is the cosine of the angle between the face and the ground. At a slope
  // limit of 45 degrees the bar is about 0.707: a flat floor gives 1 and stays, a 60 degree ramp
  // gives 0.5 and is blocked. The sign follows the winding, so a floor wound to face down is
  // blocked too, as is a triangle of no area.
  Vector3 n = glm::cross(b - a, c - a);
  float len = glm::length(n);
  return len > 0 && n.y / len > cosSlope ? area : NavArea::Blocked;
}

// Copies each triangle into the tiles its padded bounding box touches, so one near a seam is held
// several times. The solids are kept as pointers into src, which must outlive the result.
std::vector<TileInput> BinTriangles(const NavMeshSource& src, const NavMeshBuildSettings& s, const Grid& g) {
  std::vector<TileInput> tiles(size_t(g.tilesX) * g.tilesZ);
  float cosSlope = std::cos(glm::radians(s.agentSlope));
  // A tile is voxelised this far beyond its own edges, so it needs its neighbours' geometry there
  // as well.
  float pad = g.border * s.cellSize;
  for (size_t t = 0; t * 3 < src.triangles.size(); ++t) {
    const Vector3* v[3] = {&src.vertices[src.triangles[t * 3]], &src.vertices[src.triangles[t * 3 + 1]],
                           &src.vertices[src.triangles[t * 3 + 2]]};
    float minX = std::min({v[0]->x, v[1]->x, v[2]->x}) - pad, maxX = std::max({v[0]->x, v[1]->x, v[2]->x}) + pad;
    float minZ = std::min({v[0]->z, v[1]->z, v[2]->z}) - pad, maxZ = std::max({v[0]->z, v[1]->z, v[2]->z}) + pad;
    // With tiles 10 wide from 0 and a pad of 1, a triangle from x 9.5 to 12 widens to 8.5 to 13
    // and goes to tiles 0 and 1. The clamps keep the padding at the outer edge from indexing
    // outside the grid.
    int x0 = std::max(0, int((minX - g.bmin[0]) / g.tileWidth)), x1 = std::min(g.tilesX - 1, int((maxX - g.bmin[0]) / g.tileWidth));
    int z0 = std::max(0, int((minZ - g.bmin[2]) / g.tileWidth)), z1 = std::min(g.tilesZ - 1, int((maxZ - g.bmin[2]) / g.tileWidth));
    unsigned char area = AreaOf(src, t, cosSlope);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        TileInput& in = tiles[size_t(z) * g.tilesX + x];
        for (auto* p : v) in.verts.insert(in.verts.end(), {p->x, p->y, p->z});
        in.areas.push_back(area);
      }
  }
  // The grid is measured from the vertices alone, so a box may lie well outside it; its clamped
  // range is then empty and no tile gets it.
  for (const NavMeshSource::Solid& b : src.solids) {
    int x0 = std::max(0, int((b.min.x - pad - g.bmin[0]) / g.tileWidth));
    int x1 = std::min(g.tilesX - 1, int((b.max.x + pad - g.bmin[0]) / g.tileWidth));
    int z0 = std::max(0, int((b.min.z - pad - g.bmin[2]) / g.tileWidth));
    int z1 = std::min(g.tilesZ - 1, int((b.max.z + pad - g.bmin[2]) / g.tileWidth));
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) tiles[size_t(z) * g.tilesX + x].solids.push_back(&b);
  }
  return tiles;
}

// Owns Recast's working data for one tile, so that each early return in BuildTile frees it.
struct RecastTile {
  rcHeightfield* hf = rcAllocHeightfield();
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcContourSet* cset = rcAllocContourSet();
  rcPolyMesh* pmesh = rcAllocPolyMesh();
  rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
  ~RecastTile() {
    rcFreeHeightField(hf);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
  }
};

// Runs the Recast steps for one tile and returns its Detour data. The result is empty, with
// polyCount 0, when the tile has no triangles, a step fails or nothing walkable is left. It runs
// on several threads at once, so it must write only to its locals and its own polyCount.
std::vector<unsigned char> BuildTile(const NavMeshBuildSettings& s, const Grid& g, int tx, int tz,
                                     const TileInput& in, int& polyCount) {
  polyCount = 0;
  if (in.areas.empty()) return {};
  rcContext ctx(false);
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentSlope;
  // Height and radius round up and climb rounds down, so the voxel agent is never smaller or more
  // able than the real one. With cells 0.25 high, a height of 1.8 gives 8 cells and a climb of 0.4
  // gives 1.
  cfg.walkableHeight = int(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = int(std::floor(s.agentClimb / s.cellHeight));
  cfg.walkableRadius = int(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = int(12.0f / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  // Areas are counted in cells: an isolated region under 64 cells is dropped, and one under 400 is
  // merged into a neighbour where possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = s.tileCells;
  cfg.borderSize = g.border;
  cfg.width = cfg.height = s.tileCells + 2 * g.border;
  cfg.detailSampleDist = s.cellSize * 6;
  cfg.detailSampleMaxError = s.cellHeight;
  cfg.bmin[0] = g.bmin[0] + tx * g.tileWidth - g.border * s.cellSize;
  // The height range is the whole grid's, not the tile's own, so all tiles count their height
  // cells from the same level.
  cfg.bmin[1] = g.bmin[1];
  cfg.bmin[2] = g.bmin[2] + tz * g.tileWidth - g.border * s.cellSize;
  cfg.bmax[0] = g.bmin[0] + (tx + 1) * g.tileWidth + g.border * s.cellSize;
  cfg.bmax[1] = g.bmax[1];
  cfg.bmax[2] = g.bmin[2] + (tz + 1) * g.tileWidth + g.border * s.cellSize;

  RecastTile r;
  if (!rcCreateHeightfield(&ctx, *r.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return {};
  if (!rcRasterizeTriangles(&ctx, in.verts.data(), in.areas.data(), int(in.areas.size()), *r.hf, cfg.walkableClimb))
    return {};
  // The first filter makes low obstacles within climbing height walkable, the second removes spans
  // without headroom. The other way round, a span too low to stand in could become walkable again.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.hf);
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.hf, *r.chf)) return {};
  // A box's faces alone leave the ground it stands on walkable inside its
  // walls (a house's floor would be an island of its own): clear it.
  for (const NavMeshSource::Solid* b : in.solids)
    rcMarkBoxArea(&ctx, &b->min.x, &b->max.x, RC_NULL_AREA, *r.chf);
  // Erosion comes after the boxes are cleared, so that the agent's radius is kept clear of their
  // walls too.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.chf)) return {};
  if (!rcBuildDistanceField(&ctx, *r.chf)) return {};
  // The border cells get no region, so polygons end at the tile's edge although the steps before
  // have seen the ground beyond it.
  if (!rcBuildRegions(&ctx, *r.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return {};
  if (!rcBuildContours(&ctx, *r.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.cset)) return {};
  if (!rcBuildPolyMesh(&ctx, *r.cset, cfg.maxVertsPerPoly, *r.pmesh) || r.pmesh->npolys == 0) return {};
  if (!rcBuildPolyMeshDetail(&ctx, *r.pmesh, *r.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *r.dmesh))
    return {};

  std::vector<unsigned short> flags(size_t(r.pmesh->npolys));
  // Detour's query filter tests these flags, not the area number, so the area's mask bit goes
  // here. Flags are 16 bits wide, which limits the areas that can have a bit.
  for (int i = 0; i < r.pmesh->npolys; ++i) flags[size_t(i)] = uint16_t(NavArea::Mask(r.pmesh->areas[i]));

  dtNavMeshCreateParams p{};
  p.verts = r.pmesh->verts;
  p.vertCount = r.pmesh->nverts;
  p.polys = r.pmesh->polys;
  p.polyAreas = r.pmesh->areas;
  p.polyFlags = flags.data();
  p.polyCount = r.pmesh->npolys;
  p.nvp = r.pmesh->nvp;
  p.detailMeshes = r.dmesh->meshes;
  p.detailVerts = r.dmesh->verts;
  p.detailVertsCount = r.dmesh->nverts;
  p.detailTris = r.dmesh->tris;
  p.detailTriCount = r.dmesh->ntris;
  // These three are in world units, unlike the cell counts in cfg.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentClimb;
  p.tileX = tx;
  // Detour's second tile axis is the world's z.
  p.tileY = tz;
  rcVcopy(p.bmin, r.pmesh->bmin);
  rcVcopy(p.bmax, r.pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) return {};
  // Detour allocated the data, so it must go back through dtFree; the copy lets the result own
  // plain vectors.
  std::vector<unsigned char> blob(data, data + size);
  dtFree(data);
  polyCount = r.pmesh->npolys;
  return blob;
}

// The smallest power of two not below v: 5 gives 8, 8 stays 8, 0 gives 1. v must not exceed 2^30,
// or the shift overflows.
int NextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

}  // namespace

// Measures the grid, bins the source, builds the tiles in parallel and gathers those that hold
// polygons. A source without triangles gives a result with its hash but no tiles.
NavMeshData BuildNavMeshData(const NavMeshSource& src, const NavMeshBuildSettings& s) {
  NavMeshData out;
  out.sourceHash = NavMeshBuildHash(src, s);
  if (src.triangles.empty()) return out;

  Grid g{};
  g.bmin[0] = g.bmin[1] = g.bmin[2] = Mathf::Infinity;
  g.bmax[0] = g.bmax[1] = g.bmax[2] = -Mathf::Infinity;
  for (const Vector3& v : src.vertices)
    for (int i = 0; i < 3; ++i) {
      g.bmin[i] = std::min(g.bmin[i], v[i]);
      g.bmax[i] = std::max(g.bmax[i], v[i]);
    }
  g.bmin[1] -= 1.0f;
  g.bmax[1] += s.agentHeight;
  g.tileWidth = s.tileCells * s.cellSize;
  // A width of 130 with tiles 64 wide gives 3 tiles. The minimum of one covers a source whose
  // vertices all share one x.
  g.tilesX = std::max(1, int(std::ceil((g.bmax[0] - g.bmin[0]) / g.tileWidth)));
  g.tilesZ = std::max(1, int(std::ceil((g.bmax[2] - g.bmin[2]) / g.tileWidth)));
  // Erosion reaches one radius inwards, so the border must be wider than that for both sides of a
  // seam to erode alike. A radius of 0.5 with cells of 0.2 gives 3 + 3 = 6 cells.
  g.border = int(std::ceil(s.agentRadius / s.cellSize)) + 3;

  std::vector<TileInput> inputs = BinTriangles(src, s, g);
  std::vector<std::vector<unsigned char>> blobs(inputs.size());
  std::vector<int> polys(inputs.size(), 0);
  ParallelFor(
      inputs.size(),
      [&](size_t i) {
        // Each job writes only slot i of vectors sized beforehand, so no lock is needed. With 4
        // tiles along x, i = 6 is tile (2, 1).
        blobs[i] = BuildTile(s, g, int(i % size_t(g.tilesX)), int(i / size_t(g.tilesX)), inputs[i], polys[i]);
      },
      s.threads);

  for (int i = 0; i < 3; ++i) out.origin[i] = g.bmin[i];
  out.tileWidth = g.tileWidth;
  // Detour packs tile and polygon indices into the bits of a reference, hence powers of two. The
  // tile limit counts empty tiles too, so it can exceed the number stored.
  out.maxTiles = NextPow2(int(inputs.size()));
  out.maxPolysPerTile = NextPow2(std::max(1, *std::max_element(polys.begin(), polys.end())));
  for (auto& b : blobs)
    if (!b.empty()) out.tiles.push_back(std::move(b));
  return out;
}

}  // namespace eng
