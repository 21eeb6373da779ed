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

# A relative path as the program shows it: folders split by '\' in the
# Windows build (run through $RUNNER), by '/' in the native one.
shown_path() {
  if [ -n "$RUNNER" ]; then echo "${1//\//\\}"; else echo "$1"; fi
}

# The classic model's warning past Mach 1.2, from the first step beyond it.
classic_beyond_validation() {
  echo "arrasto: aviso: modelo classico acima de Mach 1.2, onde difere das medidas em" \
    "centenas de por cento (base e aletas crescem sem limite): use --modelo moderno" \
    "(a partir de Mach $1)"
}

# The model-limit warnings a golden run writes on standard error, one line
# each (without their CR LF): the conical nose of cone-mm goes past Mach 1,
# and cone-mm and elipsoide-pes sweep past Mach 1.2.
golden_warnings() {
  case $1 in
    cone-mm)
      echo "arrasto: aviso: nariz conico acima de Mach 1: a formula da pressao do nariz" \
        "nao tem ramo supersonico e cresce sem limite (a partir de Mach 1.5)"
      classic_beyond_validation 1.5
      ;;
    elipsoide-pes)
      classic_beyond_validation 1.32
      ;;
  esac
}

# Standard error holds exactly the warnings of golden run $1, CR LF ended.
expect_run_warnings() {
  local expected
  expected=$(golden_warnings "$1" | sed 's/$/\r/')
  [ "$(cat "$WORK/.e2e/stderr")" = "$expected" ] ||
    fail "saida de erro diferente dos avisos de $1: $(head -c 300 "$WORK/.e2e/stderr")"
}

# Stand-ins for the editor and gnuplot in $WORK that only log their calls
# to .e2e/launches.log: POSIX scripts, and cmd.exe scripts for the Windows
# build (Notepad.cmd, gnuplot\wgnuplot.cmd).
write_logging_stand_ins() {
  printf '#!/bin/sh\necho "editor $*" >>"%s/.e2e/launches.log"\n' "$WORK" >"$WORK/.e2e/editor"
  printf '#!/bin/sh\necho "gnuplot $*" >>.e2e/launches.log\n' >"$WORK/gnuplot/wgnuplot"
  chmod +x "$WORK/.e2e/editor" "$WORK/gnuplot/wgnuplot"
  printf '@echo editor %%*>>.e2e\\launches.log\r\n' >"$WORK/Notepad.cmd"
  printf '@echo gnuplot %%*>>.e2e\\launches.log\r\n' >"$WORK/gnuplot/wgnuplot.cmd"
}

# Ends a check script: its scratch directory $WORK goes when every check
# passed; otherwise it stays, and the beginning of each named file is shown.
finish_checks() {
  if [ "$failures" -eq 0 ]; then
    rm -rf "$WORK"
    exit 0
  fi
  echo "Diretorio de trabalho mantido: $WORK" >&2
  local file
  for file in "$@"; do
    echo "--- ${file##*/}" >&2
    head -c 4000 "$file" >&2
  done
  exit 1
}

# Every failed check is told and counted; a script ends with the count.
failures=0
fail() {
  echo "FALHOU${RUN_LABEL:+ [$RUN_LABEL]}: $*" >&2
  failures=$((failures + 1))
}
