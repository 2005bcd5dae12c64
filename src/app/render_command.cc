/*
 * Turns a saved printer stream into a PDF or text file. RunRenderCommand settles the form, opens
 * the input, makes sure the output is another file, and only then opens the output.
 * ReadPrinterStream drives both forms: it passes each piece through the check and the page reader,
 * and hands finished pages to a callback that writes them. Commit comes last, after reading and
 * writing have both succeeded.
 */
#include "app/render_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/option_table.h"
#include "app/output_checks.h"
#include "app/printer_stream_check.h"
#include "outputs/file_forms.h"
#include "platform/files/file_writer.h"
#include "platform/files/wall_clock.h"
#include "platform/pdf/pdf_renderer.h"
#include "services/printable_name.h"
#include "services/printed_pages.h"

namespace vordane {
namespace {

// A failure (1), or a refusal (2), which its usage lines follow.
int Report(const std::string& reason, int status = 1) {
  if (status == 2) {
    std::fputs(RefusalText(Command::kRender, reason).c_str(), stderr);
  } else {
    std::fprintf(stderr, "vordane render: %s\n", reason.c_str());
  }
  return status;
}

// "wrote spool.pdf: 3 pages", as make says what it wrote.
int Wrote(const std::string& path, size_t pages) {
  std::fprintf(stderr, "wrote %s: %zu %s\n", PrintableName(path).c_str(), pages,
               pages == 1 ? "page" : "pages");
  return 0;
}

// The forms `vordane render` writes.
constexpr OutputForm kRenderForms[] = {
    {FileForm::kPdf, "pdf", ".pdf", "PDF pages"},
    {FileForm::kTxt, "txt", ".txt", "the pages as UTF-8 text"},
};
// The place of the text form in kRenderForms, compared with the chosen index: reordering the table
// means changing this too.
constexpr size_t kText = 1;

}  // namespace

std::span<const OutputForm> RenderOutputForms() { return kRenderForms; }

bool ReadPrinterStream(const std::function<ssize_t(char*, size_t)>& read, const std::string& name,
                       const std::function<void(const PrintedPage&)>& take, std::string& error) {
  PageReader reader;
  PrinterStreamCheck check;
  std::string fault;
  const auto refuse = [&] {
    error = PrintableName(name) + " is not a printer stream: " + fault;
    return false;
  };
  std::string buffer(65536, '\0');
  for (;;) {
    const ssize_t n = read(buffer.data(), buffer.size());
    // A read interrupted by a signal has failed without taking data, so it is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = DescribeFileError("cannot read", name, errno);
      return false;
    }
    if (n == 0) break;
    const std::string_view bytes(buffer.data(), static_cast<size_t>(n));
    // The check sees each piece before the page reader does, so no page is made from a refused
    // piece. Pages of earlier pieces may already have gone to `take`, so a caller must discard its
    // output when this function returns false.
    if (!check.Feed(bytes, fault)) return refuse();
    FeedPageByPage(reader, bytes, take);
  }
  if (!check.Finish(fault)) return refuse();
  // What the reader still holds at the end of the stream, such as a last page without a form feed,
  // comes out only here.
  for (const PrintedPage& page : reader.Finish()) take(page);
  return true;
}

int RunRenderCommand(const RenderCommand& command, double time_scale) {
  if (command.output_path == "-") {
    return Report("-o needs a file name (OUT.pdf or OUT.txt)", 2);
  }
  // "-" was refused above, so no form is named for standard output; the empty string also keeps
  // the hint about "-" out of the error text.
  const FormChoice form = ChooseOutputForm(kRenderForms, command.output_path, command.format, "");
  if (!form.index) {
    return Report(form.error, 2);
  }
  RemoveTemporariesOnStopSignals();
  IgnoreOutputLimitSignals();

  const int input = open(command.input_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (input < 0) return Report(DescribeFileError("cannot open", command.input_path, errno));

  // The output must not be the input itself, under whatever name.
  struct stat input_info {};
  struct stat output_info {};
  // Device and inode also match through links and other spellings of the path. An output that does
  // not exist yet makes stat fail and passes.
  if (fstat(input, &input_info) == 0 && stat(command.output_path.c_str(), &output_info) == 0 &&
      input_info.st_dev == output_info.st_dev && input_info.st_ino == output_info.st_ino) {
    close(input);
    return Report(PrintableName(command.output_path) + " is the input " +
                      PrintableName(command.input_path) + " itself; give another output name",
                  2);
  }

  const auto from_input = [input](char* buffer, size_t size) {
    return ::read(input, buffer, size);
  };
  // Declared before the PDF writer, whose sink refers to it, so it outlives that writer on every
  // return.
  FileWriter output;
  if (!output.Open(command.output_path, OutputFileOptions(time_scale))) {
    close(input);
    return Report(output.error());
  }

  if (*form.index == kText) {
    // Text is written a page at a time as well.
    bool written = true;
    size_t pages = 0;
    std::string error;
    const bool read = ReadPrinterStream(
        from_input, command.input_path,
        [&](const PrintedPage& page) {
          // After a failed write the && skips further writes, though reading goes on to the end.
          // The form feed goes before each page but the first: three pages have two, and none
          // follows the last.
          written = written && output.Write((pages == 0 ? "" : "\f") + PagesToText({page}));
          ++pages;
        },
        error);
    close(input);
    // A read failure is reported ahead of a write failure, and returning without Commit leaves the
    // output unfinished.
    if (!read) return Report(error);
    if (!written || !output.Commit()) return Report(output.error());
    return Wrote(command.output_path, pages);
  }

  PdfInfo info;
  const size_t slash = command.input_path.rfind('/');
  // The title is the file name alone: "spool/job.prn" gives "job.prn".
  info.title =
      slash == std::string::npos ? command.input_path : command.input_path.substr(slash + 1);
  info.created = WallClock().Now();
  info.paper = command.paper;
  std::string error;
  auto writer = PdfWriter::Start([&output](std::string_view bytes) { return output.Write(bytes); },
                                 info, error);
  if (writer == nullptr) {
    close(input);
    return Report(error);
  }
  // The stream is read and drawn a piece at a time, so that a long spool
  // file, however many pages it holds, needs no more memory than a page.
  bool written = true;
  size_t pages = 0;
  const bool read = ReadPrinterStream(
      from_input, command.input_path,
      [&](const PrintedPage& page) {
        written = written && writer->AddPage(page);
        ++pages;
      },
      error);
  close(input);
  if (!read) return Report(error);
  // Finish stands first so that it runs even after a page has failed; the other order would skip
  // it.
  written = writer->Finish() && written;
  writer.reset();
  if (!written) {
    // The failure may be the PDF writer's own, with no error recorded in the file writer, hence
    // the general message.
    return Report(output.error().empty() ? "cannot write " + PrintableName(command.output_path)
                                         : output.error());
  }
  if (!output.Commit()) return Report(output.error());
  return Wrote(command.output_path, pages);
}

}  // namespace vordane
