#include "app/options.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace app {
namespace {

template <class T>
bool ParseNumber(std::string_view s, T& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

const char* Usage() {
  return "usage: zelvar [--headless] [--frames N] [--scene I] [--seed N] [--prefs PATH]\n"
         "              [--input FILE] [--screenshot PATH] [--report PATH] [--size WxH]\n"
         "  --input FILE  scripted input; the frame time is then a fixed 1/60 s,\n"
         "                so a script plays the same in a window as --headless\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string_view(argv[++i]);
    };
    auto number = [&](auto& out) {
      auto v = value();
      if (!v || !ParseNumber(*v, out)) {
        error = std::string(flag) + " needs a number";
        return false;
      }
      return true;
    };
    auto text = [&](std::string& out) {
      auto v = value();
      if (!v) {
        error = std::string(flag) + " needs a value";
        return false;
      }
      out = *v;
      return true;
    };
    bool ok = true;
    if (flag == "--headless") o.headless = true;
    else if (flag == "--frames") ok = number(o.frames);
    else if (flag == "--scene") ok = number(o.scene);
    else if (flag == "--seed") {
      unsigned s = 0;
      ok = number(s);
      o.seed = s;
    } else if (flag == "--prefs") ok = text(o.prefs);
    else if (flag == "--input") ok = text(o.input);
    else if (flag == "--screenshot") ok = text(o.screenshot);
    else if (flag == "--report") ok = text(o.report);
    else if (flag == "--size") {
      std::string s;
      ok = text(s);
      const auto x = s.find('x');
      if (ok && (x == std::string::npos || !ParseNumber(std::string_view(s).substr(0, x), o.width) ||
                 !ParseNumber(std::string_view(s).substr(x + 1), o.height))) {
        error = "--size needs WIDTHxHEIGHT";
        ok = false;
      }
    } else {
      error = "unknown flag " + std::string(flag);
      ok = false;
    }
    if (!ok) return std::nullopt;
  }
  return o;
}

}  // namespace app
