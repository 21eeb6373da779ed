#!/usr/bin/env bash
# Installs what is missing, builds every configuration and runs every test:
# the Linux build, the web page (WebAssembly, in headless chromium), the
# sanitizer build, the Windows build under wine, the packages made from the
# Linux and Windows builds, and a short run of each fuzz target. Each build
# is made once; at the end (also after a failure) a table gives the time of
# each stage.
set -euo pipefail
cd "$(dirname "$0")/.."

stage_names=()
stage_seconds=()
stage_name=
stage_started=0

# Closes the stage under way, if any, and opens the one named.
stage() {
  local now
  now=$(date +%s)
  if [ -n "$stage_name" ]; then
    stage_names+=("$stage_name")
    stage_seconds+=($((now - stage_started)))
  fi
  stage_name=${1:-}
  stage_started=$now
  [ -n "$stage_name" ] && echo "=== $stage_name ===" || true
}

stage_table() {
  stage
  local total=0 i
  echo
  printf '%-10s %9s\n' etapa tempo
  for i in "${!stage_names[@]}"; do
    printf '%-10s %6dm%02ds\n' "${stage_names[$i]}" \
      $((stage_seconds[i] / 60)) $((stage_seconds[i] % 60))
    total=$((total + stage_seconds[i]))
  done
  printf '%-10s %6dm%02ds\n' total $((total / 60)) $((total % 60))
}

on_exit() {
  local status=$?
  stage_table
  [ "$status" -eq 0 ] || echo "Falhou na etapa ${stage_names[-1]:-?} (estado $status)."
  if [ -n "${wine_started:-}" ]; then wineserver -k 2>/dev/null || true; fi
}
trap on_exit EXIT

build_and_test() {
  local preset=$1
  shift
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs" "$@"
}

stage deps
scripts/install-deps.sh all
jobs=$(nproc)

stage release
build_and_test release
stage web
scripts/test-web.sh
stage asan
build_and_test asan
if [ -f cmake/toolchain-mingw64.cmake ]; then
  stage mingw
  scripts/install-deps.sh fontes mingw
  export WINEDEBUG=-all
  # One wine server for the whole Windows run, its prefix made beforehand:
  # tests that start wine at once then never race a server that is starting
  # or shutting down (seen as a program that ends with 1 and says nothing).
  wineserver -p || true
  wine_started=1
  wineboot -i >/dev/null 2>&1 || true
  # Now and then wine fails to start a program at all (a scenario ends in a
  # fraction of a second with nothing done); a test that fails twice fails.
  build_and_test mingw --repeat until-pass:2
  stage pacotes
  tests/packages/test-packages.sh
fi
if [ -x scripts/fuzz.sh ]; then
  stage fuzz
  FUZZ_SEED=1 scripts/fuzz.sh 30
fi
stage
echo "Todos os testes passaram."
