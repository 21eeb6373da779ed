#!/usr/bin/env bash
# Tests the web page in headless chromium (Debian's /usr/bin/chromium, driven
# by playwright-core) and in headless Firefox (Debian's firefox-esr, driven
# by puppeteer-core over WebDriver BiDi): builds the page
# (scripts/build-web.sh) and needs the console program of the release build
# (build/release/arrasto), whose files the page's must equal. Screenshots go
# to build/wasm/artefatos/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build-web.sh
export ARRASTO_HTML=$PWD/build/wasm/arrasto.html
export ARRASTO=${ARRASTO:-$PWD/build/release/arrasto}
export ARTEFATOS=$PWD/build/wasm/artefatos
[ -x "$ARRASTO" ] || { echo "falta $ARRASTO: construa o preset release antes" >&2; exit 1; }
cd web
node --test test/
