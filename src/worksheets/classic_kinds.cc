/*
 * Holds the one table that ties main-menu numbers to classic kinds; the lookups by number and by
 * kind both read it, and a chosen job starts from the number lookup.
 */
#include "worksheets/classic_kinds.h"

#include <array>
#include <string>

#include "services/failure.h"
#include "worksheets/linear/linear_classic.h"
#include "worksheets/quadratic/quadratic_classic.h"
#include "worksheets/systems/systems_classic.h"
#include "worksheets/worksheet_job.h"

namespace vordane {

std::span<const ClassicKind* const> ClassicKinds() {
  // One line per kind of the main menu, in its order.
  static const LinearClassic kLinear;
  static const QuadraticClassic kQuadratic;
  static const SystemsClassic kSystems;
  // The order is the menu's numbering: choice 2 reads index 1, the quadratic kind. Static storage
  // keeps the returned span valid.
  static const std::array<const ClassicKind*, 3> kKinds = {&kLinear, &kQuadratic, &kSystems};
  return kKinds;
}

const ClassicKind* ClassicKindOf(const Kind& kind) {
  for (const ClassicKind* classic : ClassicKinds()) {
    // Matches by address, so an equal copy of a Kind would not be found.
    if (&classic->kind() == &kind) return classic;
  }
  return nullptr;
}

const ClassicKind* KindForMenuChoice(int menu_choice) {
  const auto kinds = ClassicKinds();
  if (menu_choice < 1 || menu_choice > static_cast<int>(kinds.size())) return nullptr;
  return kinds[static_cast<size_t>(menu_choice - 1)];
}

std::string RunWorksheetJob(Machine& machine, ProgramState& state, int menu_choice) {
  const ClassicKind* kind = KindForMenuChoice(menu_choice);
  if (kind == nullptr) {
    Fail(kIllegalFunctionCall, "menu choice " + std::to_string(menu_choice) + " names no kind");
  }
  return WorksheetJob(machine, state, *kind);
}

}  // namespace vordane
