/*
 * Holds the ordered table of problem kinds and answers lookups and builds help text from it. Each
 * function that searches or lists kinds walks AllKinds() and reads info(), so a kind added to the
 * table reaches them all. Root types are numbered from 1, which leaves 0 free to mean that no name
 * matched.
 */
#include "worksheets/kinds.h"

#include <algorithm>
#include <array>
#include <vector>

#include "worksheets/absolute/absolute_kind.h"
#include "worksheets/factoring/factoring_kind.h"
#include "worksheets/inequality/inequality_kind.h"
#include "worksheets/line/line_kind.h"
#include "worksheets/linear/linear_kind.h"
#include "worksheets/multistep/multistep_kind.h"
#include "worksheets/product/product_kind.h"
#include "worksheets/quadratic/quadratic_kind.h"
#include "worksheets/radical/radical_kind.h"
#include "worksheets/systems/systems_kind.h"
#include "worksheets/systems3/systems3_kind.h"

namespace vordane {

// `last` takes the comma's place before the final name only, so two names give "a or b", a single
// name has no separator and an empty list gives an empty string.
std::string JoinNames(std::span<const std::string_view> names, std::string_view last) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? last : ", ";
    text += names[i];
  }
  return text;
}

// The array is built on the first call and lives until the program ends, so the span stays valid.
// Order matters beyond display: LevelRanges takes the first entry as its baseline.
std::span<const Kind* const> AllKinds() {
  // One line per kind, in the order every list shows them.
  static const std::array kKinds = {
      &TheLinearKind(),
      &TheQuadraticKind(),
      &TheSystemsKind(),
      &TheMultistepKind(),
      &TheInequalityKind(),
      &TheAbsoluteKind(),
      &TheSystems3Kind(),
      &TheLineKind(),
      // Expressions.
      &TheFactoringKind(),
      &TheProductKind(),
      &TheRadicalKind(),
  };
  return kKinds;
}

const Kind* FindKind(std::string_view name) {
  for (const Kind* kind : AllKinds()) {
    if (kind->info().name == name) return kind;
  }
  return nullptr;
}

int FindRootType(const Kind& kind, std::string_view name) {
  const auto& roots = kind.info().root_types;
  for (size_t i = 0; i < roots.size(); ++i) {
    if (roots[i].name == name) return static_cast<int>(i) + 1;
  }
  return 0;
}

// The range check comes before the cast because 0 − 1 would turn into a huge index. The 0
// FindRootType returns for an unknown name therefore gives null here.
const RootType* RootTypeOf(const Kind& kind, int root_type) {
  const auto& roots = kind.info().root_types;
  if (root_type < 1 || root_type > static_cast<int>(roots.size())) return nullptr;
  return &roots[static_cast<size_t>(root_type - 1)];
}

std::string KindNames() {
  std::vector<std::string_view> names;
  for (const Kind* kind : AllKinds()) names.push_back(kind->info().name);
  return JoinNames(names);
}

std::string RootTypeNames(const Kind& kind) {
  std::vector<std::string_view> names;
  for (const RootType& root : kind.info().root_types) names.push_back(root.name);
  return JoinNames(names);
}

std::string AllRootTypeNames() {
  std::vector<std::string_view> names;
  for (const Kind* kind : AllKinds()) {
    for (const RootType& root : kind->info().root_types) {
      // A linear search keeps the names in order of first appearance, which a sorted set would
      // lose.
      if (std::find(names.begin(), names.end(), root.name) == names.end()) {
        names.push_back(root.name);
      }
    }
  }
  return JoinNames(names);
}

std::string LevelRanges() {
  const int usual = AllKinds().front()->info().max_level();
  std::string text = "1 to " + std::to_string(usual);
  std::string others;
  for (const Kind* kind : AllKinds()) {
    const KindInfo& info = kind->info();
    if (info.max_level() == usual) continue;
    if (!others.empty()) others += ", ";
    // The name is copied into a string first because a string_view cannot be joined to a literal
    // with +.
    others += std::string(info.name) + " 1 to " + std::to_string(info.max_level());
  }
  return others.empty() ? text : text + " (" + others + ")";
}

}  // namespace vordane
