/*
 * Turns argv into Options by way of one table, in which a flag carries its help and the function
 * that applies its value. ParseOptions looks a name up, takes the next argument if the flag wants
 * a value, and calls apply. The apply functions share one convention: an empty string means
 * success, any other text is the error that ends parsing. Flags take effect from left to right, so
 * of two equal ones the later value stands.
 */
#include "app/options.h"

#include <charconv>
#include <climits>

#include "platform/core/scene_manager.h"
#include "platform/device/settings.h"

namespace app {
namespace {

// Succeeds only when the number takes up the whole text: "12" passes, while "12x", " 12" and an
// empty text fail.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// A whole number in [lo, hi] into out, or the error text for `flag`.
template <class T>
std::string Whole(std::string_view flag, std::string_view v, T& out, long long lo, long long hi) {
  // Read as long long and checked before the cast, so a value too big for T is refused instead of
  // wrapping: 4294967296 for --seed would otherwise become 0 with a 32-bit unsigned.
  long long n = 0;
  if (!ParseNumber(v, n) || n < lo || n > hi)
    return std::string(flag) + " needs a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
           ", not '" + std::string(v) + "'";
  out = T(n);
  return {};
}

// The member is a template argument, not a captured value, so that each instance is a plain
// function that fits Flag::apply. Any text is accepted here; nothing checks that a path exists.
template <std::string Options::*Field>
std::string Text(Options& o, std::string_view v) {
  o.*Field = v;
  return {};
}

std::string Scene(Options& o, std::string_view v) {
  // The number lands in o.scene before the registration check. That does no harm, as ParseOptions
  // drops the whole Options on an error.
  if (auto e = Whole("--scene", v, o.scene, 0, INT_MAX); !e.empty()) return e;
  if (!eng::SceneManager::IsRegistered(o.scene)) return "--scene " + std::string(v) + ": there is no such scene";
  return {};
}

std::string Size(Options& o, std::string_view v) {
  constexpr int kMax = 16384;
  const auto x = v.find('x');
  // For "640x480" the split is at index 3. "640x480x2" fails because the second part, "480x2", is
  // not a number to its end.
  if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), o.width) ||
      !ParseNumber(v.substr(x + 1), o.height) || o.width < 1 || o.height < 1 || o.width > kMax || o.height > kMax)
    return "--size needs WIDTHxHEIGHT, each from 1 to " + std::to_string(kMax) + ", not '" + std::string(v) + "'";
  return {};
}

// Applied as it is read: the settings are the device's run-time values.
std::string Setting(Options&, std::string_view v) {
  std::string error;
  return eng::settings::Set(v, error) ? std::string() : "--setting: " + error;
}

// The lambdas capture nothing, which lets them convert to the function pointer in Flag. In the
// switches the comma sets the field first and then returns the empty string for success. An empty
// second column makes a flag a switch; otherwise that text also names the value in the error for a
// missing one.
constexpr Flag kFlags[] = {
    {"--headless", "", "no window, no sound device, fixed frame time 1/60 s",
     [](Options& o, std::string_view) { return o.headless = true, std::string(); }},
    {"--frames", "N", "quit after N frames through the normal quit path",
     [](Options& o, std::string_view v) { return Whole("--frames", v, o.frames, 1, INT_MAX); }},
    {"--scene", "I", "first scene: 0 logo, 1 menu, 2 world, 9 render test, 10 car test track", Scene},
    {"--seed", "N", "fixed random seed",
     [](Options& o, std::string_view v) { return Whole("--seed", v, o.seed.emplace(), 0, UINT_MAX); }},
    {"--prefs", "PATH", "use this preference file instead of the saved one", Text<&Options::prefs>},
    {"--input", "FILE", "scripted input, e.g. data/demo/city_loop.txt; frame time 1/60 s", Text<&Options::input>},
    {"--record", "FILE", "write every input event as a script that --input replays (with the same --seed); "
     "frame time 1/60 s", Text<&Options::record>},
    {"--monkey", "SEED", "random keys, taps on the controls showing and drags, from this seed",
     [](Options& o, std::string_view v) { return Whole("--monkey", v, o.monkey.emplace(), 0, UINT_MAX); }},
    {"--screenshot", "PATH", "PNG of the last frame (needs a window, e.g. under xvfb-run)",
     Text<&Options::screenshot>},
    {"--traffic", "N", "traffic cars in the world (default 8, 0 for none)",
     [](Options& o, std::string_view v) { return Whole("--traffic", v, o.traffic, 0, 512); }},
    {"--no-people", "", "no pedestrians or talking pairs (scripted runs that need clear pavements)",
     [](Options& o, std::string_view) { return o.people = false, std::string(); }},
    {"--status", "", "show the population overlay: live cars and pedestrians, FPS",
     [](Options& o, std::string_view) { return o.status = true, std::string(); }},
    {"--report", "PATH", "JSON figures: frame times, fixed steps, draw calls, memory", Text<&Options::report>},
    {"--size", "WxH", "window size (default 1280x720)", Size},
    {"--screenshot-every", "S", "with --screenshot: also PATH-<seconds>.png every S seconds of game time",
     [](Options& o, std::string_view v) {
       // The comparison also turns away "nan", which parses as a number but is not above 0.
       if (ParseNumber(v, o.screenshotEvery) && o.screenshotEvery > 0) return std::string();
       return "--screenshot-every needs a number of seconds above 0, not '" + std::string(v) + "'";
     }},
    {"--quality", "L", "rendering quality for this run, over the garage's choice: 1 low (no shadows, no anti-aliasing), 3 high",
     [](Options& o, std::string_view v) { return Whole("--quality", v, o.quality.emplace(), 1, 3); }},
    {"--setting", "NAME=VALUE", "override one outside address or identifier (repeatable; see README)", Setting},
    {"--help", "", "show this help and quit", [](Options& o, std::string_view) { return o.help = true, std::string(); }},
    {"--version", "", "show the version and quit",
     [](Options& o, std::string_view) { return o.version = true, std::string(); }},
};

}  // namespace

std::span<const Flag> Flags() { return kFlags; }

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  // Starts at 1 to step over the program's name.
  for (int i = 1; i < argc; ++i) {
    const std::string_view name = argv[i];
    const Flag* flag = nullptr;
    for (const Flag& f : kFlags)
      if (f.name == name) flag = &f;
    if (!flag) {
      error = "unknown flag '" + std::string(name) + "'";
      return std::nullopt;
    }
    std::string_view value;
    if (!flag->value.empty()) {
      // A missing value, or the next flag where the value should be.
      if (i + 1 >= argc || !*argv[i + 1] || std::string_view(argv[i + 1]).starts_with("--")) {
        error = std::string(name) + " needs " + std::string(flag->value);
        return std::nullopt;
      }
      // Moves i onto the value, so the loop goes on behind it. A value with a single dash gets
      // this far: "--frames -1" is refused by the range check in apply, not as a missing value.
      value = argv[++i];
    }
    error = flag->apply(o, value);
    if (!error.empty()) return std::nullopt;
  }
  return o;
}

}  // namespace app
