#!/usr/bin/env bash
# Runs every benchmark built in BUILD_DIR and prints its report.
set -euo pipefail
build_dir=${1:?build folder}
shopt -s nullglob
for bench in "$build_dir"/tests/bench/bench_*; do
  [[ -x "$bench" && -f "$bench" ]] || continue
  echo "== $(basename "$bench")"
  "$bench" --benchmark_repetitions=${REPETITIONS:-5} --benchmark_report_aggregates_only=true
done
for script in "$(dirname "$0")"/bench/*.sh; do
  echo "== $(basename "$script")"
  "$script" "$build_dir"
done
