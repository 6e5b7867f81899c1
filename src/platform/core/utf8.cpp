/*
 * Checks text one sequence at a time; Clean copies the sequences that pass and drops the rest.
 */
#include "platform/core/utf8.h"

namespace eng::utf8 {

size_t SequenceLength(std::string_view s, size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte's top bits give the length: 0xE2 >> 4 is 14, so three bytes.
  const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > s.size() || (n == 2 && c < 0xC2)) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return 0;
  return n;
}

std::string Clean(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const size_t n = SequenceLength(text, i);
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (n > 0 && c >= 0x20 && c != 0x7f) out.append(text.substr(i, n));
    // A malformed byte is skipped alone.
    i += n ? n : 1;
  }
  return out;
}

}  // namespace eng::utf8
