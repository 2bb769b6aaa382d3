#!/usr/bin/env bash
# Sets up, builds and runs every test. After the tests it prints what the build cost (wall and
# CPU time of the compiler and linker runs), so that every run shows it.
set -euo pipefail
cd "$(dirname "$0")/.."

TIMEFORMAT='%R %U %S'
times_file=$(mktemp)
trap 'rm -f "$times_file"' EXIT
# The build's own messages go where they always go; only time's report goes to the file.
# The benchmarks are left out: no test runs them (`cmake --build build` builds them too).
{ time scripts/setup.sh medicare_tests 2>&3; } 3>&2 2>"$times_file"
read -r build_wall build_user build_sys <"$times_file"

cd build
status=0
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" | tee ctest-summary.log || status=$?

awk -v w="$build_wall" -v u="$build_user" -v s="$build_sys" -v n="$(nproc)" 'BEGIN {
  printf "Build cost: %.1f min wall, %.1f CPU-min (%.1f user + %.1f system) on %d cores\n",
         w / 60, (u + s) / 60, u / 60, s / 60, n }'
# ctest's tally, once more as the last line, after the cost.
summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' ctest-summary.log | tail -n 1 || true)
if [ -n "$summary" ]; then
  failed=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$summary")
  total=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$summary")
  echo "$((total - failed)) passed, $failed failed"
fi
exit "$status"
