#ifndef VORDANE_APP_RENDER_COMMAND_H_
#define VORDANE_APP_RENDER_COMMAND_H_

#include <sys/types.h>

#include <functional>
#include <span>
#include <string>

#include "app/options.h"
#include "outputs/file_forms.h"
#include "services/printed_pages.h"

namespace vordane {

// The forms `vordane render` writes (PDF, text), in the order its help
// lists them.
std::span<const OutputForm> RenderOutputForms();

// `vordane render FILE -o OUT`: reads the saved raw printer stream FILE as
// the printer would print it and writes its pages to OUT, in the form
// --format or OUT's ending (.pdf, .txt, in any case) names: the same PDF a
// printed job makes (titled with FILE's name), or the pages as text. OUT
// appears only when complete (see FileWriter), and never replaces FILE
// itself. Returns the exit status: 0; 1 with the reason on standard error;
// 2 for an output it cannot write or when OUT is FILE. A stop signal removes
// the unfinished output and exits 128 + N. A device or FIFO as OUT that
// takes nothing for 30 seconds times `time_scale` fails.
// A stream that is not a printer stream (see PrinterStreamCheck: a PDF, a
// zip, a text file, /dev/zero, more than 64 MB) is refused with one line
// and status 1, as soon as that shows, with nothing written.
int RunRenderCommand(const RenderCommand& command, double time_scale = 1.0);

// Reads a printer stream piece by piece through `read` (the bytes read, 0
// at its end, -1 with errno set), checks it as it comes (PrinterStreamCheck)
// and hands each page to `take` as soon as it is complete, so that a long
// spool file needs no more memory than a page. False, with the reason in
// `error` and `name` for the stream ("NAME is not a printer stream:
// REASON", "cannot read NAME: REASON"), when it cannot be read or is none.
bool ReadPrinterStream(const std::function<ssize_t(char*, size_t)>& read, const std::string& name,
                       const std::function<void(const PrintedPage&)>& take, std::string& error);

}  // namespace vordane

#endif  // VORDANE_APP_RENDER_COMMAND_H_
