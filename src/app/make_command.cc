#include "app/make_command.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "platform/pdf_renderer.h"
#include "platform/wall_clock.h"
#include "services/cp437.h"
#include "services/failure.h"
#include "services/printed_pages.h"
#include "services/random.h"
#include "shell/kind_registry.h"
#include "shell/site_file.h"
#include "worksheets/sheet.h"
#include "worksheets/worksheet_job.h"

namespace vordane {
namespace {

// The settings that ask for decimal places, as a sentence names them:
// "decimal systems".
std::string KindsWithPlaces() {
  std::string text;
  for (const Kind* kind : AllKinds()) {
    for (const RootTypeInfo& root : kind->settings().root_types) {
      if (root.max_places == 0) continue;
      if (!text.empty()) text += " and ";
      text += std::string(root.name) + " " + std::string(kind->settings().name);
    }
  }
  return text;
}

std::string OutputTitle(const BatchRequest& request) {
  std::string title = HeadingFor(*request.kind, request.options, "", "").sheet_title;
  if (request.sheet_numbers.size() == 1) title += ", SHEET #" + request.sheet_numbers[0];
  return Cp437ToUtf8(title);
}

bool EndsWith(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

// Writes `bytes` to `path` through a temporary file in the same folder, so
// that a failure leaves nothing half written. Empty when it worked.
std::string WriteWhole(const std::string& path, std::string_view bytes) {
  const std::string temporary = path + ".part-" + std::to_string(::getpid());
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) return path + ": " + std::strerror(errno);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int write_error = errno;
  const bool closed = std::fclose(file) == 0;
  const int close_error = errno;
  if (!written || !closed) {
    std::remove(temporary.c_str());
    return path + ": " + std::strerror(!written ? write_error : close_error);
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    const int rename_error = errno;
    std::remove(temporary.c_str());
    return path + ": " + std::strerror(rename_error);
  }
  return {};
}

std::string WriteOutput(const std::string& output, const std::string& bytes,
                        const BatchRequest& request) {
  if (output == "-") {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
        std::fflush(stdout) != 0) {
      return std::string("standard output: ") + std::strerror(errno);
    }
    return {};
  }
  if (EndsWith(output, ".prn")) return WriteWhole(output, bytes);
  const std::vector<PrintedPage> pages = ReadPrintedPages(bytes);
  if (EndsWith(output, ".txt")) return WriteWhole(output, PagesToText(pages));
  WallClock clock;
  PdfInfo info;
  info.title = OutputTitle(request);
  info.created = clock.Now();
  return WritePdfFile(pages, info, output);
}

}  // namespace

CheckedMake CheckMakeCommand(const MakeCommand& make) {
  CheckedMake checked;
  const auto refuse = [&](std::string reason) {
    checked.error = "vordane make: " + reason;
    return checked;
  };
  const Kind* kind = FindKind(make.kind);
  if (kind == nullptr) return refuse("KIND must be " + KindNames());
  const std::string_view kind_name = kind->settings().name;

  const int root_type = FindRootType(*kind, make.roots);
  if (root_type == 0) {
    return refuse(std::string(kind_name) + " worksheets have --roots " + RootTypeNames(*kind));
  }
  const int max_level = kind->settings().max_level;
  if (make.level < 1 || make.level > max_level) {
    return refuse("--level must be 1 to " + std::to_string(max_level) + " for " +
                  std::string(kind_name) + " worksheets");
  }
  if (!IsAcceptedCount(static_cast<float>(make.count))) {
    return refuse("--count must be an even number from 2 to 100");
  }
  // The root types that ask for decimal places (decimal systems).
  const RootTypeInfo& root = *RootTypeOf(*kind, root_type);
  const int max_places = root.max_places;
  if (max_places > 0 && (!make.places || *make.places < 1 || *make.places > max_places)) {
    return refuse(std::string(root.name) + " " + std::string(kind_name) + " need --places 1 or " +
                  std::to_string(max_places));
  }
  if (max_places == 0 && make.places) return refuse("--places is only for " + KindsWithPlaces());
  if (make.sheet && (*make.sheet < 1 || *make.sheet > 1000)) {
    return refuse("--sheet must be 1 to 1000");
  }
  if (make.versions < 1 || make.versions > 100) return refuse("--versions must be 1 to 100");
  if (make.output.empty()) return refuse("-o needs a file name, or - for standard output");
  if (make.output != "-" && !EndsWith(make.output, ".pdf") && !EndsWith(make.output, ".prn") &&
      !EndsWith(make.output, ".txt")) {
    return refuse("the output must end in .pdf, .prn or .txt (or be - for standard output)");
  }

  BatchRequest request;
  request.kind = kind;
  request.options.root_type = root_type;
  request.options.level = make.level;
  request.options.places = max_places > 0 ? *make.places : 0;
  request.count = make.count;
  request.parts = make.no_key     ? BatchParts::kWorksheetOnly
                  : make.key_only ? BatchParts::kKeyOnly
                                  : BatchParts::kWorksheetAndKey;
  request.keys_last = make.keys_last;
  checked.request = std::move(request);
  return checked;
}

int RunMakeCommand(const MakeCommand& make, const Options& options) {
  CheckedMake checked = CheckMakeCommand(make);
  if (!checked.request) {
    std::fprintf(stderr, "%s\n", checked.error.c_str());
    return 2;
  }
  BatchRequest& request = *checked.request;
  // An output that goes away or grows past the size the system allows is an
  // error to report, not the end of the program.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);

  // The heading: --heading, --site, or CDE.DAT here as the program reads it.
  if (make.heading) {
    request.site_heading = TextToCp437(*make.heading);
  } else {
    const std::filesystem::path site = make.site ? *make.site : std::string(kSiteFileName);
    if (!make.site && !std::filesystem::exists(site)) {
      std::fprintf(stderr,
                   "vordane make: no heading: there is no CDE.DAT in this folder; give "
                   "--heading TEXT or --site FILE\n");
      return 1;
    }
    try {
      ProgramState state;
      ReadSiteFile(site, state);
      request.site_heading = state.SiteHeading;
    } catch (const PlatformFailure& failure) {
      std::fprintf(stderr, "vordane make: %s\n", failure.what());
      return 1;
    }
  }

  Random random(options.seed);
  WallClock clock;
  random.ReseedFromClock(clock.SecondsSinceMidnight());
  request.sheet_numbers = BatchSheetNumbers(make.versions, make.sheet, random);
  const std::string bytes = PrintBatch(request, random);
  const std::string error = WriteOutput(make.output, bytes, request);
  if (!error.empty()) {
    std::fprintf(stderr, "vordane make: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace vordane
