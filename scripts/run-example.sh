#!/usr/bin/env bash
# Installs what is missing, builds arrasto and runs it on the bundled example.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh main
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target arrasto

# The run opens its files in $VISUAL, $EDITOR, editor, nano or vi: say so when
# none of them is there, since the run then goes on without showing them.
if [ -z "${VISUAL:-}${EDITOR:-}" ] && ! command -v editor nano vi >/dev/null 2>&1; then
  echo "Aviso: nenhum editor encontrado (defina VISUAL ou EDITOR); os arquivos nao serao mostrados." >&2
fi

cd exemplo
exec ../build/release/arrasto
