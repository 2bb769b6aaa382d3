#!/usr/bin/env bash
# Installs what the build needs (when missing), then configures and builds into ./build.
# With target names as arguments it builds only those (scripts/demo.sh builds the program and
# the demo maker); without, it builds everything, tests and benchmarks included.
# BUILD_TYPE chooses the CMake build type: RelWithDebInfo (the default: optimised, with debugging
# symbols), Release (optimised alike, no symbols: what CI builds) or Debug (not optimised, for a
# debugger).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake ninja-build ccache pkg-config qt6-base-dev libgl-dev libsqlite3-dev
          libxlsxwriter-dev libzint-dev libgtest-dev libgmock-dev libbenchmark-dev librapidcheck-dev mold)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
if [ $# -gt 0 ]; then
  targets=()
  for t in "$@"; do targets+=(--target "$t"); done
  cmake --build build "${targets[@]}"
else
  cmake --build build
fi
