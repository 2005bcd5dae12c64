#ifndef VORDANE_WORKSHEETS_KIND_H_
#define VORDANE_WORKSHEETS_KIND_H_

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "services/random_source.h"
#include "worksheets/math/math_model.h"
#include "worksheets/math/steps.h"

namespace vordane {

// A kind of problems as mathematics: what it is called, the answer types
// and levels it offers, and how it makes the problems of a sheet and their
// worked steps. Nothing here knows a screen or a printed page: the classic
// program's settings for the kinds it prints live with it
// (worksheets/classic_kind.h).

// One answer type a kind offers (the --roots choices).
struct RootType {
  std::string_view name;  // on the command line: "whole"
  Message words;          // in a sheet's title: N_("Whole Roots")
  // The decimal places a sheet of this answer type asks for, 1 to
  // max_places (0: it asks for none).
  int max_places = 0;
};

// Everything that names and describes a kind.
struct KindInfo {
  std::string_view name;             // on the command line: "linear"
  Message words;                     // in a sheet's title: N_("Linear Equations")
  std::vector<RootType> root_types;  // answer type k is root_types[k - 1]
  // What each level means, in one sentence: level k is levels[k - 1].
  std::vector<std::string_view> levels;
  // The line that tells the student what to do, printed above the problems
  // of a sheet made from the model (N_("Solve each equation.")); the
  // classic page prints none.
  Message directions = {};
  // The number a sheet's key is drawn from, unique to the kind: the main
  // menu's choice for the kinds the classic program offers, so their
  // sheets are those it always printed.
  int sheet_key = 0;
  // The number of choices the quiz forms give each problem when none is
  // asked for (--choices): 0 for the kinds whose quizzes ask for numbers,
  // 4 for those whose answers a quiz cannot grade as typed numbers.
  int quiz_choices = 0;

  int max_level() const { return static_cast<int>(levels.size()); }
};

// The choices of one sheet.
struct JobOptions {
  int root_type = 1;
  int level = 1;
  int places = 0;  // decimal places, for the answer types that ask for them
  // Every problem of a sheet differs from the others (see
  // worksheets/math/normal_form.h); never set by the interactive program.
  bool distinct = false;
  // The number of choices of each problem, 3 to 5, on a multiple-choice
  // sheet (worksheets/choices.h); 0: none. Part of the sheet's settings
  // like `distinct`, it changes where the right choices stand, never the
  // problems. Never set by the interactive program.
  int choices = 0;
};

// Called after each generated problem with its number.
using ProgressFn = std::function<void(int k)>;

class Kind {
 public:
  virtual ~Kind() = default;

  virtual const KindInfo& info() const = 0;

  // The `count` problems of a sheet (problem k at index k − 1, numbered k),
  // drawn from `random` as it stands: the caller seeds it from the sheet's
  // key (MakeSheetProblems in worksheets/sheet.h).
  virtual std::vector<MathProblem> Generate(RandomSource& random, const JobOptions& options,
                                            int count) const = 0;

  // The worked solution of one of its problems, the answer last.
  virtual std::vector<Step> Steps(const MathProblem& problem) const { return WorkedSteps(problem); }

  // The directions line of a sheet with these options (KindInfo::directions
  // unless the kind's levels ask for different ones).
  virtual Message Directions(const JobOptions&) const { return info().directions; }

  // The answers other than numbers that a sheet with these options can
  // hold ("no solution", an undefined slope…), so that a quiz asks of every
  // problem of the sheet which sort its answer is; none by default.
  virtual std::vector<AnswerSort> OtherAnswers(const JobOptions&) const { return {}; }

  // The mistakes students make with this kind's problems, the ones a
  // multiple-choice problem offers as its wrong choices, in the order they
  // are offered: each a short name and a one-line description, string
  // literals of the kind's own file.
  virtual std::span<const Mistake> Mistakes() const { return {}; }

  // The answer a student who makes mistake `index` (of Mistakes()) writes
  // for `problem`, computed from the problem alone, never drawn; none
  // where the mistake cannot be made on this problem (a sign to lose where
  // there is none, a division by 0).
  virtual std::optional<Answer> ApplyMistake(const MathProblem& /*problem*/,
                                             size_t /*index*/) const {
    return std::nullopt;
  }
};

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_KIND_H_
