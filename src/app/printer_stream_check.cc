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

std::string PrinterStreamCheck::Feed(std::string_view bytes) {
  if (bytes.size() > kMostBytes - seen_) {
    return "it is longer than " + std::to_string(kMostBytes >> 20) +
           " MB, more than any printer stream of a job";
  }
  for (size_t i = 0; i < bytes.size() && !started_; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    const size_t at = seen_ + i;
    if (at >= kFirstLineBytes) {
      return "its first line runs past " + std::to_string(kFirstLineBytes) +
             " bytes without a line end";
    }
    if (escape_) {
      escape_ = false;
    } else if (byte == kEscape) {
      escape_ = true;
    } else if (byte == '\n') {
      if (!after_cr_) {
        return "its first line ends in LF alone, as text does (a printer stream's lines end in "
               "CR LF)";
      }
      started_ = true;
    } else if (byte == '\f') {
      started_ = true;
    } else if (byte == '\r') {
      after_cr_ = true;
      continue;
    } else if ((byte < 32 || byte == 127) && !IsLineCode(byte)) {
      return "byte " + std::to_string(at + 1) + " is " + ByteText(byte) +
             ", which no printer line holds";
    }
    after_cr_ = false;
  }
  seen_ += bytes.size();
  return {};
}

std::string PrinterStreamCheck::Finish() const {
  if (started_) return {};
  if (seen_ == 0) return "it is empty";
  return "it has no line end (CR LF) and no form feed";
}

}  // namespace vordane
