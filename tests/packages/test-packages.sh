#!/usr/bin/env bash
# Tests of the ready-to-use packages, made by CPack from the release and mingw
# builds and the web page of scripts/build-web.sh (build them first):
#
#   the Windows zip: its contents; then, unpacked in a scratch folder, runs of
#     arrasto.exe under wine with a Notepad stand-in and a gnuplot stand-in
#     (a tiny Windows program of this folder that logs how it was called):
#     the results equal the Linux build's bytes, gnuplot is found where its
#     installer puts it, and without any gnuplot the run still ends with 0;
#   the Debian package: installed with dpkg -i, the program, its manual page
#     and its example checked, and always removed again with dpkg -r.
#
# Usage: tests/packages/test-packages.sh [zip|deb]...   (default: both)
# Environment: ARRASTO_RELEASE_BUILD, ARRASTO_MINGW_BUILD (the build folders,
# default build/release and build/mingw), PACKAGES_SCRATCH (default
# build/packages-test; its wine prefix is made once and kept there).
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
release_build=${ARRASTO_RELEASE_BUILD:-$root/build/release}
mingw_build=${ARRASTO_MINGW_BUILD:-$root/build/mingw}
scratch=${PACKAGES_SCRATCH:-$root/build/packages-test}
O_ACUTE=$'\xc3\xb3'  # "ó" in a file name, as both builds store it here

RUN_LABEL=
failures=0
fail() {
  echo "FALHOU${RUN_LABEL:+ [$RUN_LABEL]}: $*" >&2
  failures=$((failures + 1))
}

cache_value() {  # BUILD_DIR NAME
  sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"
}

version=$(cache_value "$release_build" CMAKE_PROJECT_VERSION)
# The web page both packages carry, as scripts/build-web.sh made it.
web_page=$(cache_value "$release_build" ARRASTO_WEB_PAGE)
dist=$scratch/dist
mkdir -p "$dist"

make_package() {  # BUILD_DIR
  cpack --config "$1/CPackConfig.cmake" -B "$dist" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; fail "cpack em $1"; return 1; }
}

expect_same_file() {  # ACTUAL EXPECTED
  if [ ! -f "$1" ]; then
    fail "falta ${1#"$scratch"/}"
  elif ! cmp -s "$1" "$2"; then
    fail "${1#"$scratch"/} difere de ${2#"$scratch"/}"
  fi
}

# Every file below two folders, same names and same bytes.
expect_same_tree() {  # ACTUAL_DIR EXPECTED_DIR
  local listing
  listing=$(cd "$2" && find . -type f | LC_ALL=C sort)
  [ "$(cd "$1" && find . -type f | LC_ALL=C sort)" = "$listing" ] ||
    fail "arquivos de ${1#"$scratch"/}: $(cd "$1" && find . -type f | LC_ALL=C sort | tr '\n' ' ')"
  local file
  while IFS= read -r file; do
    [ -n "$file" ] && expect_same_file "$1/$file" "$2/$file"
  done <<<"$listing"
}

# Every line of a text file ends in CR LF.
expect_crlf() {
  [ -s "$1" ] || { fail "${1##*/} vazio"; return; }
  [ "$(grep -c $'\r$' "$1")" -eq "$(wc -l <"$1")" ] && [ "$(tail -c 1 "$1" | od -An -tx1)" = " 0a" ] ||
    fail "${1##*/} sem CR LF em todas as linhas"
}

# The Linux build's run of the example, the reference for the Windows one:
# console, plot script and Saida/, with a do-nothing editor and gnuplot.
# Made once per test run, on first use.
linux_reference_made=false
linux_reference() {
  local ref=$scratch/linux-ref
  $linux_reference_made && return
  linux_reference_made=true
  rm -rf "$ref"
  mkdir -p "$ref/run/Saida" "$ref/run/gnuplot"
  cp -r "$root/exemplo/dados.txt" "$root/exemplo/Entrada" "$ref/run/"
  printf '#!/bin/sh\nexit 0\n' >"$ref/run/gnuplot/wgnuplot"
  chmod +x "$ref/run/gnuplot/wgnuplot"
  (cd "$ref/run" && VISUAL=true EDITOR=true "$release_build/arrasto" </dev/null >../console.out 2>../console.err)
  [ $? -eq 0 ] || fail "a referencia Linux terminou com erro"
}

# --- the Windows zip -----------------------------------------------------------

zip_name=arrasto-$version-windows-x86_64
zip_file=$dist/$zip_name.zip

check_zip_contents() {
  RUN_LABEL="zip: conteudo"
  local expected actual
  expected=$(printf '%s\n' "$zip_name/" "$zip_name/arrasto.exe" "$zip_name/dados.txt" \
    "$zip_name/Entrada/" "$zip_name/Entrada/foguete_mm.txt" \
    "$zip_name/Entrada/foguete_polegadas.txt" "$zip_name/Entrada/foguete_secao_m.txt" \
    "$zip_name/Saida/" "$zip_name/gnuplot/" "$zip_name/gnuplot/wgnuplot.cmd" \
    "$zip_name/LEIAME.txt" "$zip_name/LICENCA.txt" "$zip_name/arrasto.html" | LC_ALL=C sort)
  actual=$(unzip -Z1 "$zip_file" | LC_ALL=C sort)
  # The top folder may or may not have an entry of its own.
  actual=$( (echo "$zip_name/"; echo "$actual") | LC_ALL=C sort -u)
  [ "$actual" = "$expected" ] || {
    fail "conteudo do zip"
    diff <(echo "$expected") <(echo "$actual") >&2
  }

  local unpacked=$scratch/zip-contents
  rm -rf "$unpacked" && mkdir -p "$unpacked" && unzip -q "$zip_file" -d "$unpacked"
  local top=$unpacked/$zip_name
  expect_same_file "$top/dados.txt" "$root/exemplo/dados.txt"
  expect_same_file "$top/arrasto.html" "$web_page"
  expect_same_tree "$top/Entrada" "$root/exemplo/Entrada"
  expect_crlf "$top/LEIAME.txt"
  expect_crlf "$top/LICENCA.txt"
  expect_crlf "$top/gnuplot/wgnuplot.cmd"
  grep -q "MIT License" "$top/LICENCA.txt" && grep -q "the arrasto authors" "$top/LICENCA.txt" ||
    fail "LICENCA.txt sem a licenca MIT"
  # Windows-1252 for Notepad: the accents are single bytes, and the text
  # covers what a user needs.
  local leiame
  leiame=$(iconv -f WINDOWS-1252 -t UTF-8 "$top/LEIAME.txt") || fail "LEIAME.txt nao e Windows-1252"
  ! iconv -f UTF-8 -t UTF-8 "$top/LEIAME.txt" >/dev/null 2>&1 || fail "LEIAME.txt em UTF-8"
  local topic
  for topic in "arrasto $version" "O que o programa faz" "Como começar" "Instalar o gnuplot" \
    "32 valores" "Os resultados" "Linha de comando" "O que fazer com cada mensagem" \
    "Pressione Enter para fechar." "LICENCA.txt" "Codificação" "Nomes longos" \
    "Prompt de Comando na pasta" "margem de 5 %" "linha 11, valor 11"; do
    grep -qF "$topic" <<<"$leiame" || fail "LEIAME.txt sem \"$topic\""
  done
  RUN_LABEL=
}

wine_loader=
wine_prefix=$scratch/wineprefix
stand_in=$mingw_build/tests/packages/stand_in_wgnuplot.exe

wine_run() {  # DIR: runs arrasto.exe there; sets STATUS
  (cd "$1" && WINEPREFIX=$wine_prefix WINEDEBUG=-all LC_ALL=C.UTF-8 \
     timeout 120 "$wine_loader" arrasto.exe </dev/null >../console.out 2>../console.err)
  STATUS=$?
}

# A fresh copy of the unpacked zip, with a Notepad stand-in that logs what it
# was asked to show (cmd.exe finds a program in the working directory first).
fresh_unpacked() {  # NAME -> prints the top folder
  local base=$scratch/$1
  rm -rf "$base" && mkdir -p "$base" && unzip -q "$zip_file" -d "$base"
  printf '@echo Notepad [%%*]>>notepad.log\r\n' >"$base/$zip_name/Notepad.cmd"
  echo "$base/$zip_name"
}

windows_path() { local p=$1; echo "Z:${p//\//\\}"; }

program_files() { echo "$wine_prefix/drive_c/Program Files$1/gnuplot/bin"; }

# Puts the stand-in gnuplot into exactly one place (or none), and empties
# its log.
place_stand_in() {  # "" | " (x86)" | none
  rm -rf "$(program_files "")" "$(program_files " (x86)")"
  [ "$1" = none ] && return
  mkdir -p "$(program_files "$1")"
  cp "$stand_in" "$(program_files "$1")/wgnuplot.exe"
}

prepare_wine() {
  wine_loader=$(cache_value "$mingw_build" ARRASTO_WINE_LOADER)
  [ -x "$wine_loader" ] || { fail "wine nao encontrado no build mingw"; return 1; }
  # A prefix of its own: the stand-in gnuplot goes into its Program Files.
  # Made once (it takes half a minute) and marked ready when complete.
  if [ ! -f "$wine_prefix/pronto" ]; then
    echo "Criando o prefixo do wine em $wine_prefix (uma vez)..."
    rm -rf "$wine_prefix"
    WINEPREFIX=$wine_prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
      "$wine_loader" wineboot --init >"$scratch/wineboot.log" 2>&1 &&
      [ -f "$wine_prefix/drive_c/windows/system32/cmd.exe" ] ||
      { fail "prefixo do wine nao criado: $(tail -5 "$scratch/wineboot.log")"; return 1; }
    touch "$wine_prefix/pronto"
  fi
  [ -f "$stand_in" ] || { fail "falta $stand_in (build mingw incompleto)"; return 1; }
}

# The installed gnuplot is run with the script in the unpacked folder, and
# every result equals the Linux build's.
check_zip_run_with_gnuplot() {  # " (x86)" or ""
  RUN_LABEL="zip: gnuplot em Program Files$1"
  place_stand_in "$1"
  local top
  top=$(fresh_unpacked "zip-run$1")
  wine_run "$top"
  [ "$STATUS" -eq 0 ] || fail "estado de saida $STATUS"
  [ ! -s "$top/../console.err" ] || fail "saida de erro: $(head -c 500 "$top/../console.err")"
  linux_reference
  local ref=$scratch/linux-ref
  expect_same_file "$top/../console.out" "$ref/console.out"
  expect_same_file "$top/Comandos_Gnu.gnu" "$ref/run/Comandos_Gnu.gnu"
  expect_same_tree "$top/Saida" "$ref/run/Saida"
  local log expected
  log="$(program_files "$1")/chamadas.log"
  expected="dir=$(windows_path "$top") [Comandos_Gnu.gnu] script=sim"
  [ -f "$log" ] && [ "$(tr -d '\r' <"$log")" = "$expected" ] ||
    fail "gnuplot chamado: [$(cat "$log" 2>/dev/null)], esperado [$expected]"
  # dados.txt, the case, the curve and the report, in that order.
  [ "$(tr -d '\r' <"$top/notepad.log" | wc -l)" -eq 4 ] || fail "Notepad: $(cat "$top/notepad.log")"
  RUN_LABEL=
}

# A wgnuplot.exe copied into the folder by hand wins over the .cmd.
check_zip_run_with_own_gnuplot() {
  RUN_LABEL="zip: gnuplot\\wgnuplot.exe na pasta"
  place_stand_in ""
  local top
  top=$(fresh_unpacked zip-run-own)
  cp "$stand_in" "$top/gnuplot/wgnuplot.exe"
  wine_run "$top"
  [ "$STATUS" -eq 0 ] || fail "estado de saida $STATUS"
  [ -s "$top/gnuplot/chamadas.log" ] || fail "o wgnuplot.exe da pasta nao foi chamado"
  [ ! -e "$(program_files "")/chamadas.log" ] || fail "o gnuplot instalado foi chamado"
  RUN_LABEL=
}

# Without any gnuplot: the message says where to get it, the run goes on to
# its report and ends with 0.
check_zip_run_without_gnuplot() {
  RUN_LABEL="zip: sem gnuplot"
  place_stand_in none
  local top
  top=$(fresh_unpacked zip-run-none)
  wine_run "$top"
  [ "$STATUS" -eq 0 ] || fail "estado de saida $STATUS"
  local err=$top/../console.err
  grep -q "gnuplot nao encontrado" "$err" && grep -q "gnuplot.info" "$err" &&
    grep -qF 'Saida\Curva_<caso>.txt' "$err" || fail "mensagem: [$(cat "$err")]"
  linux_reference
  expect_same_tree "$top/Saida" "$scratch/linux-ref/run/Saida"
  RUN_LABEL=
}

test_zip() {
  [ -f "$mingw_build/CPackConfig.cmake" ] || { fail "build mingw ausente: $mingw_build"; return; }
  make_package "$mingw_build" || return
  check_zip_contents
  prepare_wine || return
  check_zip_run_with_gnuplot ""
  check_zip_run_with_gnuplot " (x86)"
  check_zip_run_with_own_gnuplot
  check_zip_run_without_gnuplot
  place_stand_in none
}

# --- the Debian package ------------------------------------------------------

sudo=
deb_installed=false

remove_deb() {
  if $deb_installed; then
    $sudo dpkg -r arrasto >"$scratch/dpkg-r.log" 2>&1 || fail "dpkg -r: $(cat "$scratch/dpkg-r.log")"
    deb_installed=false
  fi
}

# The interactive runs of the Linux build on each example case, by case
# name: what a batch run must write.
batch_reference() {
  local ref=$scratch/batch-ref case_file
  rm -rf "$ref" && mkdir -p "$ref/Saida"
  for case_file in "$root"/exemplo/Entrada/*.txt; do
    local run=$scratch/batch-ref-run
    rm -rf "$run" && mkdir -p "$run/Saida" "$run/Entrada"
    cp "$case_file" "$run/Entrada/"
    printf '%s\r\n' "${case_file##*/}" >"$run/dados.txt"
    (cd "$run" && VISUAL=true EDITOR=true "$release_build/arrasto" </dev/null >/dev/null 2>&1) ||
      fail "referencia de ${case_file##*/}"
    cp "$run"/Saida/* "$ref/Saida/"
  done
}

test_deb() {
  [ -f "$release_build/CPackConfig.cmake" ] || { fail "build release ausente: $release_build"; return; }
  if [ "$(id -u)" -ne 0 ]; then
    sudo -n true 2>/dev/null || { fail "dpkg -i precisa de root (ou sudo sem senha)"; return; }
    sudo=sudo
  fi
  if dpkg-query -W -f='${Status}' arrasto 2>/dev/null | grep -q 'install ok installed'; then
    fail "o pacote arrasto ja esta instalado nesta maquina: o teste nao o substitui"
    return
  fi
  make_package "$release_build" || return
  local deb=$dist/arrasto_${version}_amd64.deb
  [ -f "$deb" ] || { fail "falta ${deb##*/}"; return; }

  RUN_LABEL="deb: controle"
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "versao $(dpkg-deb -f "$deb" Version)"
  [ "$(dpkg-deb -f "$deb" Recommends)" = "gnuplot-nox | gnuplot" ] ||
    fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"

  RUN_LABEL="deb: dpkg -i"
  trap remove_deb EXIT
  $sudo dpkg -i "$deb" >"$scratch/dpkg-i.log" 2>&1 || { fail "$(cat "$scratch/dpkg-i.log")"; return; }
  deb_installed=true
  local f
  for f in /usr/bin/arrasto /usr/share/man/man1/arrasto.1.gz /usr/share/doc/arrasto/README.md \
    /usr/share/doc/arrasto/copyright /usr/share/arrasto/exemplo/dados.txt; do
    [ -f "$f" ] || fail "falta $f"
  done
  [ -x /usr/share/arrasto/exemplo/gnuplot/wgnuplot ] || fail "wgnuplot do exemplo nao executavel"
  expect_same_file /usr/share/arrasto/arrasto.html "$web_page"
  [ -d /usr/share/arrasto/exemplo/Saida ] || fail "falta o Saida/ do exemplo"
  expect_same_tree /usr/share/arrasto/exemplo/Entrada "$root/exemplo/Entrada"
  grep -q "^License: MIT" /usr/share/doc/arrasto/copyright || fail "copyright sem MIT"

  RUN_LABEL="deb: man"
  [ "$(man -w arrasto 2>/dev/null)" = /usr/share/man/man1/arrasto.1.gz ] ||
    fail "man -w arrasto: $(man -w arrasto 2>&1)"
  local lang
  for lang in C.UTF-8 C; do
    LC_ALL=$lang MANWIDTH=80 man --warnings -l /usr/share/man/man1/arrasto.1.gz \
      >"$scratch/man.out" 2>"$scratch/man.err"
    [ $? -eq 0 ] && [ ! -s "$scratch/man.err" ] || fail "man -l ($lang): $(cat "$scratch/man.err")"
    grep -q "arrasto $version" "$scratch/man.out" || fail "pagina sem a versao ($lang)"
  done

  RUN_LABEL="deb: programa"
  [ "$(command -v arrasto)" = /usr/bin/arrasto ] || fail "arrasto no PATH: $(command -v arrasto)"
  local shown
  shown=$(cd "$scratch" && /usr/bin/arrasto --versao </dev/null 2>&1)
  [ "$shown" = "arrasto $version" ] || fail "arrasto --versao: $(head -c 300 <<<"$shown")"

  RUN_LABEL="deb: lote"
  batch_reference
  local out=$scratch/batch-out
  rm -rf "$out" && mkdir -p "$out"
  (cd "$scratch" && /usr/bin/arrasto -o "$out" --sem-grafico /usr/share/arrasto/exemplo/Entrada/*.txt \
     </dev/null >"$scratch/batch.stdout" 2>"$scratch/batch.stderr")
  local batch_status=$?
  [ "$batch_status" -eq 0 ] || fail "corrida em lote: estado $batch_status, $(head -c 500 "$scratch/batch.stderr")"
  # Per case the three files of the guided run, byte for byte, and the
  # two tables of the batch run.
  local name expected_files=()
  for name in Foguete_escola Foguete_polegadas Foguete_secao_M; do
    for f in "Curva_$name.txt" "Curva_trajet${O_ACUTE}ria_$name.txt" "$name.txt"; do
      expect_same_file "$out/$f" "$scratch/batch-ref/Saida/$f"
      expected_files+=("$f")
    done
    for f in "Componentes_$name.csv" "Mach_Cd_$name.csv"; do
      [ -s "$out/$f" ] || fail "falta $f"
      expected_files+=("$f")
    done
    grep -q "^$name: ok " "$scratch/batch.stdout" || fail "sem o resumo de $name"
  done
  # The examples with a nozzle (value 24 not 0) also get both power curves.
  for name in Foguete_polegadas Foguete_secao_M; do
    for f in "Mach_Cd_${name}_motor_ligado.csv" "Mach_Cd_${name}_motor_desligado.csv"; do
      [ -s "$out/$f" ] || fail "falta $f"
      expected_files+=("$f")
    done
  done
  [ "$(cd "$out" && ls -A | LC_ALL=C sort)" = "$(printf '%s\n' "${expected_files[@]}" | LC_ALL=C sort)" ] ||
    fail "arquivos do lote: $(cd "$out" && ls -A | tr '\n' ' ')"

  RUN_LABEL="deb: dpkg -r"
  remove_deb
  trap - EXIT
  [ ! -e /usr/bin/arrasto ] && [ ! -e /usr/share/arrasto ] && [ ! -e /usr/share/doc/arrasto ] &&
    [ ! -e /usr/share/man/man1/arrasto.1.gz ] || fail "restos depois de dpkg -r"
  RUN_LABEL=
}

for what in "${@:-zip deb}"; do
  for part in $what; do
    case $part in
      zip) test_zip ;;
      deb) test_deb ;;
      *) echo "uso: $0 [zip|deb]..." >&2; exit 2 ;;
    esac
  done
done

if [ "$failures" -ne 0 ]; then
  echo "Pacotes: $failures falha(s)." >&2
  exit 1
fi
echo "Pacotes: tudo certo."
