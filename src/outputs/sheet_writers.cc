/*
 * Turns a batch's documents into the bytes of one file, with a writer class for each way of doing
 * it. The classic writers share a path: ClassicPrinter prints a document into a string port,
 * PageCounter reads the port, empties it and may pass each page on, and the page goes to the PDF
 * or the text. The other writers work from the sheet's model instead. A batch calls Begin, then
 * Add for each document in order, then Finish, and a false from any of them means the file failed.
 */
#include "outputs/sheet_writers.h"

#include <utility>

#include "platform/pdf/pdf_renderer.h"
#include "platform/pdf/typeset_pdf.h"
#include "services/line_printer.h"
#include "services/printed_pages.h"
#include "services/printer_kit.h"
#include "services/string_printer.h"
#include "worksheets/classic_sheet.h"
#include "worksheets/kinds.h"
#include "worksheets/math/plain_text.h"
#include "worksheets/sheet.h"
#include "worksheets/sheet_text.h"

namespace vordane {
namespace {

// Prints documents as the classic page does, one line printer for the whole
// file, each document's bytes (and the page frame's marks, when kept) left
// in port() for the writer to take.
class ClassicPrinter {
 public:
  explicit ClassicPrinter(bool marks) : port_(marks), printer_(port_) {}

  // Needs the part's classic, heading and printed pointers, which a batch fills for writers whose
  // Prints() is true. A key also ends the printed job, so End() has nothing left to add once one
  // key has been printed.
  void Print(const SheetPart& part) {
    const PageLayout& layout = part.classic->settings().layout;
    if (part.document == SheetDocument::kWorksheet) {
      PrintWorksheet(printer_, *part.heading, layout, *part.printed);
    } else {
      PrintAnswerKey(printer_, *part.heading, layout, *part.printed);
      EndPrintedJob(printer_);
      keys_ = true;
    }
  }
  // The end of the file: worksheets alone end with the pitch code, as a
  // job's key does.
  void End() {
    if (!keys_) SelectPica(printer_);
  }

  // The bytes stay here until the caller clears them; left uncleared, they would be taken again
  // with the next document.
  StringPrinter& port() { return port_; }

 private:
  // Declared before printer_, which is constructed on it: members are initialized in this order.
  StringPrinter port_;
  LinePrinter printer_;
  bool keys_ = false;
};

// The pages of a printed stream, counted and handed on as they are read.
class PageCounter {
 public:
  // Without a `take` function the pages are only counted.
  explicit PageCounter(std::function<bool(const PrintedPage&)> take = {})
      : take_(std::move(take)) {}
  // The port is cleared once read, so each byte reaches the reader once. A page may span calls,
  // which is why the reader lives as long as the file.
  bool Feed(StringPrinter& port) {
    FeedPageByPage(reader_, port.bytes(), port.marks(),
                   [this](const PrintedPage& page) { Take(page); });
    port.Clear();
    return taken_;
  }
  // Takes the pages the reader still holds when no more bytes will come.
  bool Finish() {
    for (const PrintedPage& page : reader_.Finish()) Take(page);
    return taken_;
  }
  size_t pages() const { return pages_; }

 private:
  // A refusal sticks: later pages are still counted but no longer handed on, and Feed and Finish
  // keep returning false.
  void Take(const PrintedPage& page) {
    ++pages_;
    if (taken_ && take_) taken_ = take_(page);
  }
  PageReader reader_;
  std::function<bool(const PrintedPage&)> take_;
  size_t pages_ = 0;
  bool taken_ = true;
};

class PrinterStreamWriter : public SheetWriter {
 public:
  PrinterStreamWriter(const WriteSettings& settings, ByteSink sink)
      : count_(settings.count_pages), sink_(std::move(sink)) {}

  bool Prints() const override { return true; }
  bool NeedsProblems() const override { return false; }
  bool Begin(const std::vector<SheetModel>&) override { return true; }
  bool Add(const SheetPart& part) override {
    printer_.Print(part);
    return Flush();
  }
  bool Finish() override {
    printer_.End();
    return Flush();
  }
  std::optional<size_t> pages() const override {
    return count_ ? std::optional<size_t>(counter_.pages()) : std::nullopt;
  }

 private:
  // The sink gets the bytes before the counter does, because Feed empties the port. Without
  // counting, the port must be cleared here instead. An empty port, as when End() adds nothing
  // after a key, does not call the sink.
  bool Flush() {
    StringPrinter& port = printer_.port();
    if (port.bytes().empty()) return true;
    if (!sink_(port.bytes())) return false;
    if (count_) return counter_.Feed(port);
    port.Clear();
    return true;
  }

  bool count_;
  ByteSink sink_;
  ClassicPrinter printer_{false};
  PageCounter counter_;
};

// The classic page's printed pages as a tagged PDF.
class ClassicPdfWriter : public SheetWriter {
 public:
  ClassicPdfWriter(const WriteSettings& settings, ByteSink sink)
      : settings_(settings), sink_(std::move(sink)) {}

  bool Prints() const override { return true; }
  bool NeedsProblems() const override { return false; }
  bool Begin(const std::vector<SheetModel>&) override {
    PdfInfo info;
    info.title = settings_.title;
    info.created = settings_.created;
    info.paper = settings_.paper;
    // The PDF writer exists only from here on, and the page function below uses it unchecked, so
    // Add and Finish may follow only a Begin that returned true.
    writer_ = PdfWriter::Start(sink_, info, error_);
    return writer_ != nullptr;
  }
  bool Add(const SheetPart& part) override {
    printer_.Print(part);
    return counter_.Feed(printer_.port());
  }
  bool Finish() override {
    printer_.End();
    // The printer's last bytes must be fed before the counter hands over its remaining pages, and
    // both before the PDF is closed. The PDF's own Finish runs even when a page was refused, but
    // the result is then still false.
    const bool taken = counter_.Feed(printer_.port()) && counter_.Finish();
    return writer_->Finish() && taken;
  }
  std::optional<size_t> pages() const override { return counter_.pages(); }
  std::string error() const override { return error_; }

 private:
  WriteSettings settings_;
  ByteSink sink_;
  std::string error_;
  std::unique_ptr<PdfWriter> writer_;
  // The PDF is tagged from the page frame's marks.
  ClassicPrinter printer_{true};
  PageCounter counter_{[this](const PrintedPage& page) { return writer_->AddPage(page); }};
};

// The classic page's printed pages as text, a form feed between two; with
// --key-steps, after them, each key's worked solutions.
class ClassicTextWriter : public SheetWriter {
 public:
  ClassicTextWriter(const WriteSettings& settings, ByteSink sink)
      : key_steps_(settings.key_steps), sink_(std::move(sink)) {}

  bool Prints() const override { return true; }
  // Only the worked solutions read the problems as mathematics; the pages come from the printed
  // ones.
  bool NeedsProblems() const override { return key_steps_; }
  bool Begin(const std::vector<SheetModel>&) override { return true; }
  bool Add(const SheetPart& part) override {
    printer_.Print(part);
    // The solutions are held back in memory until Finish, since they follow the last page, so this
    // text grows with every key.
    if (key_steps_ && part.document == SheetDocument::kKey) AddWorked(part.sheet);
    return counter_.Feed(printer_.port());
  }
  bool Finish() override {
    printer_.End();
    if (!counter_.Feed(printer_.port()) || !counter_.Finish()) return false;
    return worked_.empty() || sink_("\f" + worked_);
  }
  std::optional<size_t> pages() const override { return counter_.pages(); }

 private:
  // A sheet's worked solutions: a title line, then each problem, its
  // answer and its steps, one step a line.
  void AddWorked(const SheetModel& sheet) {
    // Separates one sheet's solutions from the next; the form feed before the first sheet's is
    // added in Finish.
    if (!worked_.empty()) worked_ += "\f";
    worked_ += "WORKED SOLUTIONS \u2014 " + sheet.title + ", Sheet " +
               std::to_string(sheet.sheet_number) + " \u00b7 Level " + std::to_string(sheet.level) +
               "\n";
    for (const MathProblem& problem : sheet.problems) {
      worked_ += "\n" + std::to_string(problem.number) + ". " + PlainText(problem) + "    " +
                 PlainText(problem.answer) + "\n";
      for (const Step& step : SheetSteps(sheet, problem)) {
        worked_ += "      " + PlainText(step) + "\n";
      }
    }
  }

  bool key_steps_;
  ByteSink sink_;
  ClassicPrinter printer_{false};
  bool first_ = true;
  PageCounter counter_{[this](const PrintedPage& page) {
    // The form feed goes before every page but the first, so three pages get two and the text does
    // not end in one. Pages can be written as they come, without knowing which is the last.
    const bool written = sink_((first_ ? "" : "\f") + PagesToText({page}));
    first_ = false;
    return written;
  }};
  std::string worked_;
};

// A sheet of a kind the classic page does not print, as text made from its
// model: each document, a form feed between two.
class ModelTextWriter : public SheetWriter {
 public:
  ModelTextWriter(const WriteSettings& settings, ByteSink sink)
      : key_steps_(settings.key_steps), sink_(std::move(sink)) {}

  bool Begin(const std::vector<SheetModel>&) override { return true; }
  bool Add(const SheetPart& part) override {
    std::string text;
    if (part.document == SheetDocument::kWorksheet) {
      text = WorksheetText(part.sheet);
    } else {
      const Kind* kind = FindKind(part.sheet.kind);
      // An unknown kind fails before anything of this document is written.
      if (kind == nullptr) return false;
      text = KeyText(*kind, part.sheet, key_steps_);
    }
    const bool written = sink_((first_ ? "" : "\f") + text);
    first_ = false;
    return written;
  }
  bool Finish() override { return true; }

 private:
  bool key_steps_;
  ByteSink sink_;
  bool first_ = true;
};

class TypesetWriter : public SheetWriter {
 public:
  TypesetWriter(const WriteSettings& settings, ByteSink sink)
      : settings_(settings), sink_(std::move(sink)) {}

  bool Begin(const std::vector<SheetModel>& headers) override {
    PdfInfo info = TypesetPdfInfo(headers, settings_.parts);
    info.created = settings_.created;
    info.paper = settings_.paper;
    info.key_steps = settings_.key_steps;
    info.large_print = settings_.large_print;
    writer_ = TypesetPdfWriter::Start(sink_, info, error_);
    return writer_ != nullptr;
  }
  bool Add(const SheetPart& part) override {
    // A worksheet and its key are laid out once for both.
    if (std::exchange(key_written_, false) && part.document == SheetDocument::kKey) return true;
    // AddSheet writes the worksheet and its key together, and the flag makes the next Add skip
    // that key. The flag is cleared by the next call whatever its document, so it can never
    // swallow a later key.
    if (part.key_follows) {
      key_written_ = true;
      return writer_->AddSheet(part.sheet);
    }
    return writer_->AddDocument(part.sheet, part.document);
  }
  bool Finish() override { return writer_->Finish(); }
  std::optional<size_t> pages() const override {
    // There is no count until Begin has made the writer.
    return writer_ != nullptr ? std::optional<size_t>(writer_->pages()) : std::nullopt;
  }
  std::string error() const override { return error_; }

 private:
  WriteSettings settings_;
  ByteSink sink_;
  std::string error_;
  std::unique_ptr<TypesetPdfWriter> writer_;
  bool key_written_ = false;
};

// Passes an ExportWriter's text to the sink: an opening, one piece per sheet, and an ending. The
// part's document is ignored, so a sheet added twice would be written twice; WholeSheets() tells
// the batch to add each once.
class ExportSheetWriter : public SheetWriter {
 public:
  ExportSheetWriter(std::unique_ptr<ExportWriter> writer, ByteSink sink)
      : writer_(std::move(writer)), sink_(std::move(sink)) {}

  bool WholeSheets() const override { return true; }
  bool Begin(const std::vector<SheetModel>& headers) override {
    return sink_(writer_->Begin(headers));
  }
  bool Add(const SheetPart& part) override { return sink_(writer_->Sheet(part.sheet)); }
  bool Finish() override { return sink_(writer_->End()); }

 private:
  std::unique_ptr<ExportWriter> writer_;
  ByteSink sink_;
};

}  // namespace

std::unique_ptr<SheetWriter> StartPrinterStream(const WriteSettings& settings, ByteSink sink) {
  return std::make_unique<PrinterStreamWriter>(settings, std::move(sink));
}

// The look decides which class is made, and both come back as the same interface. Nothing is
// written until Begin.
std::unique_ptr<SheetWriter> StartPdf(const WriteSettings& settings, ByteSink sink) {
  if (settings.look == Look::kTypeset) {
    return std::make_unique<TypesetWriter>(settings, std::move(sink));
  }
  return std::make_unique<ClassicPdfWriter>(settings, std::move(sink));
}

std::unique_ptr<SheetWriter> StartText(const WriteSettings& settings, ByteSink sink) {
  // A kind the classic page does not print has only the typeset look.
  if (settings.look == Look::kTypeset) {
    return std::make_unique<ModelTextWriter>(settings, std::move(sink));
  }
  return std::make_unique<ClassicTextWriter>(settings, std::move(sink));
}

// Takes over the export writer, which lives as long as the returned sheet writer and may keep
// state from one sheet to the next.
std::unique_ptr<SheetWriter> StartExport(std::unique_ptr<ExportWriter> writer, ByteSink sink) {
  return std::make_unique<ExportSheetWriter>(std::move(writer), std::move(sink));
}

}  // namespace vordane
