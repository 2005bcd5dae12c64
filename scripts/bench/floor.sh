#!/usr/bin/env bash
# The program against the machine's floor: whole processes side by side with
# /bin/true (hyperfine, medians), and peak memory of 999 versions against one
# for each printer form. A second argument, a folder on a tmpfs, times the
# file jobs there as well: on a disk, the file's and the folder's fsync
# (every file is written durably) are a millisecond or more of the figure.
set -euo pipefail
build_dir=${1:?build folder}
fast_dir=${2:-}
program="$(cd "$build_dir" && pwd)/vordane"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sheet=(make quadratic --roots fractional --level 5 --count 100 --heading "Hillcrest" --quiet)

if command -v hyperfine >/dev/null 2>&1; then
  jobs=("$program ${sheet[*]} -o $work/x.prn" "$program ${sheet[*]} -o $work/x.pdf")
  if [[ -n "$fast_dir" ]]; then
    jobs+=("$program ${sheet[*]} -o $fast_dir/x.prn" "$program ${sheet[*]} -o $fast_dir/x.pdf")
  fi
  hyperfine -N --warmup 10 --runs 200 --export-json "$work/times.json" \
    "/bin/true" "$program --version" "${jobs[@]}" >/dev/null 2>&1
  [[ -n "$fast_dir" ]] && rm -f "$fast_dir/x.prn" "$fast_dir/x.pdf"
  # Medians, which the machine's noise moves least, and their ratio to
  # /bin/true's.
  python3 - "$work/times.json" <<'SCRIPT'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
floor = results[0]["median"]
print("| command | median | against /bin/true |")
print("|---|---|---|")
for r in results:
    print(f"| `{r['command']}` | {r['median'] * 1e3:.2f} ms | {r['median'] / floor:.2f}x |")
SCRIPT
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
