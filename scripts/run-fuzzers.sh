#!/usr/bin/env bash
# Runs every fuzz target built in BUILD_DIR for SECONDS seconds each, with
# its kept corpus from tests/fuzz/corpus/NAME (new finds go to a scratch
# folder, so the kept corpus only changes when someone means it to).
set -euo pipefail
build_dir=${1:?build folder}
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob
targets=("$build_dir"/tests/fuzz/fuzz_*)
if [[ ${#targets[@]} -eq 0 ]]; then
  echo "no fuzz targets built"
  exit 0
fi
for target in "${targets[@]}"; do
  [[ -x "$target" && -f "$target" ]] || continue
  name=$(basename "$target")
  kept="$root/tests/fuzz/corpus/${name#fuzz_}"
  scratch="$build_dir/fuzz-scratch/${name#fuzz_}"
  mkdir -p "$scratch"
  echo "== $name for ${seconds}s"
  corpora=("$scratch")
  [[ -d "$kept" ]] && corpora+=("$kept")
  "$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
    -artifact_prefix="$build_dir/fuzz-scratch/${name}-" "${corpora[@]}" 2>&1 | tail -n 12
done
