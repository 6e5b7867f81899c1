#pragma once
// Command-line flags of zelvar (tests and demos only; the game needs none).
#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;      // no window, no sound device, frame time 1/60 s
  int frames = -1;            // quit after this many frames (-1: run until quit)
  int scene = 0;              // first build index
  std::optional<unsigned> seed;
  std::string prefs;          // preference file
  std::string input;          // scripted input file; frame time 1/60 s, as headless
  std::string screenshot;     // PNG of the last frame
  std::string report;         // JSON figures of the run
  int width = 1280, height = 720;
};

// Parses argv; on a bad flag returns nothing and sets error.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* Usage();

}  // namespace app
