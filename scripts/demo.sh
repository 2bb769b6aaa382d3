#!/usr/bin/env bash
# Sets up, builds the program and the demo maker, makes a demo hospital and starts the program
# on it. See usage below (scripts/demo.sh --help).
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  cat <<'TEXT'
Usage: scripts/demo.sh [demo maker options]

Installs what the build needs (when missing), builds the program and the demo maker into build/,
makes a demo hospital and starts the program on it. The program needs a graphical display.

  MEDICARE_DATA=<folder>  the data folder to use; without it a new one is made under /tmp each
                          time. A folder that holds no complete hospital is moved aside (to
                          <folder>.incomplete-<time>) and made again; a complete one is used as
                          it is; one that another program is using (in the middle of a save) is
                          left as it is and nothing is started.
  BUILD_TYPE=<type>       the CMake build type: RelWithDebInfo (default), Release or Debug.

Demo maker options (used only when a hospital is made):
  --admissions N          in-patient admissions (default 400)
  --seed S                seed of the generator (default 20141)

Demo log-ins: CLERK1 / clerk1 and SUPER1 / super1 (see README.md).
TEXT
}
for arg in "$@"; do
  case "$arg" in
    -h|--help) usage; exit 0 ;;
  esac
done

scripts/setup.sh medicare medicare-demo
maker=build/src/demo/medicare-demo
data="${MEDICARE_DATA:-$(mktemp -d /tmp/medicare-demo.XXXXXX)}"
if [ -d "$data" ] && [ -n "$(ls -A "$data")" ]; then
  # The check's exit code: 0 a complete hospital, 1 none (moved aside and made again), 2 another
  # program is using the folder. Only a folder the check found incomplete is ever moved.
  checked=0
  why=$("$maker" --check "$data" 2>&1) || checked=$?
  case "$checked" in
    0) ;;
    1)
      aside="$data.incomplete-$(date +%Y%m%d-%H%M%S)"
      echo "$data holds no complete hospital (${why#medicare-demo: }); moving it to $aside."
      mv "$data" "$aside"
      ;;
    2)
      echo "${why#medicare-demo: } The folder was left as it is and nothing was started." >&2
      exit 1
      ;;
    *)
      echo "$data could not be checked (${why#medicare-demo: }); it was left as it is and nothing was started." >&2
      exit 1
      ;;
  esac
fi
if [ ! -d "$data" ] || [ -z "$(ls -A "$data")" ]; then
  "$maker" "$data" "$@"
fi
echo "Data folder: $data"
MEDICARE_DATA="$data" exec build/src/shell/medicare
