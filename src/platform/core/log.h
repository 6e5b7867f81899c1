#pragma once
// The diagnostic log: plain text lines, no levels. Lines go to stderr and to
// an in-memory ring that tests read back.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

void Log(std::string_view line);

// Text from outside the game (a network's message, a web error) made safe
// for one log line: control characters, backslashes and bytes that are not
// UTF-8 become \xNN escapes, and the result is cut at maxBytes with "...".
std::string Escaped(std::string_view text, size_t maxBytes = 200);

namespace log {
// Keeps every line logged from now on (until StopCapture) for tests.
void StartCapture();
void StopCapture();
const std::vector<std::string>& Captured();
bool Contains(std::string_view fragment);
// Silences stderr output (tests and benchmarks that log a lot).
void SetQuiet(bool quiet);
}  // namespace log

}  // namespace eng
