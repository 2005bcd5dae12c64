#include "worksheets/sheet.h"

#include <charconv>

#include "services/cp437.h"
#include "services/number_text.h"
#include "services/printer_kit.h"
#include "services/random.h"
#include "worksheets/choices.h"
#include "worksheets/kinds.h"

namespace vordane {

std::string SheetNumberField(int drawn) {
  // Drawn numbers 100 and 1000 both become " 100", so with equal settings they name the same
  // sheet.
  return FixedField(PlainText(static_cast<float>(drawn)), 4);
}

uint64_t SheetKey(int kind_key, const JobOptions& options, int count,
                  std::string_view sheet_number) {
  uint64_t key = MixKey(0x53484545544bull, static_cast<uint64_t>(kind_key));
  key = MixKey(key, static_cast<uint64_t>(options.root_type));
  key = MixKey(key, static_cast<uint64_t>(options.level));
  key = MixKey(key, static_cast<uint64_t>(options.places));
  key = MixKey(key, static_cast<uint64_t>(count));
  for (char c : sheet_number) key = MixKey(key, static_cast<uint8_t>(c));
  // Only a sheet that asks for distinct problems has them in its key, so
  // every other sheet is drawn exactly as before.
  if (options.distinct) key = MixKey(key, 0x44495354494e4354ull);  // "DISTINCT"
  return key;
}

std::vector<MathProblem> MakeSheetProblems(const Kind& kind, RandomSource& random,
                                           const JobOptions& options, int count,
                                           std::string_view sheet_number) {
  random.ReseedFromKey(SheetKey(kind.info().sheet_key, options, count, sheet_number));
  return kind.Generate(random, options, count);
}

SheetModel SheetModelFor(const Kind& kind, const JobOptions& options, int count,
                         std::string_view sheet_number, std::string_view site_heading,
                         std::vector<MathProblem> problems, const Language& language) {
  SheetModel model = SheetModelHeader(kind, options, count, sheet_number, site_heading, language);
  model.problems = std::move(problems);
  // The choices come after the problems, from a stream of their own.
  AddChoices(kind, options, count, sheet_number, model.problems);
  return model;
}

SheetModel SheetModelHeader(const Kind& kind, const JobOptions& options, int count,
                            std::string_view sheet_number, std::string_view site_heading,
                            const Language& language) {
  const KindInfo& info = kind.info();
  const RootType& root = info.root_types[static_cast<size_t>(options.root_type - 1)];
  SheetModel model;
  model.kind = std::string(info.name);
  model.root_type = std::string(root.name);
  // TRANSLATORS: a sheet's title: the kind of problems and the kind of
  // answers, "Quadratic Equations — Fractional Roots".
  model.title = language.Format(N_("%1$s \u2014 %2$s"),
                                {language.Text(info.words), language.Text(root.words)});
  model.level = options.level;
  model.places = options.places;
  model.distinct = options.distinct;
  model.count = count;
  // The printed field: a blank and up to three digits.
  const size_t first = sheet_number.find_first_not_of(' ');
  if (first != std::string_view::npos) {
    std::from_chars(sheet_number.data() + first, sheet_number.data() + sheet_number.size(),
                    model.sheet_number);
  }
  model.heading = Cp437ToUtf8(site_heading);
  model.directions = language.Text(kind.Directions(options));
  model.language = language;
  model.other_answers = kind.OtherAnswers(options);
  model.choices = options.choices;
  return model;
}

std::vector<Step> SheetSteps(const SheetModel& sheet, const MathProblem& problem) {
  const Kind* kind = FindKind(sheet.kind);
  return kind != nullptr ? kind->Steps(problem) : WorkedSteps(problem);
}

}  // namespace vordane
