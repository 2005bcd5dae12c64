/*
 * Decides from a stream's first line or page whether a printer could have been sent it. Feed
 * examines bytes until a CR LF or a form feed sets started_, then only counts them against the
 * limit; Finish refuses a stream that never got that far. The flags live between calls, so a piece
 * may end between CR and LF or between ESC and its command byte.
 */
#include "app/printer_stream_check.h"

#include <cstdio>

namespace vordane {
namespace {

constexpr unsigned char kEscape = 27;

// The control codes an ESC/P printer line may hold besides CR and ESC.
bool IsLineCode(unsigned char byte) {
  switch (byte) {
    case 8:   // BS
    case 9:   // HT
    case 11:  // VT
    case 14:  // SO: double width
    case 15:  // SI: condensed
    case 18:  // DC2
    case 20:  // DC4
      return true;
    default:
      return false;
  }
}

std::string ByteText(unsigned char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

}  // namespace

bool PrinterStreamCheck::Feed(std::string_view bytes, std::string& error) {
  // seen_ grows only by sizes that passed this test, so it stays within kMostBytes and the
  // subtraction cannot wrap.
  if (bytes.size() > kMostBytes - seen_) {
    error = "it is longer than " + std::to_string(kMostBytes >> 20) +
            " MB, more than any printer stream of a job";
    return false;
  }
  for (size_t i = 0; i < bytes.size() && !started_; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    const size_t at = seen_ + i;
    if (at >= kFirstLineBytes) {
      error = "its first line runs past " + std::to_string(kFirstLineBytes) +
              " bytes without a line end";
      return false;
    }
    // The byte after ESC passes whatever its value, so a line feed there does not end the line.
    if (escape_) {
      escape_ = false;
    } else if (byte == kEscape) {
      escape_ = true;
    } else if (byte == '\n') {
      if (!after_cr_) {
        error =
            "its first line ends in LF alone, as text does (a printer stream's lines end in "
            "CR LF)";
        return false;
      }
      started_ = true;
    } else if (byte == '\f') {
      started_ = true;
    } else if (byte == '\r') {
      after_cr_ = true;
      // Skips the reset below: CR CR LF ends the line well, while CR, "A", LF is refused.
      continue;
    } else if ((byte < 32 || byte == 127) && !IsLineCode(byte)) {
      error = "byte " + std::to_string(at + 1) + " is " + ByteText(byte) +
              ", which no printer line holds";
      return false;
    }
    after_cr_ = false;
  }
  seen_ += bytes.size();
  return true;
}

bool PrinterStreamCheck::Finish(std::string& error) const {
  if (started_) return true;
  error = seen_ == 0 ? "it is empty" : "it has no line end (CR LF) and no form feed";
  return false;
}

}  // namespace vordane
