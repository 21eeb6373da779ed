#!/usr/bin/env bash
# Builds the ready-to-use packages into dist/:
#   arrasto-X.Y.Z-windows-x86_64.zip  (the mingw build; unzip, double-click)
#   arrasto_X.Y.Z_amd64.deb           (the Linux release build)
# Both carry the web page arrasto.html (scripts/build-web.sh).
# Installs what is missing first. The packaging itself is CPack's, set up in
# cmake/Packaging.cmake. Only what the packages hold is built: the program
# of each build (the tests are not), in the build folders the test command
# uses, so that builds it made already are reused.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh all
scripts/install-deps.sh fontes mingw
jobs=$(nproc)
mkdir -p dist
scripts/build-web.sh

for preset in release mingw; do
  echo "=== $preset ==="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs" --target arrasto
  cpack --config "build/$preset/CPackConfig.cmake" -B dist
done
rm -rf dist/_CPack_Packages
ls -l dist
