#include "worksheets/worksheet_job.h"

#include <cmath>
#include <optional>
#include <string>

#include "services/cp437.h"
#include "services/jingles.h"
#include "services/job_note.h"
#include "services/line_input.h"
#include "services/line_printer.h"
#include "services/number_text.h"
#include "services/printer_kit.h"
#include "services/screen_kit.h"
#include "services/text_to_number.h"
#include "worksheets/classic_sheet.h"
#include "worksheets/page_frame.h"
#include "worksheets/sheet.h"

namespace vordane {
namespace {

// Only lengthens: "AB" at width 5 becomes "AB" and three blanks, while a text already as long as
// the width or longer comes back whole, not cut.
std::string PadTo(std::string_view text, size_t width) {
  std::string padded(text);
  if (padded.size() < width) padded.append(width - padded.size(), ' ');
  return padded;
}

int KeyValue(uint8_t key) {
  const char c = static_cast<char>(key);
  return static_cast<int>(Val(std::string_view(&c, 1)));
}

// The root-type choice; the root type's title suffix (RootSuffix) goes with
// it into the sheet's heading. Returns false when the Menu key was pressed.
bool ChooseRootType(Machine& machine, ProgramState& state, const KindSettings& settings) {
  Console& console = machine.console;
  const int root_types = static_cast<int>(settings.root_types.size());
  for (;;) {
    std::optional<uint8_t> key;
    if (settings.root_key_reading == RootKeyReading::kPoll) {
      // A poll that finds no key gives the value 0, which chooses nothing;
      // waiting for the next key in its place spares the processor.
      key = machine.keyboard.Poll();
      if (!key) {
        state.RootType = 0;
        machine.keyboard.WaitForKey(std::nullopt);
        continue;
      }
    } else {
      key = WaitKey(machine);
    }
    state.RootType = KeyValue(*key);
    if (state.RootType == settings.menu_key) return false;
    if (state.RootType >= 1 && state.RootType <= root_types) {
      const ClassicRootType& info = settings.root_types[static_cast<size_t>(state.RootType - 1)];
      console.Locate(1, 1);
      YellowOnRed(console);
      console.Print(PadTo(info.banner, kScreenColumns));
      WhiteOnBlue(console);
      return true;
    }
  }
}

int AskCount(Machine& machine) {
  Console& console = machine.console;
  console.Locate(7, 52);
  console.Print("How many problems?");
  console.Locate(9, 52);
  console.Print("(Multiples of 2 up to 100)");
  for (;;) {
    // Starting from 0 enters the inner loop, which asks again as long as the input is 0. A refused
    // number such as 7 comes back here through the outer loop and is asked for afresh.
    float n = 0;
    while (n == 0) {
      YellowOnRed(console);
      // The four blanks wipe columns 71 to 74, so digits of a refused entry do not stay behind the
      // next one.
      console.Locate(7, 71);
      console.Print("    ");
      console.Locate(7, 72);
      n = InputNumber(machine);
    }
    if (IsAcceptedCount(n)) return static_cast<int>(n);
  }
}

void DrawGenerationFrame(Console& console) {
  DrawPanelRow(console, 13);
  DrawPanelRow(console, 14);
  // The label is 22 characters long from column 12, so the red field covers columns 34 to 37.
  // ShowProgress writes its two-digit number inside it from column 35, and the two positions must
  // move together.
  console.Locate(13, 12);
  console.Print("Generating exercise # ");
  YellowOnRed(console);
  console.Print("    ");
  console.Color(kBlack, kBlue);
  console.Locate(15, 11);
  console.Print(std::string(40, static_cast<char>(kUpperHalfBlock)));
  WhiteOnBlue(console);
}

void ShowProgress(Console& console, int k) {
  YellowOnRed(console);
  console.Locate(13, 35);
  console.Print(FormatUsing("##", k));
}

// Polls until SPACE or ESC; returns whether it was SPACE.
bool WaitForSpaceOrEscape(Machine& machine, const ProgramState& state) {
  for (;;) {
    const uint8_t key = WaitKey(machine);
    if (key == ' ') return true;
    if (std::string(1, static_cast<char>(key)) == state.EscChar) return false;
  }
}

void ShowStatusLine(Console& console, int foreground, int background, std::string_view text) {
  console.Locate(23, 1);
  console.HideCursor();
  console.Color(foreground, background, kBlue);
  console.PrintLine(text);
  WhiteOnBlue(console);
}

// Tells where the printed job is going or went, on the bottom row, which
// the job screen leaves free; a new note replaces the last one whole.
void ShowJobNote(Console& console, std::string_view note) {
  if (note.empty()) return;
  WhiteOnBlue(console);
  console.Locate(25, 2);
  console.Print(PadTo(note.substr(0, kJobNoteWidth), kJobNoteWidth));
}

}  // namespace

// The range test comes first so that the cast to int only sees small values; a NaN fails it too.
// 2.5 fails the floor test, 7 the evenness test, and 48 passes. The count must be even because
// rows are printed as problems k and k + 1.
bool IsAcceptedCount(float n) {
  return n >= 2 && n <= 100 && std::floor(n) == n && static_cast<int>(n) % 2 == 0;
}

std::string WorksheetJob(Machine& machine, ProgramState& state, const ClassicKind& kind) {
  Console& console = machine.console;
  const KindSettings& settings = kind.settings();

  WhiteOnBlue(console);
  console.Cls();

  // Root type.
  DrawOptionBar(console, settings.option_bar, settings.menu_key, "Roots are:");
  WhiteOnBlue(console);
  if (!ChooseRootType(machine, state, settings)) return {};
  JobOptions options;
  options.root_type = state.RootType;

  // Level, the kind's extra option, the sample.
  WhiteOnBlue(console);
  console.Locate(3, 2);
  console.Print(settings.level_prompt);
  options.level = ReadDigitChoice(machine, 3, 35, 1, kind.kind().info().max_level());
  kind.DrawLevelRule(console, options);
  kind.AskExtraOption(machine, options);
  Randomize(machine);
  kind.ShowSample(machine, options);
  YellowOnBlue(console);
  console.Locate(16, 2);
  console.Print(std::string(76, static_cast<char>(kLowerHalfBlock)));
  WhiteOnBlue(console);

  // Count and generation.
  const int n = AskCount(machine);
  DrawGenerationFrame(console);
  const long start_time = RoundHalfEven(machine.clock.SecondsSinceMidnight());
  ShowWorking(console);
  Randomize(machine);
  state.SheetNumber = SheetNumberField(RandomInt(machine.random, 1000));
  // The problems follow from the printed sheet number and the settings, so
  // a sheet can be made again from what its page says.
  const std::unique_ptr<ProblemSheet> sheet =
      MakeSheet(kind, machine.random, options, n, state.SheetNumber,
                [&](int k) { ShowProgress(console, k); });
  YellowOnRed(console);
  console.Locate(13, 40);
  console.Print(" DONE ");
  PlayJingle(machine);

  // The printer prompt.
  ShowPrinterPrompt(machine, start_time);
  YellowOnBlue(console);
  console.Locate(23, 13);
  console.Print(std::string(52, static_cast<char>(kLowerHalfBlock)));
  WhiteOnBlue(console);
  if (!WaitForSpaceOrEscape(machine, state)) return {};

  // Printing.
  const SheetHeading heading = HeadingFor(kind, options, state.SheetNumber, state.SiteHeading);
  // A port that typesets the job takes its sheet as mathematics, and no
  // printer bytes are made for it.
  std::optional<SheetModel> model;
  if (machine.printer.TypesetsJobs()) {
    model = SheetModelFor(kind, options, n, state.SheetNumber, state.SiteHeading, *sheet);
    // The typeset sheet keeps every character of the site file's heading.
    if (!state.SiteHeadingText.empty()) model->heading = state.SiteHeadingText;
  }
  const std::string printing_note = machine.printer.BeginJob(
      PrintJobInfo{state.SheetNumber, heading.sheet_title, model ? &*model : nullptr});
  LinePrinter printer(machine.printer);

  ShowStatusLine(console, kYellow + kBlinking, kMagenta,
                 PadTo("     Printing out worksheet...", 79));
  ShowJobNote(console, printing_note);
  if (model) {
    machine.printer.PrintDocument(*model, JobDocument::kWorksheet);
  } else {
    PrintWorksheet(printer, heading, settings.layout, *sheet);
  }
  Pause(machine, WholeSecondsTimes(n, settings.worksheet_pause_factor));

  ShowStatusLine(console, kBrightWhite + kBlinking, kGreen,
                 PadTo("     Printing out answer key...", 79));
  if (model) {
    machine.printer.PrintDocument(*model, JobDocument::kAnswerKey);
  } else {
    PrintAnswerKey(printer, heading, settings.layout, *sheet);
  }
  Pause(machine, WholeSecondsDividedBy(n, settings.key_pause_divisor));

  console.Locate(23, 1);
  console.HideCursor();
  YellowOnRed(console);
  console.PrintLine(std::string(26, ' ') + "RETURNING TO MAIN MENU..." + std::string(28, ' '));
  WhiteOnBlue(console);
  if (!model) EndPrintedJob(printer);
  std::string note = machine.printer.EndJob();
  ShowJobNote(console, note);
  return note;
}

}  // namespace vordane
