#!/usr/bin/env bash
# PDFs from `vordane serve` side by side: PDFs per second at 1, 4 and 16
# clients (each from its own loopback address) for a 20-problem classic and
# typeset sheet, then the classic sheet's latency (p50, p99) while four
# clients keep asking for the heaviest PDF the server makes (40 versions of
# 100 systems, typeset, with worked steps); the server's resident memory
# fresh, idle once it has made each kind of file, under that load and after
# it.
#   scripts/bench/serve-pdf.sh BUILD_DIR   (SAMPLES: classic requests beside the load, 300)
set -euo pipefail
build_dir=$(cd "${1:?build folder}" && pwd)
folder=$(mktemp -d)
server=
heavy=
cleanup() {
  [[ -n "$heavy" ]] && kill "$heavy" 2>/dev/null && wait "$heavy" 2>/dev/null
  [[ -n "$server" ]] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$folder"
}
trap cleanup EXIT

cd "$folder"
"$build_dir/vordane" serve --port 0 --quiet >"$folder/address" &
server=$!
for _ in $(seq 100); do
  grep -q serving "$folder/address" 2>/dev/null && break
  sleep 0.05
done
port=$(sed -n 's|.*http://127\.0\.0\.1:\([0-9]*\)/.*|\1|p' "$folder/address")
[[ -n "$port" ]] || { echo "the server did not start" >&2; exit 1; }

load="$build_dir/tests/bench/serve_load"
rss() { awk '/^VmRSS/ { print $2 " kB" }' "/proc/$server/status"; }
sheet="kind=quadratic&roots=fractional&level=3&count=20&sheet=314"
classic="/sheet.pdf?$sheet"
typeset="/sheet.pdf?$sheet&look=typeset"
heaviest="/sheet.pdf?kind=systems&roots=integer&level=3&count=100&versions=40&sheet=1&look=typeset&steps=on"

echo "server memory fresh: $(rss)"
"$load" "$port" 40 4 "$classic" >/dev/null  # warm up: threads, fonts
"$load" "$port" 40 4 "$typeset" >/dev/null
"$load" "$port" 1 1 "$heaviest" >/dev/null
sleep 1.5
echo "server memory idle: $(rss)"
for look in classic typeset; do
  target=$classic
  [[ $look == typeset ]] && target=$typeset
  for clients in 1 4 16; do
    echo "$look, $clients clients: $("$load" "$port" $((clients * 60)) "$clients" "$target")"
  done
done

# Four clients asking for the heaviest PDF, one after another, until stopped.
"$load" "$port" 1000000 4 "$heaviest" >/dev/null 2>&1 &
heavy=$!
sleep 1
echo "classic beside 4 heaviest: $("$load" "$port" "${SAMPLES:-300}" 1 "$classic")"
echo "server memory under load: $(rss)"
kill "$heavy" 2>/dev/null || true
wait "$heavy" 2>/dev/null || true
heavy=
sleep 2
echo "server memory 2 s after the load: $(rss)"
# The same for a flood: 64 clients asking for new typeset sheets with steps.
"$load" "$port" 300 64 "/sheet.pdf?kind=systems&roots=decimal&places=2&level=3&count=100&versions=3&look=typeset&steps=on" >/dev/null
sleep 2
echo "server memory 2 s after 64 clients: $(rss)"
