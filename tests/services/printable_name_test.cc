#include "services/printable_name.h"

#include <gtest/gtest.h>

#include <string>

namespace vordane {
namespace {

TEST(PrintableNameTest, WhatATerminalWouldObeyIsEscapedAndNothingElse) {
  struct Case {
    std::string name;
    std::string printed;
  };
  const Case kCases[] = {
      {"worksheet-0537.pdf", "worksheet-0537.pdf"},
      {"Mary\xe2\x80\x99s key \xc3\xa9t\xc3\xa9.pdf",
       "Mary\xe2\x80\x99s key \xc3\xa9t\xc3\xa9.pdf"},
      {"a\nb\rc\td", "a\\nb\\rc\\td"},
      {"a\x1b[31m.pdf", "a\\x1b[31m.pdf"},
      {std::string("nul\0.pdf", 8), "nul\\x00.pdf"},
      {"del\x7f", "del\\x7f"},
      // C1 controls as UTF-8, and as lone bytes (a terminal in an 8-bit
      // locale takes 0x9B as CSI).
      {"c1\xc2\x9b", "c1\\u009b"},
      {"lone\x9b[2J", "lone\\x9b[2J"},
      // A right-to-left override would show the name's end first.
      {"key\xe2\x80\xae"
       "fdp.exe",
       "key\\u202efdp.exe"},
      {"back\\slash", "back\\slash"},
  };
  for (const Case& c : kCases) EXPECT_EQ(PrintableName(c.name), c.printed) << c.printed;
}

}  // namespace
}  // namespace vordane
