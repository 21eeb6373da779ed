#!/usr/bin/env bash
# Builds the web page build/wasm/arrasto.html: the core compiled to
# WebAssembly by Debian's emscripten (preset wasm), the page's script bundled
# with its chart library from web/node_modules (npm ci), everything inlined
# into one file that opens from disk.
set -euo pipefail
cd "$(dirname "$0")/.."

# emscripten's JavaScript optimizer needs Debian's node modules, also when
# the node first on PATH is another one.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# The browser tests drive Debian's chromium and firefox-esr: nothing
# downloads a browser.
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1

if [ ! -d web/node_modules ] || [ web/package-lock.json -nt web/node_modules ]; then
  (cd web && npm ci --no-audit --no-fund)
fi
# The libraries the page compiles from Debian's sources, fetched once.
scripts/install-deps.sh fontes wasm
cmake --preset wasm >/dev/null
cmake --build --preset wasm -j "${JOBS:-$(nproc)}"
ls -l build/wasm/arrasto.html
