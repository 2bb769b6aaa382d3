#!/usr/bin/env bash
# Sets up, builds, makes a fresh demo hospital and starts the program on it.
# MEDICARE_DATA names the data folder to use (a new temporary one when not set); extra
# arguments go to medicare-demo (for example --admissions 2000).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
data="${MEDICARE_DATA:-$(mktemp -d /tmp/medicare-demo.XXXXXX)}"
if [ ! -e "$data/Medicare.db" ]; then
  build/src/platform/schema/medicare-demo "$data" "$@"
fi
echo "Data folder: $data"
MEDICARE_DATA="$data" exec build/src/shell/medicare
