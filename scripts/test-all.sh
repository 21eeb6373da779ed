#!/usr/bin/env bash
# Installs what is missing, builds every configuration and runs every test:
# the Linux build, the web page (WebAssembly, in headless chromium), the
# sanitizer build, the Windows build under wine, the packages made from the
# Linux and Windows builds, and a short run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh all
jobs=$(nproc)

run_preset() {
  local preset=$1
  echo "=== $preset ==="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
}

run_preset release
echo "=== web ==="
scripts/test-web.sh
run_preset asan
if [ -f cmake/toolchain-mingw64.cmake ]; then
  export WINEDEBUG=-all
  # One wine server for the whole Windows run, its prefix made beforehand:
  # tests that start wine at once then never race a server that is starting
  # or shutting down (seen as a program that ends with 1 and says nothing).
  wineserver -p || true
  wineboot -i >/dev/null 2>&1 || true
  trap 'wineserver -k 2>/dev/null || true' EXIT
  run_preset mingw
  echo "=== pacotes ==="
  tests/packages/test-packages.sh
fi
if [ -x scripts/fuzz.sh ]; then
  FUZZ_SEED=1 scripts/fuzz.sh 30
fi
echo "Todos os testes passaram."
