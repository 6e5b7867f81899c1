#include "platform/core/log.h"

#include <cstdio>

namespace eng {
namespace {
bool g_capture = false;
bool g_quiet = false;
std::vector<std::string> g_lines;
}  // namespace

// An entry is one line: the line breaks of a multi-line message (SQLite
// has some) become spaces.
void Log(std::string_view text) {
  std::string line(text);
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  if (g_capture) g_lines.push_back(line);
  if (!g_quiet) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
}

namespace log {
void StartCapture() {
  g_capture = true;
  g_lines.clear();
}
void StopCapture() {
  g_capture = false;
  g_lines.clear();
}
const std::vector<std::string>& Captured() { return g_lines; }
bool Contains(std::string_view fragment) {
  for (const auto& l : g_lines)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}
void SetQuiet(bool quiet) { g_quiet = quiet; }
}  // namespace log
}  // namespace eng
