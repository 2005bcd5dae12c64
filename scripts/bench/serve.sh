#!/usr/bin/env bash
# The web server under load: 1,000 GET /api/sheet requests for 100-problem
# sheets from 16 parallel clients, then 5,000 more; the server's resident
# memory before, between and after (it must not grow with the requests).
#   scripts/bench/serve.sh BUILD_DIR [REQUESTS] [CLIENTS]
set -euo pipefail
build_dir=$(cd "${1:?build folder}" && pwd)
# The load client is built with the benchmarks, not by a plain build.
cmake --build "$build_dir" --target serve_load >/dev/null
requests=${2:-1000}
clients=${3:-16}
folder=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$folder"' EXIT

cd "$folder"
"$build_dir/vordane" serve --port 0 --quiet >"$folder/address" &
server=$!
for _ in $(seq 100); do
  grep -q serving "$folder/address" 2>/dev/null && break
  sleep 0.05
done
port=$(sed -n 's|.*http://127\.0\.0\.1:\([0-9]*\)/.*|\1|p' "$folder/address")
[[ -n "$port" ]] || { echo "the server did not start" >&2; exit 1; }

rss() { awk '/^VmRSS/ { print $2 " kB" }' "/proc/$server/status"; }
target="/api/sheet?kind=quadratic&roots=fractional&level=3&count=100"
load="$build_dir/tests/bench/serve_load"

"$load" "$port" 50 4 "$target" >/dev/null  # warm up: threads, font, pages
echo "server memory before: $(rss)"
echo "new sheets:   $("$load" "$port" "$requests" "$clients" "$target")"
echo "server memory after $requests: $(rss)"
echo "fixed sheet:  $("$load" "$port" "$requests" "$clients" "$target&sheet=314")"
# Memory settles once every worker thread has served (each has its own
# allocator arena); after that it stays flat however many requests come.
done_requests=$((requests * 2))
for round in 1 2 3; do
  echo "many more:    $("$load" "$port" $((requests * 5)) "$clients" "$target")"
  done_requests=$((done_requests + requests * 5))
  echo "server memory after $done_requests: $(rss)"
done
kill -TERM "$server"
wait "$server"
echo "stopped with status $?"
server=
