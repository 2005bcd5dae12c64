// Typed lines on arbitrary key bytes: the line editor must never crash,
// never write outside its row from the start column to column 80, and the
// text and number items must keep their rules.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "services/line_input.h"
#include "tests/support/test_machine.h"

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int start_column = 1 + data[0] % 80;
  const int row = 1 + data[1] % 24;  // not the last row: the line end would scroll
  const std::string_view keys(reinterpret_cast<const char*>(data + 2), size - 2);

  vordane::testing::TestMachine m;
  m.console.Locate(row, start_column);
  m.keyboard.Type(keys);
  std::string before[vordane::kScreenRows + 1];
  for (int r = 1; r <= vordane::kScreenRows; ++r) before[r] = m.screen.Text(r);

  // Read typed lines until the keys run out; each one stays within its field.
  try {
    for (;;) {
      const int line_row = m.console.row();
      const int line_column = m.console.column();
      const std::string line = vordane::ReadLine(m.machine);
      Check(line.size() <= static_cast<size_t>(81 - line_column));
      Check(m.screen.Text(line_row, line_column, line_column + static_cast<int>(line.size()) - 1)
                .starts_with(line) ||
            line.empty());
      if (const auto text = vordane::TypedTextItem(line)) {
        Check(text->size() <= line.size());
      }
      if (const auto number = vordane::TypedNumberItem(line)) {
        Check(line.find(',') == std::string::npos);
      }
      if (m.console.row() >= vordane::kScreenRows) break;
    }
  } catch (const vordane::testing::ScriptEnded&) {
  }
  // Rows above the first line are never touched.
  for (int r = 1; r < row; ++r) Check(m.screen.Text(r) == before[r]);
  return 0;
}
