#pragma once
// UTF-8 checks for text that comes from outside (the store, the network).
#include <cstddef>
#include <string>
#include <string_view>

namespace eng::utf8 {

// Length of the well-formed sequence starting at text[i], or 0 when it is
// malformed (a stray continuation byte, a cut or overlong sequence).
size_t SequenceLength(std::string_view text, size_t i);
// The text without its malformed bytes and control characters.
std::string Clean(std::string_view text);

}  // namespace eng::utf8
