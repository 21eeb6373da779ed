#!/usr/bin/env bash
# Installs what is missing, builds arrasto and runs it on the bundled example.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh main
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target arrasto
cd exemplo
exec ../build/release/arrasto
