#pragma once
// A built navigation mesh: Detour tiles, ready to load, and the hash of the
// source and settings they came from. Saved to and read from a cache file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/nav/nav_mesh_source.h"

namespace eng {

struct NavMeshData {
  float origin[3] = {0, 0, 0};  // tile grid origin
  float tileWidth = 0;          // tile edge in metres
  int maxTiles = 0, maxPolysPerTile = 0;
  uint64_t sourceHash = 0;
  std::vector<std::vector<unsigned char>> tiles;  // one Detour tile blob each

  bool Save(const std::filesystem::path& file) const;
  // Reads a file written by Save for a source of `hash`. Nothing when the
  // file is missing (`problem` stays empty) or not to be used: another
  // format or version, another source, a checksum that does not match, or
  // values no mesh of ours has (`problem` says which). Detour trusts the
  // tiles it is given, so nothing unchecked gets past here.
  static std::optional<NavMeshData> Load(const std::filesystem::path& file, uint64_t hash,
                                         std::string& problem);
};

// Builds the tiles (on several threads) from the source.
NavMeshData BuildNavMeshData(const NavMeshSource& source, const NavMeshBuildSettings& settings);

// Identifies a source built with given settings.
uint64_t NavMeshBuildHash(const NavMeshSource& source, const NavMeshBuildSettings& settings);

}  // namespace eng
