#!/usr/bin/env bash
# Makes the pictures of the program's windows that README.md shows, from a new demo hospital.
# See usage below (scripts/pictures.sh --help).
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  cat <<'TEXT'
Usage: scripts/pictures.sh [--admissions N] [--width PIXELS]

Installs what the build needs (when missing), builds the picture maker into build/, makes a demo
hospital in a temporary folder, walks one claim through the program's windows as the clerk CLERK1
(offscreen: no display is needed) and writes into docs/pictures/:

  main-window.png         the main window, the claim picked on the computed list
  computation-window.png  Automatic Computation of that claim
  entry-window.png        Data Entry of that claim
  form2-page.png          the first page of its claim Form II, as the report engine prints it

Nothing else is written; the demo hospital is deleted afterwards. It fails, naming the picture,
when a window of the road no longer opens. Look at the pictures before committing them.

  --admissions N          in-patient admissions of the demo hospital (default 400)
  --width PIXELS          widest picture (default 900); wider windows are scaled down
TEXT
}
for arg in "$@"; do
  case "$arg" in
    -h|--help) usage; exit 0 ;;
  esac
done

scripts/setup.sh medicare-pictures
QT_QPA_PLATFORM=offscreen build/src/demo/medicare-pictures docs/pictures "$@"
