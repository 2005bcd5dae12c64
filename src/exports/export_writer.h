#ifndef VORDANE_EXPORTS_EXPORT_WRITER_H_
#define VORDANE_EXPORTS_EXPORT_WRITER_H_

#include <string>
#include <vector>

#include "worksheets/math/math_model.h"

namespace vordane {

// An export file written sheet by sheet, so that a file of a thousand
// sheets needs the memory of one: what comes before the first sheet, each
// sheet's part in turn, and what comes after the last. The parts joined are
// the whole file.
class ExportWriter {
 public:
  virtual ~ExportWriter() = default;
  // `headers`: every sheet of the file in order, its settings and sheet
  // number without its problems (a file's opening may name every sheet).
  virtual std::string Begin(const std::vector<SheetModel>& /*headers*/) { return {}; }
  virtual std::string Sheet(const SheetModel& sheet) = 0;
  virtual std::string End() { return {}; }
};

// The whole file for `sheets` at once, through `writer`.
inline std::string WholeExport(ExportWriter&& writer, const std::vector<SheetModel>& sheets) {
  std::string file = writer.Begin(SheetHeaders(sheets));
  for (const SheetModel& sheet : sheets) file += writer.Sheet(sheet);
  return file + writer.End();
}

}  // namespace vordane

#endif  // VORDANE_EXPORTS_EXPORT_WRITER_H_
