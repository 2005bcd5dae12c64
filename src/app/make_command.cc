#include "app/make_command.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "app/output_checks.h"
#include "platform/file_writer.h"
#include "platform/pdf_renderer.h"
#include "platform/wall_clock.h"
#include "services/cp437.h"
#include "services/failure.h"
#include "services/printed_pages.h"
#include "services/random.h"
#include "shell/site_file.h"
#include "worksheets/kinds.h"
#include "worksheets/sheet.h"
#include "worksheets/worksheet_job.h"

namespace vordane {
namespace {

struct KindName {
  std::string_view name;
  int menu_choice;
  std::array<std::string_view, 4> roots;  // by root type; empty past the last
  std::string_view roots_allowed;
};

constexpr KindName kKindNames[] = {
    {"linear",
     1,
     {"whole", "integer", "fractional", "decimal"},
     "whole, integer, fractional or decimal"},
    {"quadratic",
     2,
     {"whole", "integer", "fractional", "complex"},
     "whole, integer, fractional or complex"},
    {"systems", 3, {"integer", "fractional", "decimal", ""}, "integer, fractional or decimal"},
};

constexpr int kSystems = 3;
constexpr int kDecimalSystems = 3;

std::string OutputTitle(const BatchRequest& request) {
  std::string title = HeadingFor(*request.kind, request.options, "", "").sheet_title;
  if (request.sheet_numbers.size() == 1) title += ", SHEET #" + request.sheet_numbers[0];
  return Cp437ToUtf8(title);
}

bool EndsWith(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

// Writes `bytes` as the file `path` (see FileWriter). Empty when it worked.
std::string WriteWhole(const std::string& path, std::string_view bytes,
                       const FileWriteOptions& file_options) {
  return WriteWholeFile(path, bytes, file_options);
}

std::string WriteOutput(const std::string& output, const std::string& bytes,
                        const BatchRequest& request, const FileWriteOptions& file_options) {
  if (output == "-") {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
        std::fflush(stdout) != 0) {
      return std::string("standard output: ") + std::strerror(errno);
    }
    return {};
  }
  if (EndsWith(output, ".prn")) return WriteWhole(output, bytes, file_options);
  const std::vector<PrintedPage> pages = ReadPrintedPages(bytes);
  if (EndsWith(output, ".txt")) return WriteWhole(output, PagesToText(pages), file_options);
  WallClock clock;
  PdfInfo info;
  info.title = OutputTitle(request);
  info.created = clock.Now();
  return WritePdfFile(pages, info, output, file_options);
}

}  // namespace

CheckedMake CheckMakeCommand(const MakeCommand& make) {
  CheckedMake checked;
  const auto refuse = [&](std::string reason) {
    checked.error = "vordane make: " + reason;
    return checked;
  };
  const KindName* kind = nullptr;
  for (const KindName& k : kKindNames) {
    if (make.kind == k.name) kind = &k;
  }
  if (kind == nullptr) return refuse("KIND must be linear, quadratic or systems");

  int root_type = 0;
  for (size_t i = 0; i < kind->roots.size(); ++i) {
    if (!kind->roots[i].empty() && make.roots == kind->roots[i])
      root_type = static_cast<int>(i) + 1;
  }
  if (root_type == 0) {
    return refuse(std::string(kind->name) + " worksheets have --roots " +
                  std::string(kind->roots_allowed));
  }
  const Kind& worksheet_kind = KindForMenuChoice(kind->menu_choice);
  const int max_level = worksheet_kind.settings().max_level;
  if (make.level < 1 || make.level > max_level) {
    return refuse("--level must be 1 to " + std::to_string(max_level) + " for " +
                  std::string(kind->name) + " worksheets");
  }
  if (!IsAcceptedCount(static_cast<float>(make.count))) {
    return refuse("--count must be an even number from 2 to 100");
  }
  const bool decimal_systems = kind->menu_choice == kSystems && root_type == kDecimalSystems;
  if (decimal_systems && (!make.places || *make.places < 1 || *make.places > 2)) {
    return refuse("decimal systems need --places 1 or 2");
  }
  if (!decimal_systems && make.places) return refuse("--places is only for decimal systems");
  if (make.sheet && (*make.sheet < 1 || *make.sheet > 1000)) {
    return refuse("--sheet must be 1 to 1000");
  }
  if (make.versions < 1 || make.versions > 100) return refuse("--versions must be 1 to 100");
  if (make.heading && !IsHeadingShortEnough(*make.heading)) {
    return refuse("--heading must be at most " + std::to_string(kMaxHeadingCharacters) +
                  " characters");
  }
  if (make.output.empty()) return refuse("-o needs a file name, or - for standard output");
  if (make.output != "-" && !EndsWith(make.output, ".pdf") && !EndsWith(make.output, ".prn") &&
      !EndsWith(make.output, ".txt")) {
    return refuse("the output must end in .pdf, .prn or .txt (or be - for standard output)");
  }

  BatchRequest request;
  request.kind = &worksheet_kind;
  request.options.root_type = root_type;
  request.options.level = make.level;
  request.options.places = decimal_systems ? *make.places : 0;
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
  if (make.output == "-" && StandardOutputIsTerminal()) {
    std::fprintf(stderr, "vordane make: %s\n", kTerminalOutputRefusal);
    return 2;
  }
  RemoveTemporariesOnStopSignals();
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
  const std::string error =
      WriteOutput(make.output, bytes, request, OutputFileOptions(options.time_scale));
  if (!error.empty()) {
    std::fprintf(stderr, "vordane make: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace vordane
