/*
 * Turns a structure role into its PDF type name; the views point at string literals, so they stay
 * valid for the whole run.
 */
#include "services/document_tags.h"

namespace vordane {

std::string_view TagRoleName(TagRole role) {
  switch (role) {
    case TagRole::kSect:
      return "Sect";
    case TagRole::kH1:
      return "H1";
    case TagRole::kP:
      return "P";
    case TagRole::kL:
      return "L";
    case TagRole::kLI:
      return "LI";
    case TagRole::kLbl:
      return "Lbl";
    case TagRole::kLBody:
      return "LBody";
    case TagRole::kFormula:
      return "Formula";
    case TagRole::kTable:
      return "Table";
    case TagRole::kTR:
      return "TR";
    case TagRole::kTH:
      return "TH";
    case TagRole::kTD:
      return "TD";
    case TagRole::kSpan:
      return "Span";
  }
  // Reached only by a value outside the enumerators, which then reads as a paragraph, the default
  // role of DocumentTag.
  return "P";
}

}  // namespace vordane
