// The scenery's shadow casters are kept in tiles of the ground, so the
// sun's view can draw only the tiles it holds.
#include "platform/render/shadow_batches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

using namespace eng;

TEST(ShadowBatchesTest, TrianglesAreSortedIntoTheTilesUnderThem) {
  // Triangles added out of order over three tiles, one of them at negative
  // coordinates and one tall, crossing into a neighbour.
  const float T = ShadowBatches::kTileSize;
  Mesh m;
  auto add = [&](Vector3 a, Vector3 b, Vector3 c) {
    const auto base = uint32_t(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c});
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2});
  };
  add({1, 0, 1}, {3, 0, 1}, {1, 0, 3});
  add({-T + 1, 0, 2}, {-T + 4, 0, 2}, {-T + 1, 30, 2});
  add({T + 1, 0, 1}, {T + 2, 0, 1}, {T + 1, 5, 1});
  add({T - 2, 0, 1}, {T + 1, 0, 1}, {T - 2, 0, 4});  // its centre in the first tile, a corner past it
  add({-T + 5, 0, 5}, {-T + 6, 0, 5}, {-T + 5, 0, 6});
  std::set<std::tuple<float, float, float>> before;
  for (uint32_t i : m.triangles) before.insert({m.vertices[i].x, m.vertices[i].y, m.vertices[i].z});

  std::vector<ShadowBatches::Tile> tiles;
  ShadowBatches::SortIntoTiles(m, tiles);
  ASSERT_EQ(tiles.size(), 3u);
  ASSERT_EQ(m.triangles.size(), 15u) << "every triangle kept once";
  uint32_t next = 0;
  std::set<std::tuple<float, float, float>> after;
  for (const auto& tile : tiles) {
    EXPECT_EQ(tile.first, next) << "tile after tile";
    next += tile.count;
    std::set<std::pair<int, int>> under;
    for (uint32_t k = tile.first; k < tile.first + tile.count; k += 3) {
      const Vector3 c = (m.vertices[m.triangles[k]] + m.vertices[m.triangles[k + 1]] + m.vertices[m.triangles[k + 2]]) / 3.0f;
      under.insert({int(std::floor(c.x / T)), int(std::floor(c.z / T))});
      for (int j = 0; j < 3; ++j) {
        const Vector3 v = m.vertices[m.triangles[k + j]];
        after.insert({v.x, v.y, v.z});
        EXPECT_TRUE(glm::all(glm::lessThanEqual(tile.lo, v)) && glm::all(glm::lessThanEqual(v, tile.hi)))
            << "the tile's box holds its triangles";
      }
    }
    EXPECT_EQ(under.size(), 1u) << "one tile's triangles lie over that tile";
  }
  EXPECT_EQ(next, 15u);
  EXPECT_EQ(before, after);
  EXPECT_EQ(tiles[0].count, 6u) << "the two triangles under the west tile";
  EXPECT_FLOAT_EQ(tiles[0].hi.y, 30.0f);
}
