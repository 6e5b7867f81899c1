#pragma once
// Runs a shell command for the tests of the executable: its exit code and
// everything it printed (stdout and stderr, as the command redirects them).
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace test {

struct CommandResult {
  int exit = -1;  // -1 when it did not exit normally
  std::string output;
};

inline CommandResult RunCommand(const std::string& command) {
  CommandResult r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.output.append(buffer, n);
  const int status = pclose(pipe);
  r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Lines of a text (a last line without a newline counts).
inline int LineCount(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n + (!text.empty() && text.back() != '\n');
}

}  // namespace test
