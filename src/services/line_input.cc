/*
 * Echoes and edits a typed line, then converts it to a text or number item. ReadLine turns the key
 * codes from WaitKey into calls on a LineEditor, which holds the text and cursor and redraws the
 * whole field after each change. The converters work on the finished string alone and give nothing
 * for a line they refuse. InputText and InputNumber repeat both steps until an item comes out.
 */
#include "services/line_input.h"

#include <algorithm>

#include "services/text_to_number.h"

namespace vordane {
namespace {

constexpr std::string_view kRedoFromStart = "Redo from start";

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The typed text and the editing cursor, drawn from a fixed start column.
class LineEditor {
 public:
  // The field runs to the last screen column: on 80 columns, a start at 71 gives 80 - 71 + 1 = 10
  // characters.
  LineEditor(Console& console, int row, int column)
      : console_(console),
        row_(row),
        start_(column),
        capacity_(static_cast<size_t>(kScreenColumns - column + 1)) {}

  // Applies one key; returns false when the key was refused.
  bool Insert(char c) {
    if (text_.size() >= capacity_) return false;
    text_.insert(text_.begin() + static_cast<std::ptrdiff_t>(cursor_), c);
    ++cursor_;
    Redraw(0);
    return true;
  }
  void Backspace() {
    if (cursor_ == 0) return;
    text_.erase(--cursor_, 1);
    Redraw(1);
  }
  void Delete() {
    if (cursor_ >= text_.size()) return;
    text_.erase(cursor_, 1);
    Redraw(1);
  }
  void Clear() {
    // Taken before the text goes, since Redraw must blank that many characters.
    const size_t old = text_.size();
    text_.clear();
    cursor_ = 0;
    Redraw(old);
  }
  void MoveTo(size_t position) {
    // The Right key passes cursor + 1 unchecked; this clamp stops it at the end of the text.
    cursor_ = std::min(position, text_.size());
    PlaceCursor();
  }
  size_t cursor() const { return cursor_; }
  size_t size() const { return text_.size(); }
  const std::string& text() const { return text_; }

  // Leaves the console where a line end should be written from.
  void Finish() {
    console_.Locate(row_, start_ + static_cast<int>(std::min(text_.size(), capacity_ - 1)));
  }

 private:
  // Writes the text again, plus `erased` blanks where characters were.
  void Redraw(size_t erased) {
    console_.Locate(row_, start_);
    std::string shown = text_;
    // Insert keeps the text within the capacity, so this unsigned difference cannot wrap.
    shown.append(std::min(erased, capacity_ - text_.size()), ' ');
    // Writing the last column would leave the console waiting to wrap; the
    // text never needs more than the field.
    console_.Print(shown);
    PlaceCursor();
  }
  void PlaceCursor() {
    // In a full field the cursor index equals the capacity, one past the last column, so it is
    // shown on the last character instead.
    console_.Locate(row_, start_ + static_cast<int>(std::min(cursor_, capacity_ - 1)));
  }

  Console& console_;
  int row_;
  int start_;
  size_t capacity_;
  std::string text_;
  size_t cursor_ = 0;
};

}  // namespace

std::string ReadLine(Machine& machine) {
  Console& console = machine.console;
  const bool was_visible = console.screen().cursor_visible();
  console.ShowCursor();
  LineEditor editor(console, console.row(), console.column());
  for (;;) {
    const uint8_t key = WaitKey(machine);
    if (key == kReturnKey) break;
    if (key == kExtendedKey) {
      // The second code must be taken even when unused, or it would be read as typing: Up, scan
      // code 72, would insert "H".
      switch (WaitKey(machine)) {
        case kScanLeft:
          if (editor.cursor() > 0) editor.MoveTo(editor.cursor() - 1);
          break;
        case kScanRight:
          editor.MoveTo(editor.cursor() + 1);
          break;
        case kScanHome:
          editor.MoveTo(0);
          break;
        case kScanEnd:
          editor.MoveTo(editor.size());
          break;
        case kScanDelete:
          editor.Delete();
          break;
        default:
          break;
      }
      continue;
    }
    if (key == kBackspaceKey) {
      editor.Backspace();
    } else if (key == kEscapeKey) {
      editor.Clear();
    } else if (key >= 32 && key != 127) {
      if (!editor.Insert(static_cast<char>(key))) machine.speaker.Beep();
    }
    // Other control keys do nothing in a typed line.
  }
  editor.Finish();
  console.EndLine();
  if (!was_visible) console.HideCursor();
  return editor.text();
}

std::optional<std::string> TypedTextItem(std::string_view line) {
  std::string_view text = TrimBlanks(line);
  if (!text.empty() && text.front() == '"') {
    text.remove_prefix(1);
    const size_t close = text.find('"');
    // A missing closing quote is accepted: the rest of the line is the item, its trailing blanks
    // already trimmed.
    if (close == std::string_view::npos) return std::string(text);
    // Only blanks may follow the closing quote; a comma between the quotes is kept as text.
    if (!TrimBlanks(text.substr(close + 1)).empty()) return std::nullopt;
    return std::string(text.substr(0, close));
  }
  if (text.find(',') != std::string_view::npos) return std::nullopt;
  return std::string(text);
}

std::optional<float> TypedNumberItem(std::string_view line) {
  const std::string_view text = TrimBlanks(line);
  if (text.empty()) return 0.0f;
  const NumberPrefix number = ReadNumberPrefix(text);
  // The number must use up the whole trimmed line, so trailing text refuses it.
  if (!number.has_digits || number.consumed != text.size()) return std::nullopt;
  return number.single_value;
}

std::string InputText(Machine& machine) {
  for (;;) {
    if (auto item = TypedTextItem(ReadLine(machine))) return *item;
    machine.console.PrintLine(kRedoFromStart);
  }
}

float InputNumber(Machine& machine) {
  for (;;) {
    if (auto item = TypedNumberItem(ReadLine(machine))) return *item;
    machine.console.PrintLine(kRedoFromStart);
  }
}

}  // namespace vordane
