#pragma once
// The city file the tests read: the source tree's data/ (set by CTest), or
// the game's own default location.
#include <cstdlib>
#include <filesystem>

#include "content/city/city_data.h"

namespace city {
inline std::filesystem::path TestCityFile() {
  const char* dir = std::getenv("ZELVAR_TEST_DATA");
  return dir ? std::filesystem::path(dir) / "city" / "city.json" : CityData::DefaultFile();
}
}  // namespace city
