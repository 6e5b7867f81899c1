#pragma once
// What was built: written at build time by cmake/build_info.cmake.
namespace app::build {
extern const char* const kVersion;  // the project version from CMake
extern const char* const kCommit;   // the git commit, empty outside git
}  // namespace app::build
