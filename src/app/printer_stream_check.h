#ifndef VORDANE_APP_PRINTER_STREAM_CHECK_H_
#define VORDANE_APP_PRINTER_STREAM_CHECK_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace vordane {

// Whether a byte stream that `vordane render` is given is a raw printer
// stream, decided as early as it can be, so that a PDF, a zip, a text file
// or /dev/zero is refused at once and nothing is read without bound:
// - the stream's start, up to its first line feed or form feed, holds only
//   what a printer line holds: characters (32-126, 128-255), CR, the ESC/P
//   one-byte codes (BS, HT, VT, SO, SI, DC2, DC4) and ESC with its command
//   byte; its first line feed follows a CR (a printer's lines end in CR LF,
//   a text file's in LF alone); and that first line or page ends within
//   kFirstLineBytes;
// - the stream has such a line end or a form feed at all;
// - it is at most kMostBytes long.
// After its start the stream is read as the printer reads it.
class PrinterStreamCheck {
 public:
  // Four times the longest stream `vordane make` writes (999 versions of 100
  // systems problems under a 200-character heading: 15.3 MB).
  static constexpr size_t kMostBytes = size_t{64} << 20;
  // A printed line is 80 characters; its codes and overprinting add some.
  static constexpr size_t kFirstLineBytes = 4096;

  // Looks at the next bytes of the stream. False, with the reason it is not
  // a printer stream in `error` ("its first line ends in LF alone, ..."),
  // when they show it is not.
  bool Feed(std::string_view bytes, std::string& error);
  // The stream has ended: false, with the reason, when it was none.
  bool Finish(std::string& error) const;

 private:
  size_t seen_ = 0;
  bool started_ = false;  // the first line feed or form feed has been seen
  bool after_cr_ = false;
  bool escape_ = false;
};

}  // namespace vordane

#endif  // VORDANE_APP_PRINTER_STREAM_CHECK_H_
