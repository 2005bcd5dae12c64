/*
 * Turns a main-menu number into one of three shared kind objects and starts the worksheet job with
 * it.
 */
#include "worksheets/kinds.h"

#include "worksheets/linear/linear_kind.h"
#include "worksheets/quadratic/quadratic_kind.h"
#include "worksheets/systems/systems_kind.h"
#include "worksheets/worksheet_job.h"

namespace vordane {

const Kind& KindForMenuChoice(int menu_choice) {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const LinearKind kLinear;
  static const QuadraticKind kQuadratic;
  static const SystemsKind kSystems;
  switch (menu_choice) {
    case 2:
      return kQuadratic;
    case 3:
      return kSystems;
    default:
      return kLinear;
  }
}

void RunWorksheetJob(Machine& machine, ProgramState& state, int menu_choice) {
  WorksheetJob(machine, state, KindForMenuChoice(menu_choice));
}

}  // namespace vordane
