#!/usr/bin/env bash
# Fault injection, end to end: the real program against a full disk, files it
# may only read, missing directories, directories where files belong, marks,
# huge lines and overlong values, case files cut short, and names it must
# refuse or must not hand to the command interpreter.
#
#   faults.sh CHECK [ARGS...]
#
# Environment (as for harness.sh):
#   ARRASTO         the program to run (required)
#   ARRASTO_RUNNER  a prefix for running it (empty for a native build)
#   E2E_DATA        this folder (golden/ inputs and results)
#   E2E_SCRATCH     where scratch working directories go (default: $TMPDIR)
#
# Every run starts in a working directory that holds the results of an
# earlier run and of another case. After the run, every one of those files
# must be byte for byte as it was, except the ones the run really rewrites,
# and nothing may appear that the run does not write. Every run must end with
# exactly the expected status, and no sanitizer may have spoken.
#
# Exit status 77 means the check could not be set up here (it is skipped).
set -uo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
BOM=$'\xef\xbb\xbf'

# The case every check starts from, and the names of its results.
CASE=cone-mm
NAME=Foguete_cone
CURVE=Saida/Curva_$NAME.txt
TRAJECTORY=Saida/Curva_trajet${O_ACUTE}ria_$NAME.txt
REPORT=Saida/$NAME.txt
SCRIPT=Comandos_Gnu.gnu


# --- working directory ------------------------------------------------------

new_workdir() {
  [ -n "${WORK:-}" ] && remove_workdir
  mkdir -p "$SCRATCH_ROOT"
  WORK=$(mktemp -d "$SCRATCH_ROOT/arrasto_faults.XXXXXX")
  mkdir -p "$WORK/Entrada" "$WORK/Saida" "$WORK/gnuplot" "$WORK/.e2e"
  LOG=$WORK/.e2e/launches.log
  : >"$LOG"
  cat >"$WORK/.e2e/editor" <<'EOF'
#!/bin/sh
line=editor
for a in "$@"; do line="$line [$a]"; done
echo "$line" >>"$(dirname "$0")/launches.log"
EOF
  cat >"$WORK/gnuplot/wgnuplot" <<'EOF'
#!/bin/sh
line=gnuplot
for a in "$@"; do line="$line [$a]"; done
echo "$line" >>.e2e/launches.log
EOF
  chmod +x "$WORK/.e2e/editor" "$WORK/gnuplot/wgnuplot"
  cp "$GOLDEN/$CASE/dados.txt" "$WORK/dados.txt"
  cp "$GOLDEN/$CASE/Entrada/caso.txt" "$WORK/Entrada/caso.txt"
  chmod u+w "$WORK/dados.txt" "$WORK/Entrada/caso.txt"
  put_earlier_results
}

remove_workdir() {
  [ -n "${WORK:-}" ] && [ -d "$WORK" ] || return 0
  rm -rf "$WORK"
}

# A file made immutable for a check loses the flag however the check ends,
# or it could never be removed.
IMMUTABLE=
clear_immutable() {
  [ -n "$IMMUTABLE" ] && chattr -i "$IMMUTABLE"
  IMMUTABLE=
}
trap clear_immutable EXIT
trap 'exit 143' TERM INT

# Results of an earlier run of this case and of another case, and a plot
# script, each with contents no run writes, so a rewrite cannot go unseen.
put_earlier_results() {
  local f
  for f in "$CURVE" "$TRAJECTORY" "$REPORT" Saida/Curva_$NAME.png \
           Saida/Curva_Outro.txt "Saida/Curva_trajet${O_ACUTE}ria_Outro.txt" Saida/Outro.txt \
           "$SCRIPT" Entrada/outro.txt; do
    printf 'registro de uma execucao anterior: %s\r\nsegundo registro\r\n' "$f" >"$WORK/$f"
  done
}

golden() { echo "$GOLDEN/$CASE/esperado/$1"; }

# Replaces line $1 of the case file by the bytes on standard input and CR LF
# (for lines too long to pass through the environment).
put_case_line_from_stdin() {
  local file=$WORK/Entrada/caso.txt
  { head -n "$(($1 - 1))" "$file"; cat; printf '\r\n'; tail -n "+$(($1 + 1))" "$file"; } \
    >"$file.new" && mv "$file.new" "$file"
}

# Replaces line $1 of the case file by the text $2 (the CR LF end is kept).
set_case_line() {
  local file=$WORK/Entrada/caso.txt
  LINE_NO=$1 LINE_TEXT=$2 awk 'NR == ENVIRON["LINE_NO"] + 0 { print ENVIRON["LINE_TEXT"] "\r"; next }
                               { print }' "$file" >"$file.new" && mv "$file.new" "$file"
}

# --- snapshots ------------------------------------------------------------------

# Every regular file below the working directory but the test's own, with
# its checksum, into the named associative array. (No name here holds a
# backslash or a line feed, which sha256sum would escape.)
snapshot() {
  local -n into=$1
  into=()
  local line
  while IFS= read -r line; do
    into[${line:66}]=${line:0:64}
  done < <(cd "$WORK" && find . -path ./.e2e -prune -o -path ./gnuplot -prune -o \
             -type f -printf '%P\0' | xargs -0 -r sha256sum --)
}

# After a run: the files taken in BEFORE are all unchanged, except the ones
# named here, which the run rewrites (or writes for the first time); no other
# file has appeared.
expect_unchanged_except() {
  local -A after=() allowed=()
  local f
  for f in "$@"; do allowed[$f]=1; done
  snapshot after
  for f in "${!BEFORE[@]}"; do
    [ -n "${allowed[$f]:-}" ] && continue
    if [ -z "${after[$f]:-}" ]; then
      fail "arquivo de uma execucao anterior sumiu: $f"
    elif [ "${after[$f]}" != "${BEFORE[$f]}" ]; then
      fail "arquivo de uma execucao anterior mudou: $f"
    fi
  done
  for f in "${!after[@]}"; do
    [ -n "${BEFORE[$f]:-}" ] || [ -n "${allowed[$f]:-}" ] || fail "arquivo inesperado: $f"
  done
}

# --- running ------------------------------------------------------------------

# Runs the program in the working directory (after $PREFIX, if set): no
# standard input, the stub editor as $VISUAL. Takes the snapshot BEFORE
# first; sets STATUS.
run_arrasto() {
  declare -gA BEFORE=()
  snapshot BEFORE
  : >"$LOG"
  (cd "$WORK" && VISUAL="$WORK/.e2e/editor" EDITOR= ${PREFIX:-} $RUNNER "$ARRASTO" \
     </dev/null >.e2e/stdout 2>.e2e/stderr)
  STATUS=$?
  if grep -qE 'Sanitizer|runtime error:' "$WORK/.e2e/stderr"; then
    fail "relato de sanitizer"
    head -c 3000 "$WORK/.e2e/stderr" >&2
  fi
}

show_run() {
  echo "--- launches.log" >&2; cat "$LOG" >&2
  echo "--- stdout" >&2; head -c 1000 "$WORK/.e2e/stdout" >&2
  echo "--- stderr" >&2; head -c 2000 "$WORK/.e2e/stderr" >&2
}

finish() {
  if [ "$failures" -eq 0 ]; then
    remove_workdir
    exit 0
  fi
  echo "Diretorio de trabalho mantido: $WORK" >&2
  show_run
  exit 1
}

skip() {
  echo "PULADO: $*"
  remove_workdir
  exit 77
}

# --- expectations ---------------------------------------------------------------

expect_status() {
  [ "$STATUS" -eq "$1" ] || fail "status de saida $STATUS, esperado $1"
}

# The diagnostic line of a severe failure NUMBER on UNIT for a file whose
# full path ends in PATH_END (a regular expression).
expect_diagnostic() {
  local number=$1 unit=$2 path_end=$3 text
  case $number in
    9) text="permission to access file denied" ;;
    24) text="end-of-file during read" ;;
    29) text="file not found" ;;
    38) text="error during write" ;;
    47) text="write to READONLY file" ;;
    59) text="list-directed I/O syntax error" ;;
    64) text="input conversion error" ;;
  esac
  expect_status "$number"
  grep -qE "^arrasto: severe \($number\): $text, unit $unit, file /.*$path_end"$'\r?$' \
    "$WORK/.e2e/stderr" || fail "sem o diagnostico $number para a unidade $unit e .../$path_end"
}

# The first line of standard error after the model-limit warnings, which a
# run that got past its sweep has written before any failure.
first_error_line() {
  grep -v '^arrasto: aviso: ' "$WORK/.e2e/stderr" | head -n 1
}

# 38 comes after the system's own message for the refused write.
expect_system_error_line_first() {
  local first
  first=$(first_error_line)
  [[ $first =~ ^arrasto:\ [^\(]*[Ss]pace ]] || fail "primeira linha de erro: [$first]"
}

expect_no_system_error_line() {
  [[ $(first_error_line) == "arrasto: severe ("* ]] ||
    fail "linha antes do diagnostico: [$(first_error_line)]"
}

expect_stdout_empty() {
  [ ! -s "$WORK/.e2e/stdout" ] || fail "saida padrao nao vazia"
}

expect_stderr_empty() {
  [ ! -s "$WORK/.e2e/stderr" ] || fail "saida de erro nao vazia"
}

expect_launches() {
  local expected
  expected=$(printf '%s\n' "$@")
  [ "$(cat "$LOG")" = "$expected" ] || {
    fail "lancamentos diferentes do esperado"
    diff <(echo "$expected") "$LOG" >&2
  }
}

expect_same_file() {  # actual-relative-to-WORK expected
  if [ ! -f "$WORK/$1" ]; then
    fail "falta o arquivo $1"
  elif ! cmp -s "$WORK/$1" "$2"; then
    fail "$1 difere de ${2#"$DATA"/}"
  fi
}

# The first LINES records of FILE (CR LF ends kept).
first_records() { head -n "$2" "$1"; }

expect_first_records() {  # actual-relative-to-WORK expected lines
  if ! cmp -s "$WORK/$1" <(first_records "$2" "$3"); then
    fail "$1 nao tem exatamente os $3 primeiros registros de ${2#"$DATA"/}"
  fi
}

# The whole run's results, byte for byte, and their files the only ones
# changed or new.
expect_golden_run() {
  expect_status 0
  expect_run_warnings "$CASE"
  expect_same_file .e2e/stdout "$(golden console.txt)"
  expect_same_file "$CURVE" "$(golden "Saida/Curva_$NAME.txt")"
  expect_same_file "$TRAJECTORY" "$(golden "Saida/Curva_trajet${O_ACUTE}ria_$NAME.txt")"
  expect_same_file "$REPORT" "$(golden "Saida/$NAME.txt")"
  expect_same_file "$SCRIPT" "$(golden "$SCRIPT")"
  expect_unchanged_except "$CURVE" "$TRAJECTORY" "$REPORT" "$SCRIPT"
}

WHOLE_RUN_LAUNCHES=("editor [dados.txt]" "editor [./Entrada/caso.txt]"
                    "editor [./Saida/Curva_$NAME.txt]" "gnuplot [Comandos_Gnu.gnu]"
                    "editor [./Saida/$NAME.txt]")

# A run that ended while reading its input: nothing written anywhere.
expect_nothing_written() {
  expect_stdout_empty
  expect_unchanged_except "$@"
}

# --- a full disk ------------------------------------------------------------------

# disk-full WHICH: the named result file is a link to /dev/full, so its first
# write is refused. The run ends with the system's message and 38 on that
# unit; whatever was written before, on that unit or another, stays.
check_disk_full() {
  [ -w /dev/full ] || skip "sem /dev/full"
  new_workdir
  case $1 in
    curve)  # the header, the first write of the run, is refused
      ln -sf /dev/full "$WORK/$CURVE"
      run_arrasto
      expect_diagnostic 38 7 "Saida/Curva_$NAME\\.txt"
      expect_system_error_line_first
      expect_stdout_empty
      expect_unchanged_except "$CURVE"
      expect_launches "${WHOLE_RUN_LAUNCHES[@]:0:2}"
      ;;
    trajectory)  # the header and the first step went to the curve file
      ln -sf /dev/full "$WORK/$TRAJECTORY"
      run_arrasto
      expect_diagnostic 38 9 "Saida/Curva_trajet${O_ACUTE}ria_$NAME\\.txt"
      expect_system_error_line_first
      expect_first_records "$CURVE" "$(golden "Saida/Curva_$NAME.txt")" 2
      expect_first_records .e2e/stdout "$(golden console.txt)" 2
      expect_unchanged_except "$CURVE" "$TRAJECTORY"
      expect_launches "${WHOLE_RUN_LAUNCHES[@]:0:2}"
      ;;
    script)  # unit 7 again, now on the plot script
      ln -sf /dev/full "$WORK/$SCRIPT"
      run_arrasto
      expect_diagnostic 38 7 "/Comandos_Gnu\\.gnu"
      expect_system_error_line_first
      expect_same_file "$CURVE" "$(golden "Saida/Curva_$NAME.txt")"
      expect_same_file "$TRAJECTORY" "$(golden "Saida/Curva_trajet${O_ACUTE}ria_$NAME.txt")"
      expect_unchanged_except "$CURVE" "$TRAJECTORY" "$SCRIPT"
      expect_launches "${WHOLE_RUN_LAUNCHES[@]:0:3}"
      ;;
    report)
      ln -sf /dev/full "$WORK/$REPORT"
      run_arrasto
      expect_diagnostic 38 8 "Saida/$NAME\\.txt"
      expect_system_error_line_first
      expect_same_file .e2e/stdout "$(golden console.txt)"
      expect_same_file "$CURVE" "$(golden "Saida/Curva_$NAME.txt")"
      expect_same_file "$TRAJECTORY" "$(golden "Saida/Curva_trajet${O_ACUTE}ria_$NAME.txt")"
      expect_same_file "$SCRIPT" "$(golden "$SCRIPT")"
      expect_unchanged_except "$CURVE" "$TRAJECTORY" "$SCRIPT" "$REPORT"
      expect_launches "${WHOLE_RUN_LAUNCHES[@]:0:4}"
      ;;
    *) fail "disk-full: $1?" ;;
  esac
}

# --- files that can only be read ----------------------------------------------

# The tests run as root, for whom permission bits stop no write. Two ways
# really refuse it: a read-only bind mount of the file in a mount namespace
# of the run's own, or the immutable flag of the file system.
read_only_method() {
  local probe method=none
  probe=$(mktemp "$SCRATCH_ROOT/arrasto_ro_probe.XXXXXX")
  if command -v unshare >/dev/null &&
     unshare -m --propagation private sh -c \
       'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && ! (echo x >>"$1") 2>/dev/null' \
       sh "$probe" 2>/dev/null; then
    method=mount
  elif command -v chattr >/dev/null && chattr +i "$probe" 2>/dev/null; then
    (echo x >>"$probe") 2>/dev/null || method=immutable
    chattr -i "$probe"
  else
    # Not root: the permission bits are enough.
    chmod a-w "$probe"
    (echo x >>"$probe") 2>/dev/null || method=permissions
  fi
  rm -f "$probe"
  echo "$method"
}

# Runs the program with the file FILE (relative to WORK) open to reads only.
run_with_read_only() {
  local file=$WORK/$1
  case $(read_only_method) in
    mount)
      # The mount lives only in the run's namespace and goes with it.
      PREFIX="unshare -m --propagation private $WORK/.e2e/ro-run $file"
      cat >"$WORK/.e2e/ro-run" <<'EOF'
#!/bin/sh
file=$1; shift
mount --bind "$file" "$file" && mount -o remount,bind,ro "$file" || exit 125
exec "$@"
EOF
      chmod +x "$WORK/.e2e/ro-run"
      run_arrasto
      PREFIX=
      ;;
    immutable)
      IMMUTABLE=$file
      chattr +i "$file"
      run_arrasto
      clear_immutable
      ;;
    permissions)
      chmod a-w "$file"
      run_arrasto
      chmod u+w "$file"
      ;;
    *)
      skip "nada aqui impede um root de escrever num arquivo"
      ;;
  esac
}

# read-only WHICH: the result file exists and can be opened only for
# reading; its first write ends the run with 47 on its unit, and the file
# keeps its earlier content.
check_read_only() {
  new_workdir
  case $1 in
    curve)
      run_with_read_only "$CURVE"
      expect_diagnostic 47 7 "Saida/Curva_$NAME\\.txt"
      expect_no_system_error_line
      expect_stdout_empty
      # The trajectory file was opened as well, but never written.
      expect_unchanged_except
      expect_launches "${WHOLE_RUN_LAUNCHES[@]:0:2}"
      ;;
    report)
      run_with_read_only "$REPORT"
      expect_diagnostic 47 8 "Saida/$NAME\\.txt"
      expect_no_system_error_line
      expect_same_file "$CURVE" "$(golden "Saida/Curva_$NAME.txt")"
      expect_same_file "$TRAJECTORY" "$(golden "Saida/Curva_trajet${O_ACUTE}ria_$NAME.txt")"
      expect_unchanged_except "$CURVE" "$TRAJECTORY" "$SCRIPT"
      expect_launches "${WHOLE_RUN_LAUNCHES[@]:0:4}"
      ;;
    *) fail "read-only: $1?" ;;
  esac
}

# same-file: a case name made of "trajetória_" over and over gives a curve
# file name, "Curva_" and its first 94 characters, equal to the trajectory
# file name, "Curva_trajetória_" and its first 83. The second open of that
# file is read-only, so the first trajectory record ends the run with 47;
# the file keeps what unit 7 wrote before, never a mix of the two.
check_same_file() {
  new_workdir
  local name="" i
  for ((i = 0; i < 10; i++)); do name+=$'trajet\xf3ria_'; done
  local LC_ALL=C
  name=${name:0:100}
  local shared="Curva_${name:0:94}"
  shared=Saida/${shared//$'\xf3'/$O_ACUTE}
  set_case_line 1 "'$name'"
  run_arrasto
  expect_diagnostic 47 9 "${shared//./\\.}"
  expect_first_records "$shared" "$(golden "Saida/Curva_$NAME.txt")" 2
  expect_first_records .e2e/stdout "$(golden console.txt)" 2
  expect_unchanged_except "$shared"
}

# --- missing directories, directories in place of files -------------------------

# missing-dirs: without Entrada/ the case file cannot be opened (29 on unit
# 1), with or without Saida/.
check_missing_dirs() {
  RUN_LABEL="sem Entrada"
  new_workdir
  rm -rf "$WORK/Entrada"
  run_arrasto
  expect_diagnostic 29 1 "Entrada/caso\\.txt"
  expect_nothing_written
  expect_launches "${WHOLE_RUN_LAUNCHES[@]:0:2}"

  RUN_LABEL="sem Entrada e sem Saida"
  new_workdir
  rm -rf "$WORK/Entrada" "$WORK/Saida"
  run_arrasto
  expect_diagnostic 29 1 "Entrada/caso\\.txt"
  expect_nothing_written
  [ ! -e "$WORK/Saida" ] && [ ! -e "$WORK/Entrada" ] || fail "um diretorio foi criado"
}

# directory WHICH: a directory where a file belongs is refused at its open
# (9 on its unit), after a line that says it is a folder; nothing of it, or
# of any other file, changes.
check_directory() {
  new_workdir
  local path unit expected_end written=()
  case $1 in
    dados) path=dados.txt unit=2 expected_end="/dados\\.txt" ;;
    case) path=Entrada/caso.txt unit=1 expected_end="Entrada/caso\\.txt" ;;
    curve) path=$CURVE unit=7 expected_end="Saida/Curva_$NAME\\.txt" ;;
    report) path=$REPORT unit=8 expected_end="Saida/$NAME\\.txt"
            written=("$CURVE" "$TRAJECTORY" "$SCRIPT") ;;
    *) fail "directory: $1?"; return ;;
  esac
  rm -f "$WORK/$path"
  mkdir "$WORK/$path"
  touch "$WORK/$path/dentro.txt"
  run_arrasto
  expect_diagnostic 9 "$unit" "$expected_end"
  grep -qxF "arrasto: $path: e uma pasta, nao um arquivo"$'\r' "$WORK/.e2e/stderr" ||
    fail "sem a linha que diz que $path e uma pasta"
  expect_unchanged_except "${written[@]}"
  [ -d "$WORK/$path" ] || fail "o diretorio $path sumiu"
}

# --- byte-order marks ---------------------------------------------------------

# bom WHERE: Notepad may save a file with a UTF-8 byte-order mark; at the
# very start of dados.txt or of the case file it is skipped, and the run is
# the plain one. Anywhere else its bytes belong to the value they stand
# before.
check_bom() {
  new_workdir
  case $1 in
    case)
      printf '%s' "$BOM" | cat - "$WORK/Entrada/caso.txt" >"$WORK/caso.new"
      mv "$WORK/caso.new" "$WORK/Entrada/caso.txt"
      run_arrasto
      expect_golden_run
      ;;
    dados)
      printf '%s' "$BOM" | cat - "$WORK/dados.txt" >"$WORK/dados.new"
      mv "$WORK/dados.new" "$WORK/dados.txt"
      run_arrasto
      expect_golden_run
      [ ! -e "$WORK/Entrada/${BOM}caso.txt" ] || fail "criou Entrada/<marca>caso.txt"
      ;;
    number)
      # A mark before a number (a line pasted from a file saved with one).
      set_case_line 2 "${BOM}1            unidade de comprimento"
      run_arrasto
      expect_diagnostic 59 1 "Entrada/caso\\.txt"
      expect_nothing_written
      ;;
    *) fail "bom: $1?" ;;
  esac
}

# --- huge lines and overlong values -------------------------------------------

# A line of COUNT copies of CHAR.
repeat_char() { head -c "$2" /dev/zero | tr '\0' "$1"; }

# huge-line KIND: a line of 10 MB.
check_huge_line() {
  local ten_mb=$((10 * 1024 * 1024))
  new_workdir
  case $1 in
    comment)  # after a value, ignored with the rest of its line
      { printf '1 '; repeat_char x "$ten_mb"; } | put_case_line_from_stdin 2
      run_arrasto
      expect_golden_run
      ;;
    blank)  # an all-blank line before a value is passed over
      { head -n 4 "$WORK/Entrada/caso.txt"; repeat_char ' ' "$ten_mb"; printf '\r\n'
        tail -n +5 "$WORK/Entrada/caso.txt"; } >"$WORK/caso.new"
      mv "$WORK/caso.new" "$WORK/Entrada/caso.txt"
      run_arrasto
      expect_golden_run
      ;;
    value)  # one value of 10 MB: far past the longest text
      repeat_char a "$ten_mb" | put_case_line_from_stdin 1
      run_arrasto
      expect_diagnostic 59 1 "Entrada/caso\\.txt"
      expect_nothing_written
      ;;
    no-line-end)  # dados.txt one line of 10 MB without a line feed
      repeat_char b "$ten_mb" >"$WORK/dados.txt"
      run_arrasto
      expect_diagnostic 59 2 "/dados\\.txt"
      expect_nothing_written
      ;;
    *) fail "huge-line: $1?" ;;
  esac
}

# long-value: a text value may hold 2049 characters; one more ends the run
# with 59, delimited or not, with nothing written.
check_long_value() {
  local a2049 a2050
  a2049=$(repeat_char a 2049)
  a2050=$(repeat_char a 2050)

  RUN_LABEL="2050 sem delimitador"
  new_workdir
  set_case_line 1 "$a2050 nome"
  run_arrasto
  expect_diagnostic 59 1 "Entrada/caso\\.txt"
  expect_nothing_written

  RUN_LABEL="2050 entre apostrofos"
  new_workdir
  set_case_line 1 "'$a2050' nome"
  run_arrasto
  expect_diagnostic 59 1 "Entrada/caso\\.txt"
  expect_nothing_written

  RUN_LABEL="2050 no dados.txt"
  new_workdir
  printf '%s\r\n' "$a2050" >"$WORK/dados.txt"
  run_arrasto
  expect_diagnostic 59 2 "/dados\\.txt"
  expect_nothing_written

  # 2049 characters are read and cut to the 100 of the name: the report
  # carries the whole name, the curve and trajectory files as much of it as
  # their 100-character names hold (no room is left for ".txt").
  RUN_LABEL="2049"
  new_workdir
  set_case_line 1 "$a2049 nome"
  run_arrasto
  expect_status 0
  expect_run_warnings "$CASE"
  local name100=${a2049:0:100}
  local curve="Saida/Curva_${name100:0:94}"
  local trajectory="Saida/Curva_trajet${O_ACUTE}ria_${name100:0:83}"
  expect_same_file "Saida/$name100.txt" "$(golden "Saida/$NAME.txt")"
  expect_same_file "$curve" "$(golden "Saida/Curva_$NAME.txt")"
  expect_same_file "$trajectory" "$(golden "Saida/Curva_trajet${O_ACUTE}ria_$NAME.txt")"
  expect_unchanged_except "Saida/$name100.txt" "$curve" "$trajectory" "$SCRIPT"
}

# --- case files cut short -------------------------------------------------------

# cut: the case file cut after each of its 32 values in turn (and before the
# first) ends the run at the next read with 24; cut inside the line of a
# value, without its line end, that value is still read. Nothing is written.
check_cut() {
  local kept
  for ((kept = 0; kept < 32; kept++)); do
    RUN_LABEL="$kept valores"
    new_workdir
    head -n "$kept" "$GOLDEN/$CASE/Entrada/caso.txt" >"$WORK/Entrada/caso.txt"
    run_arrasto
    expect_diagnostic 24 1 "Entrada/caso\\.txt"
    expect_nothing_written
    expect_launches "${WHOLE_RUN_LAUNCHES[@]:0:2}"
  done

  local value_only
  for kept in 1 8 30; do
    RUN_LABEL="$kept valores e o seguinte sem fim de linha"
    new_workdir
    head -n "$kept" "$GOLDEN/$CASE/Entrada/caso.txt" >"$WORK/Entrada/caso.txt"
    value_only=$(sed -n "$((kept + 1))p" "$GOLDEN/$CASE/Entrada/caso.txt" | cut -d' ' -f1)
    printf '%s' "$value_only" >>"$WORK/Entrada/caso.txt"
    run_arrasto
    expect_diagnostic 24 1 "Entrada/caso\\.txt"
    expect_nothing_written
  done

  # The file ends inside a delimited case name.
  RUN_LABEL="nome sem apostrofo final"
  new_workdir
  printf "'Foguete\r\n" >"$WORK/Entrada/caso.txt"
  run_arrasto
  expect_diagnostic 59 1 "Entrada/caso\\.txt"
  expect_nothing_written
}

# --- names the run refuses, names it must not launch ----------------------------

# refused-names: a case name holding "/", "\", ":" or "'", anywhere in it,
# stops the run after the case is read: exit status 3, the name shown, no
# result file opened, nothing launched after the case editor.
check_refused_names() {
  local value names=(
    "'/Foguete'" "'Fog/uete'" "'Foguete/'" "'   Fog/uete'"
    '\Foguete' 'Fog\uete' 'Foguete\' "'  \\Foguete'"
    ':Foguete' 'Fog:uete' 'Foguete:' "'   Fog:uete'"
    "\"'Foguete\"" "Fog'uete" "Foguete'" "\"  Fog'uete\""
    "'a/b\\c:d''e'")
  for value in "${names[@]}"; do
    RUN_LABEL="nome $value"
    new_workdir
    set_case_line 1 "$value nome do caso"
    run_arrasto
    expect_status 3
    expect_stderr_empty
    grep -q "nome do caso" "$WORK/.e2e/stdout" || fail "aviso sem o nome do caso"
    expect_unchanged_except
    expect_launches "${WHOLE_RUN_LAUNCHES[@]:0:2}"
  done
}

# Stray files a command interpreter would leave: it would take ">" and "<"
# for redirections, "|" for a pipe and "&" for a second command.
expect_no_stray_files() {
  local stray
  stray=$(cd "$WORK" && find . -path ./.e2e -prune -o -path ./gnuplot -prune -o \
            -path ./Saida -prune -o -path ./Entrada -prune -o -type f -print |
          grep -vxE '\./(dados\.txt|Comandos_Gnu\.gnu)')
  [ -z "$stray" ] || fail "arquivos estranhos no diretorio de trabalho: $stray"
}

# launch-texts: a case name or a case file name holding a character the
# command interpreter treats specially is never launched; the launches that
# would carry it are skipped and the run goes on to its end.
check_launch_texts() {
  local special names=('&' '|' '<' '>' '^' '%' '"')
  for special in "${names[@]}"; do
    local name="Fog${special}uete"

    RUN_LABEL="nome do caso com $special"
    new_workdir
    # | < > and " name no Windows file: such a case is refused before any
    # launch (refused-names); only the case file's name is tried then.
    if [[ $special == [\|\<\>\"] ]]; then
      set_case_line 1 "$name nome do caso"
      run_arrasto
      expect_status 3
      expect_launches "${WHOLE_RUN_LAUNCHES[@]:0:2}"
      expect_no_stray_files
    else
      set_case_line 1 "$name nome do caso"
      run_arrasto
      expect_status 0
      expect_run_warnings "$CASE"
      expect_same_file .e2e/stdout "$(golden console.txt)"
      expect_same_file "Saida/Curva_$name.txt" "$(golden "Saida/Curva_$NAME.txt")"
      expect_same_file "Saida/$name.txt" "$(golden "Saida/$NAME.txt")"
      expect_unchanged_except "Saida/Curva_$name.txt" \
        "Saida/Curva_trajet${O_ACUTE}ria_$name.txt" "Saida/$name.txt" "$SCRIPT"
      expect_launches "${WHOLE_RUN_LAUNCHES[@]:0:2}" "gnuplot [Comandos_Gnu.gnu]"
      expect_no_stray_files
    fi

    RUN_LABEL="arquivo do caso com $special"
    new_workdir
    local file="caso${special}1.txt"
    mv "$WORK/Entrada/caso.txt" "$WORK/Entrada/$file"
    printf '%s\r\n' "$file" >"$WORK/dados.txt"
    run_arrasto
    expect_golden_run
    expect_launches "${WHOLE_RUN_LAUNCHES[0]}" "${WHOLE_RUN_LAUNCHES[@]:2}"
    expect_no_stray_files
  done
}

# --- the extras after value 32 ---------------------------------------------------

# extras: `chave = valor` lines after value 32. Blank lines there change
# nothing; extras the classic model ignores leave its results as they were,
# and it says which it ignored; notes and unknown keys it passes over. A bad
# line of a known key ends the run after a hint naming the file, the line and
# the key, with 59 (not read, or given twice) or 64 (out of range): nothing
# written, nothing launched after the case editor.
check_extras() {
  RUN_LABEL="linhas em branco"
  new_workdir
  printf '\r\n   \r\n\t\r\n' >>"$WORK/Entrada/caso.txt"
  run_arrasto
  expect_golden_run
  expect_launches "${WHOLE_RUN_LAUNCHES[@]}"

  RUN_LABEL="extras que o modelo classico ignora"
  new_workdir
  printf 'secao_aletas = 3   cunha dupla\r\n\r\nrugosidade = 20\r\n' >>"$WORK/Entrada/caso.txt"
  run_arrasto
  expect_status 0
  local ignored="arrasto: aviso: o modelo classico ignora secao_aletas, rugosidade, que so o"
  ignored+=" modelo moderno le (--modelo moderno)"
  [ "$(cat "$WORK/.e2e/stderr")" = "$(printf '%s\n' "$ignored" "$(golden_warnings "$CASE")" |
                                       sed 's/$/\r/')" ] ||
    fail "avisos: $(head -c 400 "$WORK/.e2e/stderr")"
  expect_same_file "$CURVE" "$(golden "Saida/Curva_$NAME.txt")"
  expect_same_file "$REPORT" "$(golden "Saida/$NAME.txt")"

  # Lines the classic model passes over, as the reader that reads 32 values
  # and stops would: notes silently, an unknown key with a warning (status 0,
  # the golden results).
  local entry status line why
  for entry in \
      "|Notas: foguete da turma B" \
      "|Aletas afiadas" \
      "|nariz 5" \
      "aviso|asa = 3" \
      "aviso|Massa = 120 g"; do
    IFS='|' read -r why line <<<"$entry"
    RUN_LABEL="passada por cima: $line"
    new_workdir
    printf '\r\n%s\r\n' "$line" >>"$WORK/Entrada/caso.txt"
    run_arrasto
    expect_status 0
    local expected
    expected=$(golden_warnings "$CASE")
    if [ -n "$why" ]; then
      expected=$(printf '%s\n' "arrasto: aviso: Entrada/caso.txt, linha 34: \"$line\" - ignorada: chave desconhecida depois do valor 32; as chaves sao: nariz, expoente_nariz, secao_aletas, chanfro_aletas, cauda_comprimento, cauda_diametro, rugosidade, acabamento" "$expected")
    fi
    [ "$(cat "$WORK/.e2e/stderr")" = "$(printf '%s\n' "$expected" | sed 's/$/\r/')" ] ||
      fail "avisos: $(head -c 600 "$WORK/.e2e/stderr")"
    expect_same_file "$CURVE" "$(golden "Saida/Curva_$NAME.txt")"
    expect_same_file "$REPORT" "$(golden "Saida/$NAME.txt")"
  done

  for entry in \
      "59|nariz 5 = 2|esperado nariz = valor" \
      "59|nariz = cinco|nariz nao se le como numero" \
      "59|expoente_nariz = 0,5|use ponto decimal: 0.5" \
      "64|nariz = 8|nariz deve ser de 1 a 7" \
      "64|secao_aletas = 2.5|secao_aletas deve ser um numero inteiro" \
      "64|chanfro_aletas = 0|chanfro_aletas deve ser maior que 0" \
      "64|cauda_diametro = -40|cauda_diametro deve ser maior que 0" \
      "64|rugosidade = -1|rugosidade deve ser 0 ou mais" \
      "64|cauda_comprimento = 801|cauda_comprimento deve ser no maximo o comprimento do corpo (800)" \
      "59|rugosidade = 5|rugosidade dada duas vezes|rugosidade = 5"; do
    IFS='|' read -r status line why before <<<"$entry"
    RUN_LABEL=$line
    new_workdir
    # Line 33 is blank, line 34 blank or the key once before.
    printf '\r\n%s\r\n%s\r\n' "$before" "$line" >>"$WORK/Entrada/caso.txt"
    run_arrasto
    expect_diagnostic "$status" 1 "Entrada/caso\\.txt"
    grep -qF "arrasto: Entrada/caso.txt, linha 35: \"$line\" - $why" "$WORK/.e2e/stderr" ||
      fail "$line: sem a linha que indica arquivo, linha e chave"
    expect_nothing_written
    expect_launches "${WHOLE_RUN_LAUNCHES[@]:0:2}"
  done
}

check=${1:?"uso: faults.sh VERIFICACAO [ARGUMENTOS...]"}
shift
"check_${check//-/_}" "$@"
finish
