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
                          time. A folder that holds no complete hospital (a file missing,
                          damaged or not a hospital database, or no users) is moved aside (to
                          <folder>.incomplete-<time>) and made again; a complete one is used as
                          it is. One that another program is using (in the middle of a save), or
                          one the program refuses as it stands (written by a newer version,
                          access open to every account or closed to this one, a save a stopped
                          program left), is left as it is, the reason is said and nothing is
                          started.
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
# A folder that cannot be looked into is not taken for an empty one: the check says why.
holds() { [ -d "$1" ] && { [ ! -r "$1" ] || [ ! -x "$1" ] || [ -n "$(ls -A "$1")" ]; }; }
if holds "$data"; then
  # The check's exit code: 0 a complete hospital, 1 none (moved aside and made again), 2 another
  # program is using the folder, 3 the program refuses the folder as it stands, though it may
  # hold a whole hospital. Only a folder the check found incomplete is ever moved.
  checked=0
  why=$("$maker" --check "$data" 2>&1) || checked=$?
  case "$checked" in
    0) ;;
    1)
      aside="$data.incomplete-$(date +%Y%m%d-%H%M%S)"
      echo "$data holds no complete hospital (${why#medicare-demo: }); moving it to $aside."
      mv "$data" "$aside"
      ;;
    2|3)
      echo "${why#medicare-demo: } The folder was left as it is and nothing was started." >&2
      exit 1
      ;;
    *)
      echo "$data could not be checked (${why#medicare-demo: }); it was left as it is and nothing was started." >&2
      exit 1
      ;;
  esac
fi
if ! holds "$data"; then
  "$maker" "$data" "$@"
fi
echo "Data folder: $data"
MEDICARE_DATA="$data" exec build/src/shell/medicare
