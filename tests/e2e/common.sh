# Settings and failure counting shared by the end-to-end scripts; sourced.
#   ARRASTO         the program to test (required)
#   ARRASTO_RUNNER  a prefix that runs it (empty for a native build)
#   E2E_DATA        this folder (golden runs in its golden/)
#   E2E_SCRATCH     where scratch working directories are made

: "${ARRASTO:?ARRASTO names the program to test}"
RUNNER=${ARRASTO_RUNNER:-}
DATA=${E2E_DATA:-$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)}
GOLDEN=$DATA/golden
SCRATCH_ROOT=${E2E_SCRATCH:-${TMPDIR:-/tmp}}
O_ACUTE=$'\xc3\xb3'  # "ó" as the Linux build writes it in a file name

# Every failed check is told and counted; a script ends with the count.
failures=0
fail() {
  echo "FALHOU${RUN_LABEL:+ [$RUN_LABEL]}: $*" >&2
  failures=$((failures + 1))
}
