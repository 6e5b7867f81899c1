/*
 * Checks that line breaks inside a message become spaces, one per character, so \r\n leaves two
 * and the entry stays whole.
 */
#include "platform/core/log.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(LogTest, AnEntryIsOneLine) {
  log::SetQuiet(true);
  log::StartCapture();
  Log("database disk image is malformed\nmalformed inverted index\r\nfor FTS");
  ASSERT_EQ(log::Captured().size(), 1u);
  EXPECT_EQ(log::Captured()[0], "database disk image is malformed malformed inverted index  for FTS");
  log::StopCapture();
  log::SetQuiet(false);
}

}  // namespace
}  // namespace eng
