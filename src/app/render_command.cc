#include "app/render_command.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/job_file.h"
#include "platform/pdf_renderer.h"
#include "platform/wall_clock.h"
#include "services/printed_pages.h"

namespace vordane {
namespace {

int Report(const std::string& reason) {
  std::fprintf(stderr, "vordane render: %s\n", reason.c_str());
  return 1;
}

}  // namespace

int RunRenderCommand(const RenderCommand& command) {
  const int input = open(command.input_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (input < 0) return Report(DescribeFileError("cannot open", command.input_path, errno));

  PdfInfo info;
  const size_t slash = command.input_path.rfind('/');
  info.title =
      slash == std::string::npos ? command.input_path : command.input_path.substr(slash + 1);
  info.created = WallClock().Now();
  info.paper = PaperNamed(command.paper).value_or(Paper::kLetter);

  JobFile output;
  if (!output.Open(command.output_path)) {
    close(input);
    return Report(output.error());
  }
  std::string error;
  auto writer = PdfWriter::Start([&output](std::string_view bytes) { return output.Write(bytes); },
                                 info, error);
  if (writer == nullptr) {
    close(input);
    return Report(error);
  }

  // The stream is read and drawn a piece at a time, so a long spool file
  // needs no more memory than a page.
  PageReader reader;
  bool written = true;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(input, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int reason = errno;
      close(input);
      return Report(DescribeFileError("cannot read", command.input_path, reason));
    }
    if (n == 0) break;
    reader.Feed(std::string_view(buffer, static_cast<size_t>(n)));
    for (const PrintedPage& page : reader.TakeFinishedPages()) {
      written = written && writer->AddPage(page);
    }
  }
  close(input);
  for (const PrintedPage& page : reader.Finish()) written = written && writer->AddPage(page);
  written = writer->Finish() && written;
  writer.reset();
  if (!written) {
    return Report(output.error().empty() ? "cannot write " + command.output_path : output.error());
  }
  if (!output.Commit()) return Report(output.error());
  return 0;
}

}  // namespace vordane
