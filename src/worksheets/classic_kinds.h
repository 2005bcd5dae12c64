#ifndef VORDANE_WORKSHEETS_CLASSIC_KINDS_H_
#define VORDANE_WORKSHEETS_CLASSIC_KINDS_H_

#include <span>

#include "services/machine.h"
#include "services/program_state.h"
#include "worksheets/classic_kind.h"
#include "worksheets/kind.h"

namespace vordane {

// The kinds the classic program offers, in main-menu order: exactly the
// three of its menu (linear, quadratic, systems), whatever other kinds the
// registry of kinds (worksheets/kinds.h) holds. Only these print on the
// classic page.
std::span<const ClassicKind* const> ClassicKinds();

// The classic program's settings and screens for `kind`, or null when the
// classic page does not print it.
const ClassicKind* ClassicKindOf(const Kind& kind);

// The classic kind a main-menu choice names (1 to the number of classic
// kinds), or null for any other choice (the Quit line, or no choice at all).
const ClassicKind* KindForMenuChoice(int menu_choice);

// Runs the worksheet job of a main-menu choice that names a kind. A choice
// that names none is a fault of the caller: the failure "Illegal function
// call", never a silent fallback to another kind. Returns the job's note of
// where its printout went (WorksheetJob).
std::string RunWorksheetJob(Machine& machine, ProgramState& state, int menu_choice);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_CLASSIC_KINDS_H_
