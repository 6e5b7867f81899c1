/*
 * Picks the first candidate folder that holds the city file and remembers it for later path
 * lookups. A non-empty environment variable is the only candidate, so a wrong value finds nothing
 * instead of falling back to the executable's surroundings.
 */
#include "platform/core/data_folder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>

namespace eng {
namespace {

namespace fs = std::filesystem;

// A folder holds the game's data when its city file can be read.
bool HoldsData(const fs::path& folder) { return std::ifstream(folder / "city" / "city.json").good(); }

bool Inside(const fs::path& path, const fs::path& root) {
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(path, ec);
  const fs::path r = fs::weakly_canonical(root, ec);
  if (ec) return false;
  // Compares whole path components, so /a/build2 does not count as inside /a/build. The path is
  // inside when the root's components run out first.
  const auto [rootEnd, pathAt] = std::mismatch(r.begin(), r.end(), p.begin(), p.end());
  return rootEnd == r.end();
}

std::optional<fs::path>& Chosen() {
  static std::optional<fs::path> chosen;
  return chosen;
}

}  // namespace

std::string DataLookup::Problem() const {
  std::string where;
  for (const auto& p : looked) where += (where.empty() ? "" : ", ") + p.string();
  return "no game data (city/city.json) in " + where + "; reinstall the game or set ZELVAR_DATA to its data folder";
}

DataLookup DataFolder::Find() {
  DataLookup r;
  if (const char* d = std::getenv("ZELVAR_DATA"); d && *d) {
    r.looked.push_back(d);
  } else {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) r.looked.push_back((exe.parent_path() / ZELVAR_DATA_FROM_BIN).lexically_normal());
    if (!ec && Inside(exe, ZELVAR_BUILD_ROOT)) r.looked.push_back(ZELVAR_SOURCE_DATA);
  }
  for (const auto& p : r.looked)
    if (HoldsData(p)) {
      r.folder = p;
      break;
    }
  return r;
}

const fs::path& DataFolder::Path() {
  // An empty result is remembered too, so a failed search is not repeated until Set supplies a
  // folder.
  if (!Chosen()) Chosen() = Find().folder;
  return *Chosen();
}

fs::path DataFolder::File(const fs::path& relative) { return Path() / relative; }

fs::path DataFolder::BuiltFile(const fs::path& relative) {
  // Only the source tree's folder is redirected to the build tree; for other folders this equals
  // File.
  return (Path() == fs::path(ZELVAR_SOURCE_DATA) ? fs::path(ZELVAR_BUILT_DATA) : Path()) / relative;
}

void DataFolder::Set(fs::path folder) { Chosen() = std::move(folder); }

}  // namespace eng
