/*
 * Writes a built mesh to a file and reads it back, with a hash that ties the file to its source
 * and settings. Save packs the fields and tiles into one payload behind a header; Load checks the
 * header, then the checksum, then the values, and gives a reason when it refuses a file. Both must
 * handle the fields in the same order. Values are stored as raw bytes, so the file has the byte
 * order of the machine that wrote it.
 */
#include "platform/nav/nav_mesh_data.h"

#include <DetourNavMesh.h>

#include <cmath>
#include <cstring>
#include <fstream>

namespace eng {
namespace {

constexpr uint32_t kMagic = 0x4e41564d;  // "NAVM"
// Also part of the build hash, so raising it outdates existing files both ways. Raise it whenever
// the layout or the build's result changes.
constexpr uint32_t kVersion = 3;
constexpr int kMaxTiles = 1 << 16;
constexpr uint64_t kMaxPayload = 1ull << 30;

// The file: magic, version, source hash, payload size, payload checksum,
// then the payload: origin, tile width, max tiles, max polygons per tile,
// tile count, and each tile as its size and bytes.
struct Header {
  // Written as it lies in memory: two 4-byte and three 8-byte fields make 32 bytes without
  // padding. Keep it so when adding a field.
  uint32_t magic, version;
  uint64_t sourceHash, payloadSize, checksum;
};

uint64_t Checksum(const unsigned char* p, size_t n) {  // FNV-1a, 64 bit
  uint64_t h = 14695981039346656037ull;
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// Copies the object's own bytes, so T must be plain data without pointers.
template <class T>
void Put(std::vector<unsigned char>& out, const T& v) {
  const auto* p = reinterpret_cast<const unsigned char*>(&v);
  out.insert(out.end(), p, p + sizeof v);
}

// Reads values from a byte range, refusing to read past its end.
struct Reader {
  const unsigned char* at;
  const unsigned char* end;
  template <class T>
  bool Get(T& v) {
    // Compares sizes before moving, so a failed read leaves both v and the position unchanged.
    if (size_t(end - at) < sizeof v) return false;
    // A tile of any length may come before, so the position need not be aligned for T.
    std::memcpy(&v, at, sizeof v);
    at += sizeof v;
    return true;
  }
};

// 1 needs 0 bits, 5 needs 3 and 8 needs 3.
int BitsFor(int count) {  // bits of a Detour reference that index `count` things
  int bits = 0;
  while ((1 << bits) < count) ++bits;
  return bits;
}

// Values Detour's own checks would not stop, or would stop only after
// allocating for them.
const char* ParamsProblem(const NavMeshData& d, uint32_t count) {
  for (float f : d.origin)
    if (!std::isfinite(f)) return "an origin that is no number";
  // Written as a negated range so that a NaN, which fails both comparisons, is refused.
  if (!(d.tileWidth > 0 && d.tileWidth < 1e6f)) return "an absurd tile width";
  if (count == 0 || d.maxTiles < int(count) || d.maxTiles > kMaxTiles) return "an absurd tile count";
  if (d.maxPolysPerTile < 1 || d.maxPolysPerTile > kMaxTiles) return "an absurd polygon count";
  // Detour's 32-bit reference keeps at least 10 bits for its salt, leaving 22. 1024 tiles of 4096
  // polygons take 10 + 12 and just fit; 2048 such tiles do not.
  if (BitsFor(d.maxTiles) + BitsFor(d.maxPolysPerTile) > 22) return "more tiles and polygons than a reference holds";
  return nullptr;
}

}  // namespace

// Mixes in the settings that shape the mesh; the thread count is left out because it does not
// change the result. A new setting that affects the build must be added here, or old files would
// still match.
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

// Returns false when writing or renaming fails. The folder must already exist.
bool NavMeshData::Save(const std::filesystem::path& file) const {
  std::vector<unsigned char> payload;
  Put(payload, origin);
  Put(payload, tileWidth);
  Put(payload, maxTiles);
  Put(payload, maxPolysPerTile);
  Put(payload, uint32_t(tiles.size()));
  for (auto& t : tiles) {
    Put(payload, uint32_t(t.size()));
    payload.insert(payload.end(), t.begin(), t.end());
  }
  const Header header{kMagic, kVersion, sourceHash, payload.size(), Checksum(payload.data(), payload.size())};

  std::filesystem::path tmp = file;
  tmp += ".tmp";
  {
    // The block closes the stream, and so flushes it, before the rename.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(payload.data()), std::streamsize(payload.size()));
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);  // whole file or none
  return !ec;
}

// A file that cannot be opened gives nothing and leaves problem empty; a refused one sets problem,
// so the caller can tell the two apart.
std::optional<NavMeshData> NavMeshData::Load(const std::filesystem::path& file, uint64_t hash,
                                             std::string& problem) {
  problem.clear();
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  auto fail = [&](const char* what) {
    problem = what;
    return std::nullopt;
  };
  Header h{};
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return fail("shorter than its header");
  if (h.magic != kMagic) return fail("not a walking mesh");
  if (h.version != kVersion) return fail("another version");
  if (h.sourceHash != hash) return fail("built for another city or other settings");
  // Checked before the size is used to allocate.
  if (h.payloadSize > kMaxPayload) return fail("an absurd size");
  std::vector<unsigned char> payload(h.payloadSize);
  // The peek refuses a file with bytes after its payload.
  if (!in.read(reinterpret_cast<char*>(payload.data()), std::streamsize(payload.size())) || in.peek() != EOF)
    return fail("not the size its header gives");
  if (Checksum(payload.data(), payload.size()) != h.checksum) return fail("its checksum does not match");

  NavMeshData d;
  d.sourceHash = h.sourceHash;
  Reader r{payload.data(), payload.data() + payload.size()};
  uint32_t count = 0;
  if (!r.Get(d.origin) || !r.Get(d.tileWidth) || !r.Get(d.maxTiles) || !r.Get(d.maxPolysPerTile) || !r.Get(count))
    return fail("a cut payload");
  if (const char* what = ParamsProblem(d, count)) return fail(what);
  d.tiles.resize(count);
  for (auto& t : d.tiles) {
    uint32_t size = 0;
    // The lower limit lets the tile's header be copied out below; the upper one keeps the copy
    // inside the payload.
    if (!r.Get(size) || size < sizeof(dtMeshHeader) || size > size_t(r.end - r.at)) return fail("a cut tile");
    t.assign(r.at, r.at + size);
    r.at += size;
    dtMeshHeader tile;
    std::memcpy(&tile, t.data(), sizeof tile);
    if (tile.magic != DT_NAVMESH_MAGIC || tile.version != DT_NAVMESH_VERSION) return fail("a tile of another kind");
  }
  if (r.at != r.end) return fail("bytes after the last tile");
  return d;
}

}  // namespace eng
