#pragma once
// Command-line flags of zelvar (tests and demos only; the game needs none).
// One table holds every flag: parsing, --help and the man page come from it.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace app {

struct Options {
  bool headless = false;      // no window, no sound device, frame time 1/60 s
  int frames = -1;            // quit after this many frames (-1: run until quit)
  int scene = 0;              // first build index
  std::optional<unsigned> seed;
  std::string prefs;          // preference file
  std::string input;          // scripted input file; frame time 1/60 s, as headless
  std::string record;         // writes every input event to this file as a script; frame time 1/60 s
  std::optional<unsigned> monkey;  // random input from this seed
  std::string screenshot;     // PNG of the last frame
  std::string report;         // JSON figures of the run
  int width = 1280, height = 720;
  int traffic = 8;            // traffic cars in the world
  bool people = true;         // pedestrians and talking pairs in the world
  bool status = false;        // the population overlay: live counts and FPS
  bool help = false, version = false;  // print and quit
  std::optional<int> quality;          // rendering quality level at start, 1 low .. 3 high
  float screenshotEvery = 0;           // with screenshot: also one every this many game seconds
};

// One flag: its name, the value it takes (empty for a switch), one line of
// help, and what it does to the options; `apply` returns an error text, or
// an empty one when the value is good.
struct Flag {
  std::string_view name, value, help;
  std::string (*apply)(Options& o, std::string_view value);
};

std::span<const Flag> Flags();

// Parses argv; on an unknown flag or a bad value returns nothing and sets
// error to one line. --scene takes the scenes registered so far.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);

// The texts around the flag table, shared by --help and the man page.
namespace about {
inline constexpr std::string_view kSummary = "an open-world driving game";
inline constexpr std::string_view kDescription =
    "Walk through a coastal city, drive among traffic and pedestrians, collect money and car parts, "
    "buy houses and tune your car in the garage. The game needs no flags; they serve tests and demos.";
inline constexpr std::string_view kSaves =
    "Progress and settings are saved in $XDG_DATA_HOME/zelvar/prefs.sqlite (by default "
    "~/.local/share/zelvar/prefs.sqlite).";
inline constexpr std::string_view kData =
    "The game's data is read from ../share/zelvar beside the executable; $ZELVAR_DATA names another folder.";
}  // namespace about

// --help: usage, every flag on one line, where progress is saved.
std::string HelpText();
// --version: the project version and, when built from git, the commit.
std::string VersionText();
// The man page (section 6) from the same texts.
std::string ManPage();

}  // namespace app
