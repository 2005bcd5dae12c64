#ifndef VORDANE_PLATFORM_PRINTERS_PRINTER_DESTINATIONS_H_
#define VORDANE_PLATFORM_PRINTERS_PRINTER_DESTINATIONS_H_

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/clock.h"
#include "services/printer_port.h"
#include "typeset/paper.h"

namespace vordane {

// Where printed jobs go, as the --printer option names it:
// - no option: each job becomes a PDF in the current folder;
// - an existing folder, or any path ending in "/": a PDF there (a missing
//   folder named with its "/" is created when the port is made);
// - "lp" or "lp:QUEUE": the job's PDF goes to the system print queue (the
//   default one, or QUEUE) through the `lp` command;
// - anything else: a file or device that receives the job's raw bytes,
//   appended (a spool file, /dev/usb/lp0). "./lp" is the file named lp. A
//   name that does not exist must have an ending ("spool.prn") or be under
//   /dev: "pdfs" is refused as a folder that is not there.
struct PrinterDestination {
  enum class Kind { kPdfFolder, kRawFile, kPrintQueue };
  Kind kind = Kind::kPdfFolder;
  std::string path = ".";  // the folder or the file; unused for the queue
  std::string queue;       // kPrintQueue: the queue's name, empty for lp's default
};

// Reads a --printer value. Returns nullopt, with the reason in `error`, for
// a queue name no queue can have (only letters, digits and "_-.@/" are
// allowed, so that no shell or option syntax can slip through), and for a
// missing name without an ending.
std::optional<PrinterDestination> ParsePrinterDestination(
    const std::optional<std::string>& printer_option, std::string& error);

// How the PDFs that jobs become look: the printer's page (classic) or
// typeset from the job's problems, and their paper. Raw files and devices
// always get the printer's bytes.
struct PdfLook {
  bool typeset = false;
  Paper paper = Paper::kLetter;
};
// How long a printer device may take no bytes before the job fails.
inline constexpr double kDeviceTimeoutSeconds = 30;

// A printer port, or the reason there is none.
struct PrinterPortSetup {
  std::unique_ptr<PrinterPort> port;  // null when `error` is set
  std::string error;                  // for the command line's error report
};

// The printer port for a --printer value (see PrinterDestination); the
// clock names the saved files. The port lives as long as the program.
//
// Every port raises the printer failure with Fail() when its destination
// cannot take the job: at the job's first byte when the file or folder
// cannot be opened, at the write that fails, or at the end of the job when
// the PDF cannot be completed or the print queue refuses it. The messages,
// by the system's reason (errno):
// - "Out of paper": no room left (ENOSPC, EDQUOT, EFBIG);
// - "Device timeout": nothing there to take the job (ENOENT, ENOTDIR,
//   ENXIO, ENODEV, EPIPE, ETIMEDOUT, EAGAIN, EBUSY, ...), a missing `lp`, a
//   queue that lpstat does not know, an `lp` that does not answer;
// - "Device fault": everything else (EACCES, EPERM, EROFS, EIO, EISDIR,
//   ...), and an `lp` that refuses the job.
// The cause names the path and the system's words for the reason.
//
// A FIFO with no reader, or a device that takes no bytes, for
// `device_timeout_seconds` is "Device timeout". A PDF's name is claimed when
// its job begins (worksheet-...-2.pdf when another file has the name), and
// BeginJob()'s text names the file the job becomes.
PrinterPortSetup MakePrinterPort(const std::optional<std::string>& printer_option, Clock& clock,
                                 const PdfLook& look = {},
                                 double device_timeout_seconds = kDeviceTimeoutSeconds);

// The port for a parsed destination.
std::unique_ptr<PrinterPort> MakePrinterPort(const PrinterDestination& destination, Clock& clock,
                                             const PdfLook& look = {},
                                             double device_timeout_seconds = kDeviceTimeoutSeconds);

// "worksheet-NNNN-YYYYMMDD-HHMMSS.pdf": NNNN is the sheet number with
// leading zeros ("0537" for the field " 537").
std::string JobFileName(const PrintJobInfo& job, const LocalDateTime& when);

// The printer failure message for a system error number (see above).
std::string_view PrinterFailureMessage(int error_number);

}  // namespace vordane

#endif  // VORDANE_PLATFORM_PRINTERS_PRINTER_DESTINATIONS_H_
