#ifndef VORDANE_TYPESET_LOOK_H_
#define VORDANE_TYPESET_LOOK_H_

#include <optional>
#include <string_view>

namespace vordane {

// How a sheet's PDF pages look: the printer's page (the classic look) or
// typeset mathematics.
enum class Look { kClassic, kTypeset };

// "classic" or "typeset", as the command line and the web name them.
std::string_view LookName(Look look);

// The look `name` names, compared without regard to ASCII case; nullopt for
// any other name.
std::optional<Look> LookNamed(std::string_view name);

}  // namespace vordane

#endif  // VORDANE_TYPESET_LOOK_H_
