#pragma once
// The folder of the game's run-time files (the city, demos, models).
// $ZELVAR_DATA overrides; otherwise ../share/zelvar beside the executable (an
// installed game), and for an executable inside the build tree the source
// tree's data folder. Nothing depends on the working directory.
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

struct DataLookup {
  std::filesystem::path folder;              // empty when no candidate holds the data
  std::vector<std::filesystem::path> looked;  // every candidate, in order

  bool found() const { return !folder.empty(); }
  // One line for the player: where the data was looked for.
  std::string Problem() const;
};

class DataFolder {
 public:
  // Looks the folder up from the environment and the executable's place.
  static DataLookup Find();
  // The folder found at first use (or set); empty when there is none.
  static const std::filesystem::path& Path();
  // A file inside the data folder.
  static std::filesystem::path File(const std::filesystem::path& relative);
  // A file the build makes from the data (installed beside it): inside the
  // data folder, or in the build tree for the source tree's data.
  static std::filesystem::path BuiltFile(const std::filesystem::path& relative);
  static void Set(std::filesystem::path folder);
};

}  // namespace eng
