#include "platform/nav/nav_mesh_data.h"

#include <cstring>
#include <fstream>

namespace eng {
namespace {

constexpr uint32_t kMagic = 0x4e41564d;  // "NAVM"
constexpr uint32_t kVersion = 1;

template <class T>
void Put(std::ofstream& out, const T& v) { out.write(reinterpret_cast<const char*>(&v), sizeof v); }
template <class T>
bool Get(std::ifstream& in, T& v) { return bool(in.read(reinterpret_cast<char*>(&v), sizeof v)); }

}  // namespace

uint64_t NavMeshBuildHash(const NavMeshSource& source, const NavMeshBuildSettings& s) {
  uint64_t h = source.Hash();
  const float f[] = {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.cellSize, s.cellHeight,
                     float(s.tileCells), float(kVersion)};
  for (float x : f) {
    uint32_t bits;
    std::memcpy(&bits, &x, 4);
    h = (h ^ bits) * 1099511628211ull;
  }
  return h;
}

bool NavMeshData::Save(const std::filesystem::path& file) const {
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    Put(out, kMagic);
    Put(out, kVersion);
    Put(out, sourceHash);
    Put(out, origin);
    Put(out, tileWidth);
    Put(out, maxTiles);
    Put(out, maxPolysPerTile);
    Put(out, uint32_t(tiles.size()));
    for (auto& t : tiles) {
      Put(out, uint32_t(t.size()));
      out.write(reinterpret_cast<const char*>(t.data()), std::streamsize(t.size()));
    }
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);  // whole file or none
  return !ec;
}

std::optional<NavMeshData> NavMeshData::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  uint32_t magic = 0, version = 0, count = 0;
  NavMeshData d;
  if (!Get(in, magic) || magic != kMagic || !Get(in, version) || version != kVersion) return std::nullopt;
  if (!Get(in, d.sourceHash) || !Get(in, d.origin) || !Get(in, d.tileWidth) || !Get(in, d.maxTiles) ||
      !Get(in, d.maxPolysPerTile) || !Get(in, count) || count > 1u << 16)
    return std::nullopt;
  d.tiles.resize(count);
  for (auto& t : d.tiles) {
    uint32_t size = 0;
    if (!Get(in, size) || size > 1u << 26) return std::nullopt;
    t.resize(size);
    if (!in.read(reinterpret_cast<char*>(t.data()), size)) return std::nullopt;
  }
  return d;
}

}  // namespace eng
