#ifndef VORDANE_SERVICES_DOCUMENT_TAGS_H_
#define VORDANE_SERVICES_DOCUMENT_TAGS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vordane {

// The logical structure of a printed document, for readers that speak or
// reflow it rather than look at it (a tagged PDF's structure tree): what
// each part of a page is, in reading order, and which marks are only
// decoration. Pure data: the PDF writers turn it into their objects.

// What an element is (the standard structure types of PDF).
enum class TagRole : uint8_t {
  kSect,     // a document of a file: a worksheet, an answer key, a page of a stream
  kH1,       // the title
  kP,        // a paragraph: a heading line, a step of a worked solution
  kL,        // the list of problems
  kLI,       // one problem
  kLbl,      // its number
  kLBody,    // its content
  kFormula,  // a problem, an answer, a step's equations
  kTable,    // the grade scale
  kTR,
  kTH,
  kTD,
  kSpan,  // a step's words
};

// "Sect", "H1", "Formula", ...
std::string_view TagRoleName(TagRole role);

// The cells a table's header cell heads.
enum class HeaderScope : uint8_t { kNone, kRow, kColumn };

// An element's parent when it has none in its document: the file's root.
inline constexpr int kTopTag = -1;

// One element of a document's structure. A document's elements are a list
// in reading order, each naming its parent by its place in the list (a
// parent comes before its children).
struct DocumentTag {
  TagRole role = TagRole::kP;
  int parent = kTopTag;
  // What a screen reader says in place of the element's content: a
  // formula's spoken form.
  std::string alt;
  // What the content stands for as text, for copying and searching: a
  // formula's linear text ("x = (8 ± √(−324))/(2·1)").
  std::string actual_text;
  HeaderScope scope = HeaderScope::kNone;  // kTH
};

// What a mark on a page belongs to: an element of its document's structure
// (its place in the list, 0 or more), or one of the kinds of decoration
// that readers pass over.
inline constexpr int kLayoutArtifact = -1;  // rules, field lines, drawn shapes
inline constexpr int kHeaderArtifact = -2;  // a running header
inline constexpr int kFooterArtifact = -3;  // a page number

}  // namespace vordane

#endif  // VORDANE_SERVICES_DOCUMENT_TAGS_H_
