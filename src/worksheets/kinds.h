#ifndef VORDANE_WORKSHEETS_KINDS_H_
#define VORDANE_WORKSHEETS_KINDS_H_

#include <span>
#include <string>
#include <string_view>

#include "worksheets/kind.h"

namespace vordane {

// The kinds of problems Vordane makes: the one place that lists them.
// Everything that names or offers kinds — `vordane make` and its help, the
// web page and its API, `vordane kinds`, the tests' checkers — reads this
// list and the kinds' own info(). The classic program offers the kinds of
// its main menu only (worksheets/classic_kinds.h).
std::span<const Kind* const> AllKinds();

// The kind with a command-line name, or null when none has it.
const Kind* FindKind(std::string_view name);

// The root type of `kind` with a command-line name: its number (1 for
// root_types[0]), or 0 when the kind has none of that name.
int FindRootType(const Kind& kind, std::string_view name);

// The root type number `root_type` of `kind`, or null when it has none.
const RootType* RootTypeOf(const Kind& kind, int root_type);

// The command-line names of every kind, "linear, quadratic or systems".
std::string KindNames();

// The command-line names of a kind's root types, "whole, integer,
// fractional or decimal".
std::string RootTypeNames(const Kind& kind);

// Every root-type name some kind offers, each once, in order of first
// appearance: "whole, integer, fractional, decimal or complex".
std::string AllRootTypeNames();

// The level ranges, the first kind's and then each kind whose range differs:
// "1 to 5 (systems 1 to 3)".
std::string LevelRanges();

// Names joined as a sentence lists them: "a, b or c".
std::string JoinNames(std::span<const std::string_view> names, std::string_view last = " or ");

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_KINDS_H_
