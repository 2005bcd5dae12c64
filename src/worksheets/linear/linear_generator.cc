#include "worksheets/linear/linear_generator.h"

#include <cstdlib>
#include <string>

#include "services/number_text.h"
#include "services/screen_kit.h"
#include "worksheets/draws.h"
#include "worksheets/linear/linear_text.h"

namespace vordane {
namespace {

// The draw loops below repeat until a draw is accepted, without a limit:
// every attempt draws afresh, independently, and accepts with a fixed
// probability well above zero (a = 1 accepts any c − b; whole roots need
// c > b, which a pool of 100 entries drawn from 1..N meets with probability
// near one half), so they end with probability 1.

int Whole(float value) { return static_cast<int>(value); }

std::string Digits(int value) { return std::to_string(std::abs(value)); }

}  // namespace

int CoefficientRange(int level) { return 10 * level; }

LinearPools FillLinearPools(RandomSource& random, int coefficient_range) {
  LinearPools pools;
  for (int i = 1; i <= 100; ++i) {
    pools.CoefficientPool[i] = static_cast<float>(RandomInt(random, coefficient_range));
    const int magnitude = RandomInt(random, coefficient_range);
    const int sign = RandomInt(random, i) % 2 == 1 ? -1 : 1;
    pools.LeftConstantPool[i] = static_cast<float>(magnitude * sign);
    pools.RightSidePool[i] = static_cast<float>(RandomInt(random, coefficient_range));
  }
  return pools;
}

std::vector<LinearProblem> GenerateLinearWorksheet(RandomSource& random, int root_type, int level,
                                                   int count, const ProgressFn& progress,
                                                   const LinearFilter& accept) {
  const auto stands = [&](const LinearProblem& p) { return !accept || accept(p); };
  const LinearPools pools = FillLinearPools(random, CoefficientRange(level));
  std::vector<LinearProblem> problems;
  problems.reserve(static_cast<size_t>(count));
  for (int k = 1; k <= count; ++k) {
    LinearProblem p;
    for (;;) {
      if (root_type == kWholeRoots) {
        p.a = Pick(random, pools.CoefficientPool);
        p.b = Pick(random, pools.LeftConstantPool);
        p.c = Pick(random, pools.RightSidePool);
      } else if (root_type == kDecimalRoots) {
        p.a = Pick(random, pools.CoefficientPool);
        p.b = SignedPick(random, pools.LeftConstantPool);
        p.c = SignedPick(random, pools.RightSidePool);
      } else {
        p.a = SignedPick(random, pools.CoefficientPool);
        p.b = SignedPick(random, pools.LeftConstantPool);
        p.c = SignedPick(random, pools.RightSidePool);
      }
      const int a = Whole(p.a);
      const int difference = Whole(p.c) - Whole(p.b);
      if (root_type == kWholeRoots) {
        if (difference > 0 && difference % a == 0 && stands(p)) break;
      } else if (root_type == kIntegerRoots) {
        if (difference % a == 0 && stands(p)) break;
      } else if (stands(p)) {
        break;
      }
    }
    if (root_type == kFractionalRoots) {
      p.root = p.c - p.b;
      p.denominator = p.a;
    } else {
      p.root = (p.c - p.b) / p.a;
    }
    problems.push_back(p);
    if (progress) progress(k);
  }
  return problems;
}

LinearSample DrawLinearSample(RandomSource& random, int root_type, int level) {
  const int n = CoefficientRange(level);
  LinearSample s;
  if (root_type == kWholeRoots) {
    do {
      s.a = RandomInt(random, n);
      s.b = RandomInt(random, n);
      s.c = RandomInt(random, n);
    } while ((s.c - s.b) % s.a != 0 || s.c - s.b < 0);
  } else if (root_type == kIntegerRoots) {
    do {
      s.a = SignedDraw(random, n);
      s.b = SignedDraw(random, n);
      s.c = SignedDraw(random, n);
    } while (s.c == s.b || (s.c - s.b) % s.a != 0);
  } else {
    s.a = SignedDraw(random, n);
    s.b = SignedDraw(random, n);
    s.c = SignedDraw(random, n);
  }
  return s;
}

void ShowLinearSample(Console& console, int root_type, const LinearSample& s) {
  DrawPanel(console);
  BlackOnGrey(console);
  if (root_type == kWholeRoots || root_type == kIntegerRoots) {
    const std::string equation = LinearEquationText(
        static_cast<float>(s.a), static_cast<float>(s.b), static_cast<float>(s.c), " ");
    console.Locate(8, 23);
    console.Print(equation);
    const int x = (s.c - s.b) / s.a;
    console.Locate(10, 28);
    console.Print("x = " + std::string(x < 0 ? "-" : "") + Digits(x));
    return;
  }

  console.Locate(7, 18);
  console.Print(FormatUsing("###", std::abs(s.a)) + "x" + (s.b < 0 ? " - " : " + "));
  console.Locate(7, 24);
  console.Print(FormatUsing("###", std::abs(s.b)) + " = ");
  console.Locate(7, 30);
  console.Print(FormatUsing("###", s.c));

  if (root_type == kFractionalRoots) {
    int16_t numerator = static_cast<int16_t>(s.c - s.b);
    int16_t denominator = static_cast<int16_t>(std::abs(s.a));
    const bool negative = s.c - s.b < 0;
    ReduceFraction(numerator, denominator);
    console.Locate(9, 29);
    console.Print(FormatUsing("####", std::abs(numerator)));
    console.Locate(10, 23);
    console.Print(negative ? "x = - " : "x = ");
    console.Locate(10, 28);
    DrawFractionBar(console, 6);
    console.Locate(11, 30);
    console.Print(FormatUsing("###", std::abs(denominator)));
  } else {
    const float x = static_cast<float>(s.c - s.b) / static_cast<float>(std::abs(s.a));
    console.Locate(9, 26);
    console.Print("x = " + FormatUsing("##.####", x));
  }
}

void GenerateLinearSample(Machine& machine, int root_type, int level) {
  ShowLinearSample(machine.console, root_type, DrawLinearSample(machine.random, root_type, level));
}

}  // namespace vordane
