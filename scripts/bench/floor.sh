#!/usr/bin/env bash
# The program against the machine's floor: whole processes side by side with
# /bin/true (hyperfine, medians), and peak memory of 999 versions against one
# for each printer form.
set -euo pipefail
build_dir=${1:?build folder}
program="$(cd "$build_dir" && pwd)/vordane"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sheet=(make quadratic --roots fractional --level 5 --count 100 --heading "Hillcrest" --quiet)

if command -v hyperfine >/dev/null 2>&1; then
  hyperfine -N --warmup 10 --runs 100 --export-markdown "$work/times.md" \
    "/bin/true" "$program --version" \
    "$program ${sheet[*]} -o $work/x.prn" "$program ${sheet[*]} -o $work/x.pdf" >/dev/null
  cat "$work/times.md"
else
  echo "hyperfine is not installed (Debian package hyperfine): no start-up figures"
fi

echo
echo "| form | versions 1 | versions 999 | ratio |"
echo "|---|---|---|---|"
# Every form `make` writes, and the typeset look: each sheet is made, written
# and dropped before the next.
for form in prn txt pdf "pdf --look typeset" gift xml qti.zip csv json; do
  ending=${form%% *}
  more=()
  [[ "$form" == *" "* ]] && read -r -a more <<<"${form#* }"
  peak() {
    /usr/bin/time -f "%M" "$program" "${sheet[@]}" "${more[@]}" --versions "$1" \
      -o "$work/m.$ending" 2>&1 >/dev/null | tail -1
  }
  one=$(peak 1)
  many=$(peak 999)
  echo "| .$form | ${one} KB | ${many} KB | $(awk -v a="$many" -v b="$one" 'BEGIN { printf "%.2f", a / b }') |"
done
