#!/usr/bin/env bash
# Installs what building and testing arrasto needs, when it is missing.
# Usage: scripts/install-deps.sh [main|all]
#   main: compiler, CMake and gnuplot (enough to build and run the example)
#   all:  also GoogleTest, the Windows cross compiler, wine, clang's fuzzer,
#         emscripten, node and npm, and chromium (the web page and its tests),
#         mpmath (the elementary functions' accuracy script and constants),
#         what the packages and their tests need (dpkg-shlibdeps and
#         file for the Debian package's dependencies, man-db, unzip),
#         and pybind11, numpy and pytest for the Python module
# The Python packages are Debian's, for Debian's own /usr/bin/python3: the
# module is built for that interpreter, whatever python3 comes first on PATH.
set -euo pipefail
what=${1:-all}

packages=(g++ cmake make gnuplot-nox)
if [ "$what" = all ]; then
  packages+=(googletest libgtest-dev libgmock-dev libbenchmark-dev
             g++-mingw-w64-x86-64-posix wine64 clang libclang-rt-14-dev python3-mpmath
             dpkg-dev file man-db unzip
             python3-dev python3-pybind11 python3-numpy python3-pytest
             emscripten nodejs chromium)
  # Debian's npm is a package of its own; another nodejs package may bring
  # its npm along (and conflict with Debian's).
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
echo "Instalando: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
