#include "worksheets/sheet.h"

#include "services/cp437.h"
#include "services/number_text.h"
#include "services/printer_kit.h"
#include "services/random.h"

namespace vordane {

std::string SheetNumberField(int drawn) {
  return FixedField(PlainText(static_cast<float>(drawn)), 4);
}

uint64_t SheetKey(int menu_choice, const JobOptions& options, int count,
                  std::string_view sheet_number) {
  uint64_t key = MixKey(0x53484545544bull, static_cast<uint64_t>(menu_choice));
  key = MixKey(key, static_cast<uint64_t>(options.root_type));
  key = MixKey(key, static_cast<uint64_t>(options.level));
  key = MixKey(key, static_cast<uint64_t>(options.places));
  key = MixKey(key, static_cast<uint64_t>(count));
  for (char c : sheet_number) key = MixKey(key, static_cast<uint8_t>(c));
  return key;
}

std::unique_ptr<ProblemSheet> MakeSheet(const Kind& kind, RandomSource& random,
                                        const JobOptions& options, int count,
                                        std::string_view sheet_number, const ProgressFn& progress) {
  random.ReseedFromKey(SheetKey(kind.settings().menu_choice, options, count, sheet_number));
  return kind.Generate(random, options, count, progress);
}

SheetHeading HeadingFor(const Kind& kind, const JobOptions& options, std::string_view sheet_number,
                        std::string_view site_heading) {
  const KindSettings& settings = kind.settings();
  const std::string_view suffix =
      settings.root_types[static_cast<size_t>(options.root_type - 1)].suffix;
  SheetHeading heading;
  // The heading comes from outside: no control code of it reaches paper.
  heading.site_heading = PrintableOnPaper(site_heading);
  heading.sheet_title = std::string(settings.title) + std::string(suffix);
  heading.key_title = "ANSWER KEY" + std::string(suffix);
  heading.sheet_number = std::string(sheet_number);
  heading.level = options.level;
  return heading;
}

void EndPrintedJob(LinePrinter& printer) {
  SelectPica(printer);
  PrintFormFeed(printer);
}

}  // namespace vordane
