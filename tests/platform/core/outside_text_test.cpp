// Text from outside the game: escaped for one log line, or cleaned for the screen.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/utf8.h"

namespace {

TEST(OutsideText, EscapedIsOneCappedLineAndCleanKeepsOnlyWellFormedText) {
  // A backslash is escaped too, so text that already contains "\x0a" can't be confused with an
  // escaped newline. E2 82 is the start of a three-byte character cut short, and C1 can't begin
  // any well-formed one.
  const struct {
    std::string in, escaped, clean;
  } cases[] = {
      {"plain Привет", "plain Привет", "plain Привет"},
      {"two\nlines\r\t", "two\\x0alines\\x0d\\x09", "twolines"},
      {"back\\slash", "back\\x5cslash", "back\\slash"},
      {"bad \xff\xc0\xe2\x82 end", "bad \\xff\\xc0\\xe2\\x82 end", "bad  end"},
      {"overlong \xc1\xbf", "overlong \\xc1\\xbf", "overlong "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(eng::Escaped(c.in), c.escaped) << c.in;
    EXPECT_EQ(eng::utf8::Clean(c.in), c.clean) << c.in;
  }
  const std::string longText(1000, 'a');
  // The cap counts the kept characters only, so the result here is 13 long.
  EXPECT_EQ(eng::Escaped(longText, 10), std::string(10, 'a') + "...");
  EXPECT_EQ(eng::Escaped(std::string(10, 'a'), 10), std::string(10, 'a')) << "nothing cut, no dots";
}

}  // namespace
