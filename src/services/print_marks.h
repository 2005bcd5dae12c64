#ifndef VORDANE_SERVICES_PRINT_MARKS_H_
#define VORDANE_SERVICES_PRINT_MARKS_H_

#include <cstddef>
#include <string>
#include <vector>

#include "services/document_tags.h"

namespace vordane {

// What the printed lines that follow are, told beside the printer's bytes
// to a port that keeps a page's structure with its text (a tagged PDF):
// which lines are the title, which are a row of problems and where each
// item of the row begins, which are decoration. The bytes are the same with
// or without marks, and a port that does not ask for marks gets none.
//
// A mark stands where the printer's head is when it is made, except that
// the columns of kItem and kCell marks are given: they split the lines of
// the row or block they belong to into columns.
struct PrintMark {
  enum class Type {
    kDocument,  // a printout begins: a worksheet or an answer key
    kBlock,     // the lines from here to kEnd are one element of `role`, or
                // decoration when `artifact` is set
    kRow,       // the lines from here to kEnd are a row of items, item
                // `number` + i spoken as `spoken[i]`
    kItem,      // in a row: item `number`, its label `width` columns wide
                // from `column` on the row's first line; the item runs to
                // the next item's column
    kCell,      // in a block: a cell of `role` (kTH, kTD) from `column`
    kEnd,       // the block or row ends here
  };
  Type type = Type::kBlock;
  TagRole role = TagRole::kP;
  int artifact = 0;  // kLayoutArtifact or kHeaderArtifact; 0: content
  int number = 0;
  int column = 1;  // 1-80
  int width = 0;
  std::vector<std::string> spoken;

  friend bool operator==(const PrintMark&, const PrintMark&) = default;
};

// A mark within a stream of bytes: it stands before the byte at `offset`.
struct StreamMark {
  size_t offset = 0;
  PrintMark mark;
};

// A printer stream with its marks.
struct MarkedStream {
  std::string bytes;
  std::vector<StreamMark> marks;
};

}  // namespace vordane

#endif  // VORDANE_SERVICES_PRINT_MARKS_H_
