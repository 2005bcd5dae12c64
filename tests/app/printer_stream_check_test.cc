/*
 * Cuts whole streams into equal pieces, feeds them to PrinterStreamCheck and compares the reason
 * for refusal with the expected text. Feed runs until it refuses or the bytes run out, then Finish
 * judges the stream as a whole. A last test feeds one check far more data to find its size limit.
 */
#include "app/printer_stream_check.h"

#include <gtest/gtest.h>

#include <string>

namespace vordane {
namespace {

// The reason a whole stream is refused, fed in pieces of `piece` bytes.
std::string Refusal(const std::string& stream, size_t piece) {
  // The check carries state from one Feed to the next, so each stream needs its own.
  PrinterStreamCheck check;
  std::string reason;
  // An empty stream makes no Feed call, so "it is empty" has to come from Finish.
  for (size_t at = 0; at < stream.size(); at += piece) {
    if (!check.Feed(std::string_view(stream).substr(at, piece), reason)) return reason;
  }
  if (!check.Finish(reason)) return reason;
  return "";
}

TEST(PrinterStreamCheckTest, AStreamIsJudgedByItsStartWhateverPiecesItComesIn) {
  const std::string lf_alone =
      "its first line ends in LF alone, as text does (a printer stream's lines end in CR LF)";
  struct Case {
    std::string stream;
    std::string reason;  // empty: a printer stream
  };
  const Case kCases[] = {
      {"      ROOM 14\r\n\r\nDATE ___\r\n\fKEY\r\n\x1bP\f", ""},
      {"x\fx\f", ""},
      {"\x1bP\r\n", ""},
      {"\x1b\n\r\n", ""},  // ESC takes the byte after it, whatever it is
      {"\x0fsmall\x12\r\n", ""},
      {"text\n", lf_alone},
      {"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n", lf_alone},
      {"a\r b\n", lf_alone},
      {std::string("\0\0\0", 3), "byte 1 is 0x00, which no printer line holds"},
      {"PK\x03\x04", "byte 3 is 0x03, which no printer line holds"},
      {"ok\x7f\r\n", "byte 3 is 0x7F, which no printer line holds"},
      {"", "it is empty"},
      {"one line", "it has no line end (CR LF) and no form feed"},
      {std::string(4096, 'x') + "\r\n", "its first line runs past 4096 bytes without a line end"},
      // After its start a stream is the printer's to read.
      {"ok\r\n" + std::string(10, '\0') + "\n", ""},
  };
  for (const Case& c : kCases) {
    // Size 1 splits every CR LF and ESC pair between calls; 65536 holds even the longest case,
    // 4098 bytes, in one.
    for (const size_t piece : {size_t{1}, size_t{3}, size_t{65536}}) {
      EXPECT_EQ(Refusal(c.stream, piece), c.reason) << c.stream.substr(0, 40) << " by " << piece;
    }
  }
}

TEST(PrinterStreamCheckTest, NothingIsReadPastTheBound) {
  PrinterStreamCheck check;
  std::string reason;
  // Ends the first line early; otherwise the x's would be refused for running past 4096 bytes.
  ASSERT_TRUE(check.Feed("ok\r\n", reason));
  const std::string mega(size_t{1} << 20, 'x');
  // 4 bytes and 63 MiB still pass; the next piece makes 64 MiB and 4 bytes.
  for (int i = 0; i < 63; ++i) ASSERT_TRUE(check.Feed(mega, reason)) << i;
  EXPECT_FALSE(check.Feed(mega, reason));
  EXPECT_EQ(reason, "it is longer than 64 MB, more than any printer stream of a job");
}

}  // namespace
}  // namespace vordane
