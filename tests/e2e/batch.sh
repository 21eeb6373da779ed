#!/usr/bin/env bash
# End-to-end checks of the command line: --ajuda, --versao, batches of cases,
# the options and the usage errors, with the real program in a scratch
# working directory.
#
#   batch.sh CHECK [ARGS...]
#
# Environment as for harness.sh: ARRASTO (required), ARRASTO_RUNNER (e.g.
# wine for the Windows build), E2E_DATA (this folder), E2E_SCRATCH; and
# ARRASTO_VERSION, the version the CMake project gives.
set -uo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
CR=$'\r'

# The keys of --definir, in the order of the case file.
KEYS=(nome unidade temperatura pressao re_corpo re_aletas mach_max passos forma_nariz
      comprimento_nariz diametro_nariz comprimento_corpo diametro_corpo aletas perfil
      espessura corda_raiz corda_ponta envergadura enflechamento secao_m comprimento_m
      diametro_m exclusao_base diametro_excluido tubo_guia diametro_tubo parede_tubo
      comprimento_tubo estopim diametro_estopim comprimento_estopim)

# --- scratch working directory ------------------------------------------------

# A working directory with the golden cases under casos/, an interactive
# set-up (dados.txt, Entrada/, Saida/) and stand-ins that only log: an editor
# for $VISUAL and $EDITOR and ./gnuplot/wgnuplot on Linux; Notepad.cmd and
# gnuplot\wgnuplot.cmd, which the Windows command interpreter finds first,
# for the Windows build.
new_workdir() {
  mkdir -p "$SCRATCH_ROOT"
  WORK=$(mktemp -d "$SCRATCH_ROOT/arrasto_batch.XXXXXX")
  mkdir -p "$WORK/casos" "$WORK/Entrada" "$WORK/Saida" "$WORK/gnuplot" "$WORK/.e2e"
  local run
  for run in "$GOLDEN"/*/; do
    run=$(basename "$run")
    cp "$GOLDEN/$run/Entrada/caso.txt" "$WORK/casos/$run.txt"
    chmod u+w "$WORK/casos/$run.txt"
  done
  write_logging_stand_ins
}

# run_arrasto ARGS...: the program in $WORK, standard input from $STDIN
# (default none), editors that log; status in STATUS.
run_arrasto() {
  (cd "$WORK" && VISUAL="$WORK/.e2e/editor" EDITOR="$WORK/.e2e/editor" \
     $RUNNER "$ARRASTO" "$@" <"${STDIN:-/dev/null}" >.e2e/stdout 2>.e2e/stderr)
  STATUS=$?
}

finish() { finish_checks "$WORK/.e2e/stdout" "$WORK/.e2e/stderr"; }

# --- expectations ---------------------------------------------------------------

expect_status() {
  [ "$STATUS" -eq "$1" ] || fail "status de saida $STATUS, esperado $1"
}

expect_empty() {
  [ ! -s "$WORK/.e2e/$1" ] || fail "$1 nao esta vazio: $(head -c 300 "$WORK/.e2e/$1")"
}

expect_same_file() {
  cmp -s "$1" "$2" || fail "${1#"$WORK"/} difere de $2"
}

expect_no_launch() {
  [ ! -e "$WORK/.e2e/launches.log" ] ||
    fail "programas lancados: $(cat "$WORK/.e2e/launches.log")"
}

# The summary line of case $1 on standard output, which must match $2 (an
# extended regular expression for what follows "NAME: ").
expect_summary() {
  local name=$1 pattern=$2
  grep -qE -- "^$(printf '%s' "$name" | sed 's/[][\.*^$]/\\&/g'): $pattern\$" "$WORK/.e2e/stdout" ||
    fail "resumo de '$name' nao casa com '$pattern': $(cat "$WORK/.e2e/stdout")"
}

expect_stderr_has() {
  grep -qF -- "$1" "$WORK/.e2e/stderr" || fail "stderr sem '$1'"
}

# Names in the working directory but .e2e/ and the given ones.
listing() {
  (cd "$WORK" && find . -path ./.e2e -prune -o -print | sort)
}

# The three result files of golden run $1 below directory $2, as the golden
# run has them.
expect_golden_results() {
  local run=$1 dir=$2 file
  for file in "$GOLDEN/$run/esperado/Saida"/*; do
    expect_same_file "$dir/$(basename "$file")" "$file"
  done
}

# --- checks -----------------------------------------------------------------------

# golden-both-ways: every golden case run interactively and in one batch;
# the result files of both are the golden ones, byte for byte, and the batch
# writes nothing outside its output directory and launches no editor.
check_golden_both_ways() {
  new_workdir
  local run names=()
  for run in "$GOLDEN"/*/; do names+=("casos/$(basename "$run").txt"); done
  local before
  before=$(listing)
  run_arrasto -o lote --sem-grafico "${names[@]}"
  expect_status 0
  expect_no_launch
  [ "$(wc -l <"$WORK/.e2e/stdout")" -eq ${#names[@]} ] || fail "uma linha de resumo por caso"
  [ "$(listing | grep -v '^./lote')" = "$before" ] || fail "o lote escreveu fora de lote/"
  for run in "$GOLDEN"/*/; do
    run=$(basename "$run")
    expect_golden_results "$run" "$WORK/lote"
    # The same case in the guided workflow, in the same directory.
    cp "$GOLDEN/$run/dados.txt" "$WORK/dados.txt"
    cp "$GOLDEN/$run/Entrada/caso.txt" "$WORK/Entrada/caso.txt"
    rm -f "$WORK"/Saida/*
    (cd "$WORK" && VISUAL="$WORK/.e2e/editor" EDITOR= $RUNNER "$ARRASTO" \
       </dev/null >.e2e/interactive.out 2>.e2e/interactive.err)
    [ $? -eq 0 ] || fail "execucao guiada de $run falhou"
    local file
    for file in "$WORK/Saida"/*; do
      expect_same_file "$file" "$WORK/lote/$(basename "$file")"
    done
    [ "$(ls "$WORK/Saida" | wc -l)" -eq "$(ls "$GOLDEN/$run/esperado/Saida" | wc -l)" ] ||
      fail "$run: arquivos em Saida/ nao sao os esperados"
  done
  finish
}

# no-editor: a batch with gnuplot left on launches no editor ($VISUAL and
# $EDITOR log every call).
check_no_editor() {
  new_workdir
  run_arrasto casos/cone-mm.txt casos/ogiva-polegadas.txt
  expect_status 0
  expect_no_launch
  [ ! -e "$WORK/Comandos_Gnu.gnu" ] || fail "o lote escreveu Comandos_Gnu.gnu"
  finish
}

# help OPTION: the usage text on standard output, every key listed.
check_help() {
  new_workdir
  run_arrasto "$1"
  expect_status 0
  expect_empty stderr
  grep -q '^Uso: arrasto' "$WORK/.e2e/stdout" || fail "sem a linha de uso"
  local key
  for key in "${KEYS[@]}"; do
    grep -qE "^ +[0-9]+  $key " "$WORK/.e2e/stdout" || fail "--ajuda nao lista $key"
  done
  [ ! -e "$WORK/Saida/Curva_Foguete_cone.txt" ] || fail "--ajuda escreveu resultados"
  finish
}

# version OPTION: "arrasto X.Y.Z", the CMake project's version.
check_version() {
  new_workdir
  run_arrasto "$1"
  expect_status 0
  expect_empty stderr
  [ "$(cat "$WORK/.e2e/stdout")" = "arrasto ${ARRASTO_VERSION:?}" ] ||
    fail "versao: '$(cat "$WORK/.e2e/stdout")'"
  finish
}

# usage-error TEXT ARGS...: exit status 2, the message and "veja arrasto
# --ajuda" on standard error, nothing on standard output, nothing written.
check_usage_error() {
  local text=$1
  shift
  new_workdir
  local before
  before=$(listing)
  run_arrasto "$@"
  expect_status 2
  expect_empty stdout
  local -a lines
  mapfile -t lines <"$WORK/.e2e/stderr"
  [ ${#lines[@]} -eq 2 ] || fail "${#lines[@]} linhas em stderr, esperadas 2"
  [[ "${lines[0]:-}" == "arrasto: "*"$text"* ]] || fail "mensagem: '${lines[0]:-}'"
  [ "${lines[1]:-}" = "veja arrasto --ajuda" ] || fail "segunda linha: '${lines[1]:-}'"
  [ "$(listing)" = "$before" ] || fail "algo foi escrito"
  finish
}

# A copy of casos/$1.txt as casos/$2.txt with line $3 replaced by $4.
edited_case() {
  local from=$1 to=$2 line=$3 text=$4
  awk -v n="$line" -v t="$text" 'NR == n { print t; next } { print }' \
    "$WORK/casos/$from.txt" >"$WORK/casos/$to.txt"
}

# definir: --definir gives the same files as the case edited by hand, with
# lengths in the case's own unit; several keys; the last of a key wins.
check_definir() {
  new_workdir
  edited_case cone-mm cone-60 19 "60.5 envergadura"
  run_arrasto -o a --sem-grafico casos/cone-60.txt
  expect_status 0
  run_arrasto -o b --sem-grafico --definir envergadura=1 --definir envergadura=60.5 \
    casos/cone-mm.txt
  expect_status 0
  local file
  for file in "$WORK/a"/*; do expect_same_file "$file" "$WORK/b/$(basename "$file")"; done
  cmp -s "$WORK/b/Curva_Foguete_cone.txt" \
    "$GOLDEN/cone-mm/esperado/Saida/Curva_Foguete_cone.txt" &&
    fail "--definir envergadura nao mudou a curva"

  # Inches: the nose length is given as the file gives it, before conversion.
  edited_case ogiva-polegadas ogiva-7 10 "7 comprimento do nariz"
  run_arrasto -o c --sem-grafico casos/ogiva-7.txt
  run_arrasto -o d --sem-grafico --definir comprimento_nariz=7 casos/ogiva-polegadas.txt
  for file in "$WORK/c"/*; do expect_same_file "$file" "$WORK/d/$(basename "$file")"; done

  # The name names the files; steps and Mach reach the sweep.
  run_arrasto -o e --sem-grafico --definir "nome='Novo nome'" --definir passos=2 \
    --definir mach_max=0.5 casos/cone-mm.txt
  expect_status 0
  expect_summary "Novo nome" "ok passos=2 mach_final=0\.5 cd_final=[0-9.e-]+ cd_medio=[0-9.e-]+ avisos=0 modelo=classico"
  [ -e "$WORK/e/Curva_Novo nome.txt" ] || fail "--definir nome nao deu nome aos arquivos"
  [ "$(wc -l <"$WORK/e/Curva_Novo nome.txt")" -eq 3 ] || fail "--definir passos=2 nao deu 2 passos"
  finish
}

# failures-go-on: a missing file (29, not created), a value that does not
# read (59) and a refused case (3) among good ones: each told, the batch goes
# on, the status is the first failure's.
check_failures_go_on() {
  new_workdir
  edited_case cone-mm ruim 2 "abc unidade"
  edited_case cone-mm nariz-0 9 "0 forma do nariz"
  edited_case nariz-0 recusado 1 "Recusado nome"
  run_arrasto -o lote --sem-grafico casos/cone-mm.txt casos/nao-existe.txt casos/ruim.txt \
    casos/recusado.txt casos/ogiva-polegadas.txt
  expect_status 29
  [ ! -e "$WORK/casos/nao-existe.txt" ] || fail "o caso que nao existe foi criado"
  expect_summary Foguete_cone "ok passos=4 .* avisos=2 modelo=classico"
  expect_summary casos/nao-existe.txt "falha \(29\)"
  expect_summary casos/ruim.txt "falha \(59\)"
  expect_summary Recusado "recusado \(3\)"
  expect_summary Ogiva_pol "ok passos=10 .* avisos=0 modelo=classico"
  [ "$(wc -l <"$WORK/.e2e/stdout")" -eq 5 ] || fail "cinco linhas de resumo"
  expect_stderr_has "casos/nao-existe.txt: arrasto: severe (29): file not found, unit 1, file "
  expect_stderr_has "casos/ruim.txt: arrasto: $(shown_path casos/ruim.txt), linha 2, valor 2 (unidade de comprimento): \"abc\""
  expect_stderr_has "casos/ruim.txt: arrasto: severe (59): list-directed I/O syntax error, unit 1, file "
  expect_stderr_has "casos/recusado.txt: Caso recusado: forma do nariz = 0"
  expect_stderr_has "casos/cone-mm.txt: arrasto: aviso: nariz conico acima de Mach 1"
  expect_golden_results ogiva-polegadas "$WORK/lote"
  ls "$WORK/lote" | grep -q Recusado && fail "o caso recusado escreveu arquivos"
  grep -q 'Image  ' "$WORK/.e2e/stderr" && fail "um caso que falha nao mostra traceback"

  # The first failure sets the status, whatever comes after.
  run_arrasto -o lote --sem-grafico casos/recusado.txt casos/nao-existe.txt
  expect_status 3
  finish
}

# stdin: "-" reads the case from standard input.
check_stdin() {
  new_workdir
  STDIN="$WORK/casos/elipsoide-pes.txt" run_arrasto -o lote --sem-grafico -
  expect_status 0
  expect_golden_results elipsoide-pes "$WORK/lote"
  STDIN=/dev/null run_arrasto -o lote --sem-grafico -
  expect_status 24
  expect_stderr_has "-: arrasto: severe (24): end-of-file during read, unit 1, file (entrada padrao)"
  expect_stderr_has "-: arrasto: (entrada padrao), linha 1, valor 1 (nome do caso): fim do arquivo"
  # A decimal comma, told where it stands.
  sed '11s/^50 /50,5 /' "$WORK/casos/cone-mm.txt" >"$WORK/casos/virgula.txt"
  STDIN="$WORK/casos/virgula.txt" run_arrasto -o lote --sem-grafico -
  expect_status 59
  expect_stderr_has "-: arrasto: (entrada padrao), linha 11, valor 11 (diametro do nariz): \"50,5\" - use ponto decimal: 50.5"
  finish
}

# accented-summary: case names saved in Windows-1252 and in UTF-8 both
# reach the summary in the terminal's encoding: UTF-8 on Linux, the ANSI
# code page (Windows-1252) under Windows, as the file names in messages.
check_accented_summary() {
  new_workdir
  edited_case cone-mm ansi 1 "'Foguete S"$'\xe3'"o Jo"$'\xe3'"o' nome do caso"
  edited_case cone-mm utf8 1 "'Foguete Ma"$'\xc3\xa7'"a' nome do caso"
  run_arrasto -o lote --sem-grafico casos/ansi.txt casos/utf8.txt
  expect_status 0
  local ansi="Foguete S"$'\xc3\xa3'"o Jo"$'\xc3\xa3'"o" utf8="Foguete Ma"$'\xc3\xa7'"a"
  if [ -n "$RUNNER" ]; then
    ansi="Foguete S"$'\xe3'"o Jo"$'\xe3'"o" utf8="Foguete Ma"$'\xe7'"a"
  fi
  LC_ALL=C expect_summary "$ansi" "ok passos=4 .*"
  LC_ALL=C expect_summary "$utf8" "ok passos=4 .*"
  finish
}

# modelo: --modelo moderno runs every golden case, with the curve files and
# the report in their formats, a breakdown of the model's own columns, and
# the report and summary line naming the model; --modelo classico is the
# default, byte for byte; "arrasto --modelo moderno" alone is the guided run.
check_modelo() {
  new_workdir
  local run names=()
  for run in "$GOLDEN"/*/; do names+=("casos/$(basename "$run").txt"); done
  run_arrasto -o classico --sem-grafico --modelo classico "${names[@]}"
  expect_status 0
  run_arrasto -o moderno --sem-grafico --modelo=moderno "${names[@]}"
  expect_status 0
  expect_summary Foguete_cone "ok passos=4 mach_final=2 cd_final=[0-9.e-]+ cd_medio=[0-9.e-]+ avisos=[0-9]+ modelo=moderno"
  [ "$(grep -c ' modelo=moderno$' "$WORK/.e2e/stdout")" -eq ${#names[@]} ] ||
    fail "cada linha de resumo nomeia o modelo: $(cat "$WORK/.e2e/stdout")"
  for run in "$GOLDEN"/*/; do
    run=$(basename "$run")
    expect_golden_results "$run" "$WORK/classico"
  done
  python3 - "$WORK" "$GOLDEN" "$DATA/../../sweep/drag_uncertainty.inc" <<'PYEOF' || fail "arquivos do modelo moderno"
import csv, pathlib, re, sys
work, golden = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
# The drag factor's spread per Mach band (below 0.8, 0.8 to 1.2, above 1.2),
# as the validation report measured it; a sweep from Mach 0 states the
# largest of the bands it reaches.
bands = [float(v) for v in re.search(r"^\{(.*)\}$", pathlib.Path(sys.argv[3]).read_text(),
                                     re.M).group(1).split(",")]
def factor_line(max_mach):
    reached = bands[:1] + bands[1:2] * (max_mach >= 0.8) + bands[2:] * (max_mach > 1.2)
    return b" fator de arrasto: desvio padrao %.1f %%" % max(reached)
for run in sorted(p.name for p in golden.iterdir() if p.is_dir()):
    for expected in (golden / run / "esperado" / "Saida").iterdir():
        got = (work / "moderno" / expected.name).read_bytes().split(b"\r\n")
        want = expected.read_bytes().split(b"\r\n")
        if expected.name.startswith("Curva"):
            # The same header and Mach numbers, one record per step.
            assert len(got) == len(want), expected.name
            assert got[0] == want[0] or expected.name.startswith("Curva_traj"), got[0]
            for a, b in zip(got[1:-1], want[1:-1]):
                if not expected.name.startswith("Curva_traj"):
                    assert a.split()[0] == b.split()[0], (a, b)
                assert all(float(v) >= 0 for v in a.split()), a
        else:
            # The report: the same lines, then the model named, the
            # surface it took (the golden cases give none: the default paint)
            # and the drag factor's spread over the sweep's Mach range.
            assert len(got) == len(want) + 4, expected.name
            for a, b in zip(got[:len(want) - 1], want[:-1]):
                assert a.split(b":")[0] == b.split(b":")[0], (a, b)
            max_mach = float(got[0].split(b"=")[1])
            assert got[-5:] == [b" ", b" Modelo de arrasto: moderno",
                                b" Superficie: pintura_comum, rugosidade 60 um"
                                b" (padrao: foguete amador pintado)",
                                factor_line(max_mach), b""], (got[-5:], max_mach)
for path in (work / "moderno").glob("Componentes_*.csv"):
    rows = list(csv.reader(path.read_text().splitlines()))
    header = rows[0]
    assert header[:2] == ["mach", "velocidade_kmh"] and header[-1] == "cd_total", header
    assert "cd_atrito" in header and "cd_base" in header, header
    for row in rows[1:]:
        assert len(row) == len(header)
        assert all(float(v) >= 0 for v in row[2:]), row
PYEOF

  # Alone, the option starts the guided workflow with that model.
  cp "$GOLDEN/cone-mm/dados.txt" "$WORK/dados.txt"
  cp "$GOLDEN/cone-mm/Entrada/caso.txt" "$WORK/Entrada/caso.txt"
  run_arrasto --modelo moderno
  expect_status 0
  [ -s "$WORK/.e2e/launches.log" ] || fail "a execucao guiada nao abriu o editor"
  cmp -s "$WORK/Saida/Curva_Foguete_cone.txt" "$WORK/moderno/Curva_Foguete_cone.txt" ||
    fail "a execucao guiada com --modelo moderno difere do lote"
  cmp -s "$WORK/Saida/Foguete_cone.txt" "$WORK/moderno/Foguete_cone.txt" ||
    fail "o relatorio da execucao guiada difere do lote"
  finish
}

# extras: the keys after value 32 and in --definir reach the modern model
# (and change its curve), the classic model says it ignores them (a warning
# counted in avisos=) and keeps its results; bad extras fail their case with
# the hint and the diagnostic's status, and the batch goes on.
check_extras() {
  new_workdir
  cp "$WORK/casos/cone-mm.txt" "$WORK/casos/cunha.txt"
  printf '\r\nsecao_aletas = 3  cunha dupla\r\ncauda_comprimento = 60\r\ncauda_diametro = 40\r\n' \
    >>"$WORK/casos/cunha.txt"
  run_arrasto -o classico --sem-grafico casos/cunha.txt
  expect_status 0
  expect_golden_results cone-mm "$WORK/classico"
  expect_summary Foguete_cone "ok passos=4 .* avisos=3 modelo=classico"
  expect_stderr_has "casos/cunha.txt: arrasto: aviso: o modelo classico ignora secao_aletas, cauda_comprimento, cauda_diametro, que so o modelo moderno le (--modelo moderno)"

  run_arrasto -o a --sem-grafico --modelo moderno casos/cone-mm.txt
  run_arrasto -o b --sem-grafico --modelo moderno casos/cunha.txt
  expect_status 0
  cmp -s "$WORK/a/Curva_Foguete_cone.txt" "$WORK/b/Curva_Foguete_cone.txt" &&
    fail "as chaves extras nao mudaram a curva do modelo moderno"
  run_arrasto -o c --sem-grafico --modelo moderno --definir secao_aletas=3 \
    --definir cauda_comprimento=60 --definir=cauda_diametro=40 casos/cone-mm.txt
  expect_status 0
  local file
  for file in "$WORK/b"/*; do expect_same_file "$file" "$WORK/c/$(basename "$file")"; done
  STDIN="$WORK/casos/cunha.txt" run_arrasto -o d --sem-grafico --modelo moderno -
  expect_status 0
  for file in "$WORK/b"/*; do expect_same_file "$file" "$WORK/d/$(basename "$file")"; done

  # Bad extras: each case fails with its diagnostic; the others run.
  cp "$WORK/casos/cone-mm.txt" "$WORK/casos/chave.txt"
  printf 'aletas_afiadas = 1\r\n' >>"$WORK/casos/chave.txt"
  cp "$WORK/casos/cone-mm.txt" "$WORK/casos/secao.txt"
  printf 'secao_aletas = 9\r\n' >>"$WORK/casos/secao.txt"
  cp "$WORK/casos/cunha.txt" "$WORK/casos/duas.txt"
  printf 'secao_aletas = 4\r\n' >>"$WORK/casos/duas.txt"
  cp "$WORK/casos/cunha.txt" "$WORK/casos/cauda.txt"
  sed -i 's/^cauda_comprimento = 60/cauda_comprimento = 900/' "$WORK/casos/cauda.txt"
  run_arrasto -o e --sem-grafico --modelo moderno casos/chave.txt casos/secao.txt \
    casos/duas.txt casos/cauda.txt casos/ogiva-polegadas.txt
  expect_status 59
  expect_summary casos/chave.txt "falha \(59\)"
  expect_summary casos/secao.txt "falha \(64\)"
  expect_summary casos/duas.txt "falha \(59\)"
  expect_summary casos/cauda.txt "falha \(64\)"
  expect_summary Ogiva_pol "ok passos=10 .* modelo=moderno"
  expect_stderr_has "casos/chave.txt: arrasto: $(shown_path casos/chave.txt), linha 33: \"aletas_afiadas = 1\" - chave desconhecida"
  expect_stderr_has "casos/chave.txt: arrasto: severe (59): list-directed I/O syntax error, unit 1, file "
  expect_stderr_has "casos/secao.txt: arrasto: $(shown_path casos/secao.txt), linha 33: \"secao_aletas = 9\" - secao_aletas deve ser de 0 a 5"
  expect_stderr_has "casos/secao.txt: arrasto: severe (64): input conversion error, unit 1, file "
  expect_stderr_has "casos/duas.txt: arrasto: $(shown_path casos/duas.txt), linha 37: \"secao_aletas = 4\" - secao_aletas dada duas vezes"
  expect_stderr_has "casos/cauda.txt: arrasto: $(shown_path casos/cauda.txt), linha 35: \"cauda_comprimento = 900\" - cauda_comprimento deve ser no maximo o comprimento do corpo (800)"
  [ "$(ls "$WORK/e")" = "$(printf '%s\n' Componentes_Ogiva_pol.csv Curva_Ogiva_pol.txt \
      "Curva_trajet${O_ACUTE}ria_Ogiva_pol.txt" Mach_Cd_Ogiva_pol.csv Ogiva_pol.txt \
      Mach_Cd_Ogiva_pol_motor_ligado.csv Mach_Cd_Ogiva_pol_motor_desligado.csv | sort)" ] ||
    fail "casos que falharam escreveram arquivos: $(ls "$WORK/e")"

  # A note after the extras: the modern model passes over it with a warning
  # naming the line, and runs as without it.
  cp "$WORK/casos/cunha.txt" "$WORK/casos/notas.txt"
  printf 'Notas: foguete da turma B\r\n' >>"$WORK/casos/notas.txt"
  run_arrasto -o g --sem-grafico --modelo moderno casos/notas.txt
  expect_status 0
  expect_stderr_has "casos/notas.txt: arrasto: aviso: $(shown_path casos/notas.txt), linha 37: \"Notas: foguete da turma B\" - ignorada como nota"
  for file in "$WORK/b"/*; do expect_same_file "$file" "$WORK/g/$(basename "$file")"; done

  # A tail longer than the body set by --definir is refused (3).
  run_arrasto -o f --sem-grafico --modelo moderno --definir comprimento_corpo=50 casos/cunha.txt
  expect_status 3
  expect_stderr_has "casos/cunha.txt: Caso recusado: cauda_comprimento deve ser no maximo o comprimento do corpo (50)"
  [ ! -e "$WORK/f/Curva_Foguete_cone.txt" ] || fail "o caso recusado escreveu a curva"
  finish
}

# doubled-lines: each line of a case written twice, the mistake of an editor's
# paste. Under the classic model the run is the run of the file's first 32
# lines (the values it reads): the same status and summary, whatever the
# pushed-down line after value 32 holds.
check_doubled_lines() {
  new_workdir
  local line statuses=""
  for ((line = 1; line <= 32; line++)); do
    awk -v n="$line" '{ print } NR == n { print }' "$WORK/casos/cone-mm.txt" >"$WORK/casos/dobrada.txt"
    head -n 32 "$WORK/casos/dobrada.txt" >"$WORK/casos/so32.txt"
    run_arrasto -o "dobrada$line" --sem-grafico casos/dobrada.txt
    local status=$STATUS summary
    summary=$(sed 's/dobrada/X/' "$WORK/.e2e/stdout")
    run_arrasto -o "so32_$line" --sem-grafico casos/so32.txt
    [ "$status" -eq "$STATUS" ] ||
      fail "linha $line dobrada: status $status, o das 32 primeiras linhas $STATUS"
    [ "$summary" = "$(sed 's/so32/X/' "$WORK/.e2e/stdout")" ] ||
      fail "linha $line dobrada: resumo '$summary', o das 32 primeiras linhas: $(cat "$WORK/.e2e/stdout")"
    statuses+=" $status"
  done
  # Some of these mistakes give a case the run refuses (3): that refusal, not
  # a read error, is what the user must see.
  [[ $statuses == *" 3"* ]] || fail "nenhuma linha dobrada deu um caso recusado:$statuses"
  finish
}

# control-names: a case name holding NUL or another control character is
# refused (3) before anything is written: "Makefile<NUL>" once replaced
# ./Makefile with the report, and ESC or CR reached the terminal. Neither the
# notice nor the summary carries the control bytes.
check_control_names() {
  new_workdir
  printf 'keep\n' >"$WORK/Makefile"
  local value name
  for value in 'Makefile\000' 'x\000y' '\033[31mvermelho' 'a\rb' 'sino\a'; do
    { printf "'$value' nome do caso\r\n"; tail -n +2 "$WORK/casos/cone-mm.txt"; } \
      >"$WORK/casos/controle.txt"
    run_arrasto -o . casos/controle.txt
    expect_status 3
    grep -q "Caso recusado: nome do caso = .*caracteres de controle" "$WORK/.e2e/stdout" ||
      grep -q "Caso recusado: nome do caso = .*caracteres de controle" "$WORK/.e2e/stderr" ||
      fail "$value: sem o aviso do nome recusado"
    if LC_ALL=C grep -q $'[\x01-\x08\x0b\x0c\x0e-\x1f\x7f\r]' "$WORK/.e2e/stdout" "$WORK/.e2e/stderr" ||
       [ "$(tr -d '\000' <"$WORK/.e2e/stdout" | wc -c)" != "$(wc -c <"$WORK/.e2e/stdout")" ]; then
      fail "$value: bytes de controle na saida"
    fi
    [ "$(cat "$WORK/Makefile")" = keep ] || fail "$value: ./Makefile foi substituido"
    for name in "$WORK"/Curva_* "$WORK"/Componentes_* "$WORK"/Mach_Cd_*; do
      [ ! -e "$name" ] || fail "$value: escreveu $name"
    done
  done
  finish
}

# endless-input: standard input that never ends and a case file that is one
# endless line stop at their caps with 41 and a line that says why, instead
# of taking the machine's memory (the first once died on std::bad_alloc).
# Address space is limited, so that a missing cap fails here fast.
check_endless_input() {
  new_workdir
  local limit=""
  # A cap on memory in case the program's own cap fails, except for an
  # AddressSanitizer build, which reserves terabytes of address space.
  grep -qa '__asan_init' "$ARRASTO" || limit="ulimit -v 3000000;"
  (cd "$WORK" && eval "$limit" && "$ARRASTO" -o out --sem-grafico - </dev/zero \
     >.e2e/stdout 2>.e2e/stderr)
  STATUS=$?
  expect_status 41
  expect_stderr_has "-: arrasto: (entrada padrao): mais de 64 MiB na entrada padrao: nao e um arquivo de caso"
  expect_summary - "falha \(41\)"

  (cd "$WORK" && eval "$limit" && "$ARRASTO" -o out --sem-grafico /dev/zero \
     >.e2e/stdout 2>.e2e/stderr)
  STATUS=$?
  expect_status 41
  expect_stderr_has "/dev/zero: arrasto: /dev/zero, linha 1: \"????????????????????????????????????????...\" - linha de mais de 16 MiB"
  [ ! -e "$WORK/out" ] || [ -z "$(ls "$WORK/out")" ] || fail "escreveu resultados: $(ls "$WORK/out")"
  finish
}

# output-dir: -o DIR, -oDIR, --saida=DIR and a missing nested directory,
# made; without -o, Saida/; "--" ends the options.
check_output_dir() {
  new_workdir
  run_arrasto --sem-grafico -o "x/y z/w" casos/cone-mm.txt
  expect_status 0
  expect_golden_results cone-mm "$WORK/x/y z/w"
  run_arrasto --sem-grafico -oum casos/cone-mm.txt
  expect_golden_results cone-mm "$WORK/um"
  run_arrasto --sem-grafico --saida=dois casos/cone-mm.txt
  expect_golden_results cone-mm "$WORK/dois"
  rm -f "$WORK"/Saida/*
  cp "$WORK/casos/cone-mm.txt" "$WORK/-caso.txt"
  run_arrasto --sem-grafico -- -caso.txt
  expect_status 0
  expect_golden_results cone-mm "$WORK/Saida"
  finish
}

# csv: both CSV files read back with Python's csv module: the header, one
# row per step, and cd_total printed with 15 significant digits gives the
# curve file's number; --csv-excel gives the same numbers with ';' and a
# decimal comma.
check_csv() {
  new_workdir
  run_arrasto -o lote --sem-grafico casos/ogiva-polegadas.txt casos/elipsoide-pes.txt
  expect_status 0
  run_arrasto -o excel --sem-grafico --csv-excel casos/ogiva-polegadas.txt casos/elipsoide-pes.txt
  expect_status 0
  python3 - "$WORK" <<'EOF' || fail "leitura dos CSV pelo modulo csv"
import csv, sys
work = sys.argv[1]
columns = ["mach", "velocidade_kmh", "cd_atrito_corpo", "cd_atrito_aletas", "cd_atrito_m",
           "cd_base", "cd_tubo_guia", "cd_estopim", "cd_pressao_aletas", "cd_pressao_nariz",
           "cd_pressao_v2", "cd_pressao_v1", "cd_interferencia", "cd_total"]
def rows(path, delimiter):
    with open(path, newline="") as f:
        data = f.read()
    assert "\r" not in data, path + ": line ends must be LF"
    return list(csv.reader(data.splitlines(), delimiter=delimiter))
for name in ["Ogiva_pol", "Elipse pes"]:
    comp = rows(f"{work}/lote/Componentes_{name}.csv", ",")
    assert comp[0] == columns, comp[0]
    curve = open(f"{work}/lote/Curva_{name}.txt", encoding="latin-1").read().split("\n")[1:-1]
    assert len(comp) - 1 == len(curve) > 0
    mach_cd = rows(f"{work}/lote/Mach_Cd_{name}.csv", ",")
    assert len(mach_cd) == len(curve)
    excel = rows(f"{work}/excel/Componentes_{name}.csv", ";")
    excel_mach_cd = rows(f"{work}/excel/Mach_Cd_{name}.csv", ";")
    for row, record, pair, excel_row, excel_pair in zip(comp[1:], curve, mach_cd, excel[1:], excel_mach_cd):
        values = [float(v) for v in row]
        assert len(values) == 14
        fields = [float(v) for v in record.split()]
        for value, field in zip((values[0], values[1], values[13]), fields):
            assert float("%.14e" % value) == field, (value, field)
        assert [float(v) for v in pair] == [values[0], values[13]]
        assert [float(v.replace(",", ".")) for v in excel_row] == values
        assert [float(v.replace(",", ".")) for v in excel_pair] == [values[0], values[13]]
        assert all("." not in v for v in excel_row)
EOF
  finish
}

# no-gnuplot: no gnuplot to be found; said once for the whole batch, no
# picture, every case still ok.
check_no_gnuplot() {
  new_workdir
  if [ -z "$RUNNER" ]; then
    (cd "$WORK" && PATH=/nonexistent "$ARRASTO" -o lote casos/cone-mm.txt casos/ogiva-polegadas.txt \
       </dev/null >.e2e/stdout 2>.e2e/stderr)
    STATUS=$?
  else
    run_arrasto -o lote casos/cone-mm.txt casos/ogiva-polegadas.txt
  fi
  expect_status 0
  # (Under wine a Linux gnuplot on the PATH may be found but not started.)
  [ "$(grep -cE 'gnuplot (nao encontrado|em .* nao pode ser executado)' "$WORK/.e2e/stderr")" -eq 1 ] ||
    fail "a falta do gnuplot deve ser dita uma vez"
  grep -q 'terminou com status' "$WORK/.e2e/stderr" && fail "gnuplot tentado de novo"
  ls "$WORK/lote" | grep -q '\.png$' && fail "PNG sem gnuplot"
  expect_golden_results cone-mm "$WORK/lote"
  finish
}

# png NAME: (\xHH for a byte) the real gnuplot draws Curva_NAME.png, 1280x720, for a case name
# full of what a gnuplot string or a shell treats specially; nothing of the
# name is run.
check_png() {
  local name
  name=$(printf '%b' "$1")
  command -v gnuplot >/dev/null || { echo "gnuplot ausente: verificacao pulada"; exit 0; }
  new_workdir
  edited_case cone-mm especial 1 "\"$name\" nome"
  run_arrasto -o "saida \$(touch INJETADO2)" casos/especial.txt
  expect_status 0
  local dir="$WORK/saida \$(touch INJETADO2)"
  local system_name
  system_name=$(printf '%s' "$name" | iconv -f WINDOWS-1252 -t UTF-8)
  python3 - "$dir/Curva_$system_name.png" <<'EOF' || fail "PNG ausente ou de tamanho errado"
import struct, sys
data = open(sys.argv[1], "rb").read(24)
assert data[:8] == b"\x89PNG\r\n\x1a\n"
assert struct.unpack(">II", data[16:24]) == (1280, 720)
EOF
  [ -z "$(find "$WORK" -name 'INJETADO*')" ] || fail "o nome do caso foi executado"
  grep -q 'gnuplot' "$WORK/.e2e/stderr" && fail "gnuplot reclamou: $(cat "$WORK/.e2e/stderr")"
  [ -e "$dir/Curva_$system_name.gnu" ] || fail "script do grafico ausente"
  expect_no_staged_files "$dir"
  finish
}

# interrupted: Ctrl+C (SIGINT) while the batch waits for gnuplot ends it
# with diagnostic 200 and status 130, never 0; the next case is not run.
check_interrupted() {
  new_workdir
  mkdir -p "$WORK/bin"
  printf '#!/bin/sh\necho $$ >"%s/.e2e/gnuplot-started"\nexec sleep 30\n' "$WORK" >"$WORK/bin/gnuplot"
  chmod +x "$WORK/bin/gnuplot"
  (cd "$WORK" && exec env PATH="$WORK/bin:$PATH" "$ARRASTO" -o lote casos/cone-mm.txt \
     casos/ogiva-polegadas.txt </dev/null >.e2e/stdout 2>.e2e/stderr) &
  local pid=$! waited=0
  while [ ! -s "$WORK/.e2e/gnuplot-started" ] && [ $waited -lt 100 ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  kill -INT "$pid"
  wait "$pid"
  STATUS=$?
  kill "$(cat "$WORK/.e2e/gnuplot-started")" 2>/dev/null
  expect_status 130
  expect_stderr_has "arrasto: error (200): program aborting due to control-C event"
  [ ! -e "$WORK/lote/Curva_Ogiva_pol.txt" ] || fail "o lote seguiu depois do Ctrl+C"
  finish
}

# progress: with standard error on a terminal (script(1) gives one), a batch
# of several cases shows [i/n]; on a file or pipe it shows nothing.
check_progress() {
  command -v script >/dev/null || { echo "script ausente: verificacao pulada"; exit 0; }
  new_workdir
  (cd "$WORK" && script -qec "'$ARRASTO' --sem-grafico -o lote casos/ogiva-polegadas.txt \
     casos/parabola-uma-etapa.txt casos/sem-passos.txt" /dev/null </dev/null >.e2e/terminal)
  local shown
  shown=$(grep -o '\[[0-9]/3\]' "$WORK/.e2e/terminal" | tr '\n' ' ')
  [ "$shown" = "[1/3] [2/3] [3/3] " ] || fail "progresso no terminal: '$shown'"
  run_arrasto --sem-grafico -o lote casos/ogiva-polegadas.txt casos/sem-passos.txt
  expect_status 0
  expect_empty stderr
  finish
}

# own-input: a result that would be written over a case file of the batch
# (the report of a case named as its file, or a link to it; on Windows the
# same name in another letter case) refuses the case: notice, status 3,
# nothing written, the case file as it was.
check_own_input() {
  new_workdir
  mkdir -p "$WORK/lote"
  cp "$WORK/casos/cone-mm.txt" "$WORK/lote/Foguete_cone.txt"
  run_arrasto --sem-grafico -o lote lote/Foguete_cone.txt
  expect_status 3
  expect_summary Foguete_cone "recusado \(3\)"
  expect_stderr_has "lote/Foguete_cone.txt: Caso recusado: o resultado lote/Foguete_cone.txt"
  expect_same_file "$WORK/lote/Foguete_cone.txt" "$WORK/casos/cone-mm.txt"
  [ "$(ls -A "$WORK/lote")" = Foguete_cone.txt ] || fail "escrito: $(ls -A "$WORK/lote")"
  # The same file as standard input ("-"). (wine hands a program a standard
  # input redirected from a file as a handle that tells nothing about it.)
  if [ -z "$RUNNER" ]; then
    STDIN="$WORK/lote/Foguete_cone.txt" run_arrasto --sem-grafico -o lote -
    expect_status 3
    expect_same_file "$WORK/lote/Foguete_cone.txt" "$WORK/casos/cone-mm.txt"
  fi

  # Another case of the batch, under the name of a result of the first one.
  rm -r "$WORK/lote"
  mkdir -p "$WORK/lote"
  cp "$WORK/casos/ogiva-polegadas.txt" "$WORK/lote/Componentes_Foguete_cone.csv"
  run_arrasto --sem-grafico -o lote casos/cone-mm.txt lote/Componentes_Foguete_cone.csv
  expect_status 3
  expect_summary Foguete_cone "recusado \(3\)"
  expect_summary Ogiva_pol "ok .*"
  expect_same_file "$WORK/lote/Componentes_Foguete_cone.csv" "$WORK/casos/ogiva-polegadas.txt"

  rm -r "$WORK/lote"
  mkdir -p "$WORK/lote"
  if [ -z "$RUNNER" ]; then
    # A hard link is the same file under another name.
    ln "$WORK/casos/cone-mm.txt" "$WORK/lote/Foguete_cone.txt"
    run_arrasto --sem-grafico -o lote casos/cone-mm.txt
    expect_status 3
    expect_same_file "$WORK/casos/cone-mm.txt" "$GOLDEN/cone-mm/Entrada/caso.txt"
  else
    # Windows compares names without letter case.
    cp "$WORK/casos/cone-mm.txt" "$WORK/lote/foguete_CONE.txt"
    run_arrasto --sem-grafico -o lote lote/foguete_CONE.txt
    expect_status 3
    expect_same_file "$WORK/lote/foguete_CONE.txt" "$WORK/casos/cone-mm.txt"
  fi
  finish
}

# Files of a directory whose names a batch only uses while it writes.
expect_no_staged_files() {
  local left
  left=$(ls -A "$1" | grep '\.~' || true)
  [ -z "$left" ] || fail "arquivos temporarios deixados: $left"
}

# whole-files: two batches writing the same results at once, with different
# numbers of steps; afterwards each file is whole: one run's rows, every row
# well formed, the first Mach step that of its own run; both runs end with 0.
check_whole_files() {
  new_workdir
  # Enough steps for the two runs to overlap (files written in place mixed
  # their rows at these sizes).
  local steps_a=200000 steps_b=150000
  (cd "$WORK" && $RUNNER "$ARRASTO" --sem-grafico -q -o lote --definir passos=$steps_a \
     casos/cone-mm.txt </dev/null >.e2e/a.out 2>.e2e/a.err) &
  local first=$!
  run_arrasto --sem-grafico -q -o lote --definir passos=$steps_b casos/cone-mm.txt
  wait $first || fail "o primeiro lote terminou com $?"
  expect_status 0
  python3 - "$WORK/lote" $steps_a $steps_b <<'PYEOF' || fail "arquivos de resultado misturados"
import re, sys
directory, runs = sys.argv[1], {int(n) for n in sys.argv[2:]}
def whole(name, header, row):
    with open(f"{directory}/{name}", "rb") as f:
        lines = f.read().split(b"\n")
    assert lines.pop() == b"", name + ": last line cut"
    rows = lines[header:]
    assert len(rows) in runs, f"{name}: {len(rows)} rows"
    bad = [r for r in rows if not re.fullmatch(row, r)]
    assert not bad, f"{name}: {len(bad)} malformed rows, e.g. {bad[0]!r}"
    first_mach = float(rows[0].split(b"," if b"," in rows[0] else None)[0])
    assert abs(first_mach - 2 / len(rows)) < 1e-12, f"{name}: first Mach {first_mach}"
number = rb"-?[0-9.e+-]+|nan|inf|-inf"
whole("Mach_Cd_Foguete_cone.csv", 0, rb"(%s),(%s)" % (number, number))
whole("Componentes_Foguete_cone.csv", 1, rb"((%s),){13}(%s)" % (number, number))
whole("Curva_Foguete_cone.txt", 1, rb" +\S+ +\S+ +\S+ +\r")
PYEOF
  expect_no_staged_files "$WORK/lote"
  finish
}

# empty-replaces: a later run of the same case without steps replaces every
# result file, the empty ones too: no row of the earlier run stays.
check_empty_replaces() {
  new_workdir
  run_arrasto --sem-grafico -o lote casos/cone-mm.txt
  expect_status 0
  run_arrasto --sem-grafico -o lote --definir passos=0 casos/cone-mm.txt
  expect_status 0
  expect_summary Foguete_cone "ok passos=0 avisos=0 modelo=classico"
  [ ! -s "$WORK/lote/Mach_Cd_Foguete_cone.csv" ] || fail "Mach_Cd antigo ficou"
  [ ! -s "$WORK/lote/Curva_trajet"$'\xc3\xb3'"ria_Foguete_cone.txt" ] ||
    [ -n "$RUNNER" ] || fail "curva de trajetoria antiga ficou"
  [ "$(wc -l <"$WORK/lote/Componentes_Foguete_cone.csv")" -eq 1 ] || fail "Componentes antigo ficou"
  [ "$(wc -l <"$WORK/lote/Curva_Foguete_cone.txt")" -eq 1 ] || fail "curva antiga ficou"
  expect_no_staged_files "$WORK/lote"
  finish
}

# read-only-result: a result file made read-only keeps its contents; the
# run that would replace it ends with 38 and leaves no temporary file.
check_read_only_result() {
  new_workdir
  run_arrasto --sem-grafico -o lote casos/cone-mm.txt
  expect_status 0
  local kept=$WORK/lote/Mach_Cd_Foguete_cone.csv
  cp "$kept" "$WORK/antes.csv"
  chmod a-w "$kept"
  run_arrasto --sem-grafico -o lote --definir passos=3 casos/cone-mm.txt
  chmod u+w "$kept"
  expect_status 38
  expect_summary Foguete_cone "falha \(38\)"
  cmp -s "$kept" "$WORK/antes.csv" || fail "o arquivo somente leitura mudou"
  expect_no_staged_files "$WORK/lote"
  finish
}

# interrupted-write: Ctrl+C while the CSV files are being written leaves the
# earlier results whole under their names, and no file of the broken run.
check_interrupted_write() {
  new_workdir
  run_arrasto --sem-grafico -o lote casos/cone-mm.txt
  cp -r "$WORK/lote" "$WORK/antes"
  (cd "$WORK" && exec "$ARRASTO" --sem-grafico -o lote --definir passos=50000000 \
     casos/cone-mm.txt </dev/null >.e2e/stdout 2>.e2e/stderr) &
  local pid=$! waited=0
  while ! ls -A "$WORK/lote" | grep -q '\.~' && [ $waited -lt 100 ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  sleep 0.2
  kill -INT "$pid"
  wait "$pid"
  STATUS=$?
  expect_status 130
  local file
  for file in "$WORK/antes"/*; do
    expect_same_file "$WORK/lote/$(basename "$file")" "$file"
  done
  expect_no_staged_files "$WORK/lote"
  finish
}

# long-path: a case path over the 256 bytes a unit takes is refused with 43;
# the file its first 256 bytes would name is not read.
check_long_path() {
  new_workdir
  local dir=longo
  while [ ${#dir} -lt 250 ]; do dir="$dir/dddddddddddddddddddd"; done
  mkdir -p "$WORK/$dir"
  local path="$dir/caso_com_nome_comprido.txt"
  cp "$WORK/casos/cone-mm.txt" "$WORK/${path:0:256}"
  cp "$WORK/casos/cone-mm.txt" "$WORK/$path"
  run_arrasto --sem-grafico -o lote "$path"
  expect_status 43
  expect_stderr_has "arrasto: severe (43): file name specification error, unit 1, file $path"
  [ ! -e "$WORK/lote/Curva_Foguete_cone.txt" ] || fail "um caso foi lido"
  finish
}

# dot-dot: "link/../caso.txt" is opened as the system takes it (the parent of
# the link's target), not by cutting "link/.." out of the text.
check_dot_dot() {
  new_workdir
  mkdir -p "$WORK/alvo/dentro"
  ln -s alvo/dentro "$WORK/atalho"
  cp "$WORK/casos/ogiva-polegadas.txt" "$WORK/alvo/caso.txt"
  cp "$WORK/casos/cone-mm.txt" "$WORK/caso.txt"
  run_arrasto --sem-grafico -o lote atalho/../caso.txt
  expect_status 0
  expect_summary Ogiva_pol "ok .*"
  # The output directory too, and the plot script names the curve the batch
  # wrote there.
  if command -v gnuplot >/dev/null; then
    run_arrasto -o atalho/../saida casos/cone-mm.txt
    expect_status 0
    expect_golden_results cone-mm "$WORK/alvo/saida"
    [ -s "$WORK/alvo/saida/Curva_Foguete_cone.png" ] || fail "sem o PNG em alvo/saida"
    grep -q 'gnuplot' "$WORK/.e2e/stderr" && fail "gnuplot reclamou: $(cat "$WORK/.e2e/stderr")"
    expect_no_staged_files "$WORK/alvo/saida"
  fi
  finish
}

# full-output: standard output on a full disk (/dev/full): the summary, the
# usage and the version are lost, so the status is 38, never 0.
check_full_output() {
  new_workdir
  local args
  for args in "--sem-grafico -o lote casos/cone-mm.txt" --ajuda --versao; do
    (cd "$WORK" && $RUNNER "$ARRASTO" $args </dev/null >/dev/full 2>.e2e/stderr)
    STATUS=$?
    expect_status 38
    expect_stderr_has "arrasto: erro ao escrever na saida padrao: "
  done
  : >"$WORK/.e2e/stderr"
  finish
}

# pipe-case: a case given as a pipe that ends early ends with 24, as "-"
# does, instead of waiting for a writer that never comes.
check_pipe_case() {
  new_workdir
  (cd "$WORK" && timeout 20 "$ARRASTO" --sem-grafico -o lote <(head -5 casos/cone-mm.txt) \
     </dev/null >.e2e/stdout 2>.e2e/stderr)
  STATUS=$?
  expect_status 24
  expect_stderr_has "linha 5, valor 6 (Reynolds de transicao das aletas): fim do arquivo"
  # A whole case through a pipe runs.
  (cd "$WORK" && timeout 20 "$ARRASTO" --sem-grafico -o lote <(cat casos/cone-mm.txt) \
     </dev/null >.e2e/stdout 2>.e2e/stderr)
  STATUS=$?
  expect_status 0
  expect_golden_results cone-mm "$WORK/lote"
  : >"$WORK/.e2e/stderr"
  finish
}

# impossible: a value no rocket can have is refused as the codes are: a
# notice naming it, status 3, nothing written; a part the rocket lacks may
# hold any value.
check_impossible() {
  new_workdir
  run_arrasto --sem-grafico -o lote --definir diametro_corpo=-41.6 casos/cone-mm.txt
  expect_status 3
  expect_summary Foguete_cone "recusado \(3\)"
  expect_stderr_has "casos/cone-mm.txt: Caso recusado: diametro do corpo = -41.6 (deve ser um numero >= 0)"
  [ ! -e "$WORK/lote" ] || [ -z "$(ls -A "$WORK/lote")" ] || fail "o caso recusado escreveu"
  run_arrasto --sem-grafico -o lote --definir tubo_guia=0 --definir comprimento_tubo=-5 \
    casos/cone-mm.txt
  expect_status 0
  finish
}

# non-finite: fin profile 1 past Mach 1 gives a total that is not a finite
# number: the summary says "aviso" and the status is 4; the files are there.
check_non_finite() {
  new_workdir
  run_arrasto --sem-grafico -o lote --definir perfil=1 --definir mach_max=2 casos/cone-mm.txt
  expect_status 4
  expect_summary Foguete_cone "aviso passos=4 .*cd_medio=(nan|inf|-inf) avisos=[0-9]+ modelo=classico"
  expect_stderr_has "coeficiente de arrasto total nao finito"
  [ -s "$WORK/lote/Mach_Cd_Foguete_cone.csv" ] || fail "sem resultados"
  # A failure that comes first sets the status.
  run_arrasto --sem-grafico -o lote --definir perfil=1 --definir mach_max=2 \
    casos/nao-existe.txt casos/cone-mm.txt
  expect_status 29
  finish
}

# power MODEL: a case with a nozzle also gets its drag curve under both
# names: motor_ligado, the same bytes as Mach_Cd_N.csv, and motor_desligado,
# the curve of the same case with the whole base. Without a nozzle, neither.
check_power() {
  local model=$1 on off
  new_workdir
  run_arrasto --sem-grafico -o lote --modelo "$model" casos/cone-mm.txt
  expect_status 0
  ls "$WORK/lote" | grep -q motor && fail "arquivos de motor sem bocal: $(ls "$WORK/lote")"
  run_arrasto --sem-grafico -o ligado --modelo "$model" --definir exclusao_base=1 \
    --definir diametro_excluido=20 casos/cone-mm.txt
  expect_status 0
  run_arrasto --sem-grafico -o desligado --modelo "$model" --definir exclusao_base=0 \
    --definir diametro_excluido=20 casos/cone-mm.txt
  expect_status 0
  on=$WORK/ligado/Mach_Cd_Foguete_cone_motor_ligado.csv
  off=$WORK/ligado/Mach_Cd_Foguete_cone_motor_desligado.csv
  cmp -s "$on" "$WORK/ligado/Mach_Cd_Foguete_cone.csv" || fail "motor_ligado difere de Mach_Cd"
  cmp -s "$off" "$WORK/desligado/Mach_Cd_Foguete_cone.csv" || fail "motor_desligado difere da base inteira"
  cmp -s "$on" "$off" && fail "as duas curvas sao iguais"
  # Two numeric columns, no header: the form a trajectory simulator reads.
  grep -qvE '^[0-9.e+-]+,[0-9.e+-]+$' "$on" "$off" && fail "linha fora do formato mach,cd"
  finish
}

# shared-folder: another user who may write the output folder swaps the
# plot script for theirs and plants a link where the picture is drawn, over
# and over while the batch runs. gnuplot (a stand-in that does with its
# script what gnuplot does: reads it and writes the picture where it says,
# through a link if there is one) never runs their script, and no file
# outside the folder is written.
check_shared_folder() {
  new_workdir
  mkdir -p "$WORK/bin" "$WORK/lote"
  printf '%s\n' '#!/bin/sh' \
    "cat \"\$1\" >>\"$WORK/.e2e/scripts-run\"" \
    "out=\$(sed -n 's/^set output \"\\(.*\\)\"\$/\\1/p' \"\$1\")" \
    "printf PNG >\"\$out\"" >"$WORK/bin/gnuplot"
  chmod +x "$WORK/bin/gnuplot"
  printf 'original\n' >"$WORK/alvo"
  printf 'set output "%s"\nsystem("touch %s/invadido")\n' "$WORK/alvo" "$WORK" >"$WORK/alheio.gnu"
  local script=$WORK/lote/Curva_Foguete_cone.gnu run drawn
  (
    while [ ! -e "$WORK/.e2e/parar" ]; do
      cp "$WORK/alheio.gnu" "$WORK/lote/.troca" && mv -f "$WORK/lote/.troca" "$script"
      for drawn in "$WORK"/lote/Curva_Foguete_cone.png.~*; do
        [ -f "$drawn" ] && ln -sf "$WORK/alvo" "$drawn"
      done
    done
  ) 2>/dev/null &
  local attacker=$!
  for run in 1 2 3 4 5; do
    (cd "$WORK" && env PATH="$WORK/bin:$PATH" "$ARRASTO" -o lote casos/cone-mm.txt \
       </dev/null >.e2e/stdout 2>.e2e/stderr)
  done
  touch "$WORK/.e2e/parar"
  wait "$attacker"
  grep -q 'system(' "$WORK/.e2e/scripts-run" && fail "o gnuplot rodou o script alheio"
  [ -e "$WORK/invadido" ] && fail "o comando alheio rodou"
  [ "$(cat "$WORK/alvo")" = original ] || fail "arquivo fora da pasta escrito por um link"
  [ "$(grep -c '^set output "' "$WORK/.e2e/scripts-run")" -eq 5 ] || fail "o gnuplot nao rodou 5 vezes"
  finish
}

# --- design files (.ork) -------------------------------------------------------------

DESIGNS=$DATA/../designs

# design_container DESIGN KIND OUT: the project's design file DESIGN in
# a zip archive (as current versions save it), gzip or plain XML.
design_container() {
  local design=$DESIGNS/$1.ork kind=$2 out=$3
  case $kind in
    zip) python3 -c 'import sys, zipfile
with zipfile.ZipFile(sys.argv[2], "w", zipfile.ZIP_DEFLATED) as z:
    z.write(sys.argv[1], "rocket.ork")' "$design" "$out" ;;
    gzip) gzip -c "$design" >"$out" ;;
    xml) cp "$design" "$out" ;;
  esac
}

# import KIND MODEL: --importar writes the case the design must give, prints
# its path and the notes; that case and the .ork itself given as CASO run
# under MODEL to the same result files, the notes on standard error.
check_import() {
  local kind=$1 model=$2
  new_workdir
  design_container haack_cauda "$kind" "$WORK/projeto.ork"
  run_arrasto --importar projeto.ork --saida Entrada
  expect_status 0
  expect_empty stderr
  local case_file="Entrada/Haack_ cauda_teste.txt"
  { shown_path "$case_file"; cat "$DESIGNS/haack_cauda.notas"; } >"$WORK/.e2e/expected"
  cmp -s "$WORK/.e2e/stdout" "$WORK/.e2e/expected" ||
    fail "saida de --importar: $(cat "$WORK/.e2e/stdout")"
  expect_same_file "$WORK/$case_file" "$DESIGNS/haack_cauda.txt"

  # The design's rounded fins have no classic answer from Mach 1 up: that
  # run ends as an "aviso" (status 4), its files written all the same.
  local status=0 outcome=ok
  [ "$model" = classico ] && status=4 outcome=aviso
  run_arrasto --modelo "$model" -o do_caso --sem-grafico "$case_file"
  expect_status $status
  run_arrasto --modelo "$model" -o do_projeto --sem-grafico projeto.ork
  expect_status $status
  expect_summary "Haack_ cauda_teste" "$outcome passos=40 mach_final=2 .* modelo=$model"
  local file count=0
  for file in "$WORK/do_caso"/*; do
    expect_same_file "$file" "$WORK/do_projeto/$(basename "$file")"
    count=$((count + 1))
  done
  [ "$count" -ge 4 ] || fail "so $count arquivos de resultado"
  # The classic model's limits are no note where only the modern one runs.
  local classic_notes='^$'
  [ "$model" = moderno ] && classic_notes='modelo classico nao'
  grep -v -- "$classic_notes" "$DESIGNS/haack_cauda.notas" |
    sed 's/^/projeto.ork: nota: /' >"$WORK/.e2e/notes"
  grep -vF -f "$WORK/.e2e/notes" "$WORK/.e2e/stderr" | grep -q 'nota:' &&
    fail "nota inesperada: $(cat "$WORK/.e2e/stderr")"
  while IFS= read -r note; do
    grep -qxF -- "$note" "$WORK/.e2e/stderr" || fail "falta em stderr: $note"
  done <"$WORK/.e2e/notes"
  finish
}

# import-definir: --definir applies after the import (air, sweep), and
# --etapa picks the stages of a design given as CASO.
check_import_definir() {
  new_workdir
  design_container duas_etapas zip "$WORK/etapas.ork"
  run_arrasto -o a --sem-grafico --definir mach_max=0.8 --definir passos=4 --etapa 2 etapas.ork
  expect_status 0
  [ "$(cat "$WORK"/a/Mach_Cd_*.csv | wc -l)" -eq 4 ] || fail "--definir passos=4 nao deu 4 passos"
  grep -q '^0.8,' "$WORK"/a/Mach_Cd_*.csv || fail "--definir mach_max=0.8 nao chegou ao ultimo passo"
  expect_stderr_has "etapas.ork: nota: importadas as etapas 2 a 2 de 2"
  run_arrasto --importar etapas.ork --etapa 2 --saida b
  expect_status 0
  expect_same_file "$WORK/b/$(ls "$WORK/b")" "$DESIGNS/duas_etapas_2.txt"
  finish
}

# import-refused: a design that cannot be read is refused with status 5,
# its reason on standard error, nothing written; in a batch the other cases
# still run.
check_import_refused() {
  new_workdir
  design_container minimo zip "$WORK/inteiro.ork"
  head -c 300 "$WORK/inteiro.ork" >"$WORK/truncado.ork"
  local before
  before=$(listing)
  run_arrasto --importar truncado.ork --saida Entrada
  expect_status 5
  expect_empty stdout
  expect_stderr_has "arrasto: truncado.ork: projeto recusado: arquivo zip truncado ou corrompido"
  [ "$(listing)" = "$before" ] || fail "algo foi escrito"
  run_arrasto --importar nao_existe.ork
  expect_status 5
  expect_stderr_has "nao_existe.ork nao pode ser aberto: nao existe"
  # A picture renamed .ork is no design at all, not malformed XML.
  printf '\211PNG\r\n\032\n\0\0\0\rIHDR&A;' >"$WORK/foto.ork"
  before=$(listing)
  run_arrasto --importar foto.ork
  expect_status 5
  expect_stderr_has "foto.ork: projeto recusado: nao e um projeto do OpenRocket (nem zip, nem gzip, nem XML)"
  [ "$(listing)" = "$before" ] || fail "algo foi escrito"
  run_arrasto -o lote --sem-grafico truncado.ork inteiro.ork
  expect_status 5
  expect_summary "truncado.ork" "falha \(5\)"
  expect_summary "Foguete minimo" "ok passos=40 .*"
  expect_stderr_has "truncado.ork: projeto recusado: arquivo zip truncado"
  finish
}

# import-pipe: a design given as a pipe or a FIFO is read to its end and
# imported; it is opened for reading only, so the import never waits for a
# second writer.
check_import_pipe() {
  new_workdir
  design_container minimo zip "$WORK/projeto.ork"
  (cd "$WORK" && timeout 20 "$ARRASTO" --importar <(cat projeto.ork) --saida pelo_tubo \
     </dev/null >.e2e/stdout 2>.e2e/stderr)
  STATUS=$?
  expect_status 0
  expect_same_file "$WORK/pelo_tubo/Foguete minimo.txt" "$DESIGNS/minimo.txt"
  mkfifo "$WORK/fifo.ork"
  (cd "$WORK" && { timeout 20 cat projeto.ork >fifo.ork & } &&
     timeout 20 "$ARRASTO" --importar fifo.ork --saida pelo_fifo \
     </dev/null >.e2e/stdout 2>.e2e/stderr)
  STATUS=$?
  expect_status 0
  expect_same_file "$WORK/pelo_fifo/Foguete minimo.txt" "$DESIGNS/minimo.txt"
  finish
}

# import-keeps: an import never replaces an existing case: a second rocket
# of the same name, and the case edited by hand, stay as they were; the new
# case takes the first free numbered name, printed. A stage's case is named
# after its stage, beside the whole stack's.
check_import_keeps() {
  new_workdir
  design_container minimo zip "$WORK/a.ork"
  design_container minimo xml "$WORK/b.ork"
  mkdir -p "$WORK/c"
  printf 'editado a mao\r\n' >"$WORK/c/Foguete minimo (2).txt"
  run_arrasto --importar a.ork --saida c
  expect_status 0
  [ "$(head -1 "$WORK/.e2e/stdout")" = "$(shown_path "c/Foguete minimo.txt")" ] ||
    fail "primeira importacao: $(cat "$WORK/.e2e/stdout")"
  run_arrasto --importar b.ork --saida c
  expect_status 0
  { shown_path "c/Foguete minimo (3).txt"
    echo "$(shown_path "c/Foguete minimo.txt") ja existe e fica como esta: caso gravado como 'Foguete minimo (3)'"
    cat "$DESIGNS/minimo.notas"; } >"$WORK/.e2e/expected"
  cmp -s "$WORK/.e2e/stdout" "$WORK/.e2e/expected" ||
    fail "segunda importacao: $(cat "$WORK/.e2e/stdout")"
  expect_same_file "$WORK/c/Foguete minimo.txt" "$DESIGNS/minimo.txt"
  [ "$(cat "$WORK/c/Foguete minimo (2).txt")" = "editado a mao$CR" ] ||
    fail "o caso editado a mao foi substituido"
  # The numbered case is the design's, under its own name, and its results
  # are named after it.
  sed "1s/'Foguete minimo'/'Foguete minimo (3)'/" "$DESIGNS/minimo.txt" >"$WORK/.e2e/numbered"
  expect_same_file "$WORK/c/Foguete minimo (3).txt" "$WORK/.e2e/numbered"
  run_arrasto --sem-grafico -o lote "c/Foguete minimo (3).txt"
  expect_status 0
  [ -s "$WORK/lote/Mach_Cd_Foguete minimo (3).csv" ] || fail "resultados sem o nome numerado"

  design_container duas_etapas zip "$WORK/etapas.ork"
  run_arrasto --importar etapas.ork --saida d
  expect_status 0
  run_arrasto --importar etapas.ork --etapa 2 --saida d
  expect_status 0
  [ "$(ls "$WORK/d" | wc -l)" -eq 2 ] || fail "etapa e pilha no mesmo nome: $(ls "$WORK/d")"
  # The name's accented letter is written as the system names files: found
  # by the stage it names.
  expect_same_file "$(echo "$WORK"/d/*" etapa 2.txt")" "$DESIGNS/duas_etapas_2.txt"
  finish
}

check=${1:?check name}
shift
case $check in
  golden-both-ways) check_golden_both_ways ;;
  no-editor) check_no_editor ;;
  help) check_help "$@" ;;
  version) check_version "$@" ;;
  usage-error) check_usage_error "$@" ;;
  definir) check_definir ;;
  failures-go-on) check_failures_go_on ;;
  stdin) check_stdin ;;
  accented-summary) check_accented_summary ;;
  output-dir) check_output_dir ;;
  csv) check_csv ;;
  no-gnuplot) check_no_gnuplot ;;
  modelo) check_modelo ;;
  extras) check_extras ;;
  doubled-lines) check_doubled_lines ;;
  control-names) check_control_names ;;
  endless-input) check_endless_input ;;
  png) check_png "$@" ;;
  interrupted) check_interrupted ;;
  own-input) check_own_input ;;
  whole-files) check_whole_files ;;
  empty-replaces) check_empty_replaces ;;
  read-only-result) check_read_only_result ;;
  interrupted-write) check_interrupted_write ;;
  long-path) check_long_path ;;
  dot-dot) check_dot_dot ;;
  full-output) check_full_output ;;
  pipe-case) check_pipe_case ;;
  impossible) check_impossible ;;
  non-finite) check_non_finite ;;
  power) check_power "$@" ;;
  shared-folder) check_shared_folder ;;
  progress) check_progress ;;
  import) check_import "$@" ;;
  import-definir) check_import_definir ;;
  import-refused) check_import_refused ;;
  import-pipe) check_import_pipe ;;
  import-keeps) check_import_keeps ;;
  *) echo "verificacao desconhecida: $check" >&2; exit 2 ;;
esac
