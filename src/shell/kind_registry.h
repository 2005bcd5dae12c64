#ifndef VORDANE_SHELL_KIND_REGISTRY_H_
#define VORDANE_SHELL_KIND_REGISTRY_H_

#include <span>
#include <string>
#include <string_view>

#include "services/machine.h"
#include "services/program_state.h"
#include "worksheets/kind.h"

namespace vordane {

// The kinds of equations the program offers, in main-menu order: the one
// place that lists them. Everything that names or offers kinds — the main
// menu, the option bar, `vordane make` and its help, the tests' checkers,
// the other faces — reads this list and the kinds' own settings:
//   settings().name              command-line name ("linear")
//   settings().words, title      typeset and printed titles
//   settings().menu_choice       menu number (its position here, from 1)
//   settings().root_types[i]     root type i + 1: name, banner, suffix,
//                                words, max_places (decimal places asked)
//   settings().max_level         levels 1 to max_level
//   settings().layout            the printed page's spacing and capacities
std::span<const Kind* const> AllKinds();

// The kind with a command-line name, or null when none has it.
const Kind* FindKind(std::string_view name);

// The kind a main-menu choice names (1 to the number of kinds), or null
// for any other choice (the Quit line, or no choice at all).
const Kind* KindForMenuChoice(int menu_choice);

// The root type of `kind` with a command-line name: its number (1 for
// root_types[0]), or 0 when the kind has none of that name.
int FindRootType(const Kind& kind, std::string_view name);

// The root type number `root_type` of `kind`, or null when it has none.
const RootTypeInfo* RootTypeOf(const Kind& kind, int root_type);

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

// Runs the worksheet job of a main-menu choice that names a kind. A choice
// that names none is a fault of the caller: the failure "Illegal function
// call", never a silent fallback to another kind.
void RunWorksheetJob(Machine& machine, ProgramState& state, int menu_choice);

}  // namespace vordane

#endif  // VORDANE_SHELL_KIND_REGISTRY_H_
