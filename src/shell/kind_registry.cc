/*
 * Holds the fixed list of equation kinds and answers lookups and help texts from it. Every lookup
 * and name list goes through that list or a kind's own settings, so a kind added there appears in
 * all of them. Menu choices and root types are numbered from 1, and the lookups convert them to
 * 0-based indexes after a range check.
 */
#include "shell/kind_registry.h"

#include <array>
#include <vector>

#include "services/failure.h"
#include "worksheets/linear/linear_kind.h"
#include "worksheets/quadratic/quadratic_kind.h"
#include "worksheets/systems/systems_kind.h"
#include "worksheets/worksheet_job.h"

namespace vordane {
namespace {

// Names joined as a sentence lists them: "a, b or c".
std::string JoinNames(const std::vector<std::string_view>& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    // No separator before the first name, " or " before the last, commas elsewhere; a single name
    // stands alone and an empty list gives an empty text.
    if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
    text += names[i];
  }
  return text;
}

}  // namespace

std::span<const Kind* const> AllKinds() {
  // One line per kind, in menu order.
  static const LinearKind kLinear;
  static const QuadraticKind kQuadratic;
  static const SystemsKind kSystems;
  // The order here decides the menu numbers. The kinds and this array are static, so the returned
  // span and the pointers in it stay valid after the call.
  static const std::array<const Kind*, 3> kKinds = {&kLinear, &kQuadratic, &kSystems};
  return kKinds;
}

const Kind* FindKind(std::string_view name) {
  for (const Kind* kind : AllKinds()) {
    if (kind->settings().name == name) return kind;
  }
  return nullptr;
}

const Kind* KindForMenuChoice(int menu_choice) {
  const auto kinds = AllKinds();
  if (menu_choice < 1 || menu_choice > static_cast<int>(kinds.size())) return nullptr;
  return kinds[static_cast<size_t>(menu_choice - 1)];
}

int FindRootType(const Kind& kind, std::string_view name) {
  const auto& roots = kind.settings().root_types;
  for (size_t i = 0; i < roots.size(); ++i) {
    if (roots[i].name == name) return static_cast<int>(i) + 1;
  }
  return 0;
}

const RootTypeInfo* RootTypeOf(const Kind& kind, int root_type) {
  const auto& roots = kind.settings().root_types;
  if (root_type < 1 || root_type > static_cast<int>(roots.size())) return nullptr;
  return &roots[static_cast<size_t>(root_type - 1)];
}

std::string KindNames() {
  std::vector<std::string_view> names;
  for (const Kind* kind : AllKinds()) names.push_back(kind->settings().name);
  return JoinNames(names);
}

std::string RootTypeNames(const Kind& kind) {
  std::vector<std::string_view> names;
  for (const RootTypeInfo& root : kind.settings().root_types) names.push_back(root.name);
  return JoinNames(names);
}

std::string AllRootTypeNames() {
  std::vector<std::string_view> names;
  for (const Kind* kind : AllKinds()) {
    for (const RootTypeInfo& root : kind->settings().root_types) {
      bool known = false;
      // A linear search over the names gathered so far keeps the order of first appearance, which
      // a sorted set would lose.
      for (const std::string_view name : names) known = known || name == root.name;
      if (!known) names.push_back(root.name);
    }
  }
  return JoinNames(names);
}

std::string LevelRanges() {
  // The first kind sets the usual range, so the list must not be empty. Kinds with the same
  // maximum are skipped, and the brackets appear only when some kind differs.
  const int usual = AllKinds().front()->settings().max_level;
  std::string text = "1 to " + std::to_string(usual);
  std::string others;
  for (const Kind* kind : AllKinds()) {
    const KindSettings& settings = kind->settings();
    if (settings.max_level == usual) continue;
    if (!others.empty()) others += ", ";
    others += std::string(settings.name) + " 1 to " + std::to_string(settings.max_level);
  }
  return others.empty() ? text : text + " (" + others + ")";
}

void RunWorksheetJob(Machine& machine, ProgramState& state, int menu_choice) {
  const Kind* kind = KindForMenuChoice(menu_choice);
  if (kind == nullptr) {
    // Fail must not return, because kind is dereferenced right after this block.
    Fail(kIllegalFunctionCall, "menu choice " + std::to_string(menu_choice) + " names no kind");
  }
  WorksheetJob(machine, state, *kind);
}

}  // namespace vordane
