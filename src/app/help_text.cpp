// --help, --version and the man page, all from the one flag table.
#include <algorithm>
#include <string>

#include "app/build_info.h"
#include "app/options.h"

namespace app {
namespace {

// HelpText both measures and prints this string, so the column width always fits the text.
std::string Invocation(const Flag& f) {
  std::string s(f.name);
  if (!f.value.empty()) s += " " + std::string(f.value);
  return s;
}

// Text for roff: backslashes and dashes escaped, no line starting with a control character.
std::string Roff(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') out += "\\e";
    else if (c == '-') out += "\\-";
    else out += c;
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

// A paragraph broken into lines of at most 79 characters, at spaces.
std::string Wrap(std::string_view text) {
  constexpr size_t kWidth = 79;
  std::string out;
  size_t lineStart = 0;
  while (!text.empty()) {
    const size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    // The + 1 is the joining space: 73 characters still take a 5-letter word (79) but not a
    // 6-letter one. A word longer than the width stays whole on its own line, since an empty line
    // is never broken.
    if (out.size() > lineStart && out.size() - lineStart + 1 + word.size() > kWidth) {
      out += '\n';
      lineStart = out.size();
    } else if (out.size() > lineStart) {
      out += ' ';
    }
    out += word;
    // The last word must end the loop explicitly: npos + 1 wraps to 0, which would hand back the
    // same text for ever.
    text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
  }
  return out + "\n";
}

}  // namespace

std::string HelpText() {
  size_t width = 0;
  for (const Flag& f : Flags()) width = std::max(width, Invocation(f).size());
  std::string s = "Usage: zelvar [FLAG]...\n" +
                  Wrap("Zelvar, " + std::string(about::kSummary) + ". " + std::string(about::kDescription)) + "\n";
  for (const Flag& f : Flags()) {
    const std::string inv = Invocation(f);
    // Cannot go below zero, as width is the maximum over the same table. With width 20, an
    // 8-character flag gets 14 spaces.
    s += "  " + inv + std::string(width + 2 - inv.size(), ' ') + std::string(f.help) + "\n";
  }
  s += "\n" + Wrap(about::kSaves) + Wrap(about::kData);
  return s;
}

std::string VersionText() {
  std::string s = "zelvar " + std::string(build::kVersion);
  if (*build::kCommit) s += " (commit " + std::string(build::kCommit) + ")";
  return s + "\n";
}

std::string ManPage() {
  std::string s = ".TH ZELVAR 6 \"\" \"zelvar " + Roff(build::kVersion) + "\" \"Games\"\n";
  s += ".SH NAME\nzelvar \\- " + Roff(about::kSummary) + "\n";
  s += ".SH SYNOPSIS\n.B zelvar\n[\\fIFLAG\\fR]...\n";
  s += ".SH DESCRIPTION\n" + Roff(about::kDescription) + "\n";
  s += ".SH OPTIONS\n";
  for (const Flag& f : Flags()) {
    // The .TP macro takes the next line as the tag and what follows as its indented body, so the
    // newline before the help matters. Font escapes are added outside Roff, which would escape
    // their backslashes.
    s += ".TP\n.B " + Roff(f.name);
    if (!f.value.empty()) s += " \\fI" + Roff(f.value) + "\\fR";
    s += "\n" + Roff(f.help) + "\n";
  }
  s += ".SH FILES\n" + Roff(about::kSaves) + "\n";
  s += ".SH ENVIRONMENT\n" + Roff(about::kData) + "\n";
  return s;
}

}  // namespace app
