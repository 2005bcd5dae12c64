/*
 * Turns a look into its name and finds a look by name, comparing with LookName's own results so
 * the two agree.
 */
#include "typeset/look.h"

#include "services/ascii_case.h"

namespace vordane {

std::string_view LookName(Look look) { return look == Look::kTypeset ? "typeset" : "classic"; }

std::optional<Look> LookNamed(std::string_view name) {
  for (const Look look : {Look::kClassic, Look::kTypeset}) {
    if (EqualIgnoringAsciiCase(name, LookName(look))) return look;
  }
  return std::nullopt;
}

}  // namespace vordane
