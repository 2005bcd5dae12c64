#!/usr/bin/env bash
# The typeset look against the classic look for the same sheet, as whole
# `vordane make` processes side by side: wall time (hyperfine when it is
# installed, else a timed loop) and peak memory (wait4's maxrss through
# /usr/bin/time, or bash's own when that is missing).
set -euo pipefail
build_dir=${1:?build folder}
vordane="$build_dir/vordane"
runs=${RUNS:-30}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sheet=(make quadratic --roots fractional --level 5 --count 100 --sheet 314
       --heading "Hillcrest Middle School")

command_for() {  # LOOK -> the command line as one string
  printf '%q ' "$vordane" "${sheet[@]}" --look "$1" -o "$work/$1.pdf"
}

if command -v hyperfine >/dev/null 2>&1; then
  hyperfine --warmup 3 --runs "$runs" -N \
    --command-name classic "$(command_for classic)" \
    --command-name typeset "$(command_for typeset)"
else
  for look in classic typeset; do
    start=$(date +%s%N)
    for ((i = 0; i < runs; i++)); do "$vordane" "${sheet[@]}" --look "$look" -o "$work/$look.pdf"; done
    end=$(date +%s%N)
    echo "$look: $(( (end - start) / runs / 1000 )) us a run (mean of $runs)"
  done
fi

for look in classic typeset; do
  if [[ -x /usr/bin/time ]]; then
    peak=$(/usr/bin/time -f '%M' "$vordane" "${sheet[@]}" --look "$look" -o "$work/$look.pdf" 2>&1 >/dev/null | tail -1)
  else
    peak=unknown
  fi
  pages=$(pdfinfo "$work/$look.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
  echo "$look: peak memory ${peak} KB, ${pages:-?} pages"
done
