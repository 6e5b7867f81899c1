#include "platform/core/log.h"

#include <cstdio>

#include "platform/core/utf8.h"

namespace eng {
namespace {
bool g_capture = false;
bool g_quiet = false;
std::vector<std::string> g_lines;
}  // namespace

// An entry is one line: the line breaks of a multi-line message (SQLite
// has some) become spaces. Written through a buffer on the stack, so that
// logging allocates nothing unless a test captures the lines.
void Log(std::string_view text) {
  auto flatten = [](char c) { return c == '\n' || c == '\r' ? ' ' : c; };
  if (g_capture) {
    std::string& line = g_lines.emplace_back(text);
    for (char& c : line) c = flatten(c);
  }
  if (g_quiet) return;
  char buffer[256];
  size_t used = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (used == sizeof buffer || i == text.size()) {
      std::fwrite(buffer, 1, used, stderr);
      used = 0;
    }
    if (i < text.size()) buffer[used++] = flatten(text[i]);
  }
  std::fputc('\n', stderr);
}


std::string Escaped(std::string_view text, size_t maxBytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (out.size() >= maxBytes) {
      out += "...";
      break;
    }
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const size_t n = utf8::SequenceLength(text, i);
    if (n == 0 || c < 0x20 || c == 0x7f || c == '\\') {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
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
