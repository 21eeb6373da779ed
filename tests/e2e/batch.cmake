# The command line and batch runs (batch.sh), in both builds.

function(arrasto_batch_e2e name)
  add_test(NAME e2e.batch.${name}
           COMMAND ${BASH_PROGRAM} ${CMAKE_CURRENT_SOURCE_DIR}/batch.sh ${ARGN})
  set_tests_properties(e2e.batch.${name} PROPERTIES
    ENVIRONMENT "ARRASTO=$<TARGET_FILE:arrasto>;ARRASTO_RUNNER=${ARRASTO_BOTH_BUILDS_RUNNER};E2E_DATA=${CMAKE_CURRENT_SOURCE_DIR};E2E_SCRATCH=${CMAKE_CURRENT_BINARY_DIR}/scratch;ARRASTO_VERSION=${PROJECT_VERSION}"
    LABELS "e2e;batch" TIMEOUT 300)
endfunction()

arrasto_batch_e2e(golden-both-ways golden-both-ways)
arrasto_batch_e2e(no-editor no-editor)
foreach(option -h --ajuda --help)
  arrasto_batch_e2e(help${option} help ${option})
endforeach()
foreach(option -V --versao --version)
  arrasto_batch_e2e(version${option} version ${option})
endforeach()

# Usage errors: status 2, nothing written.
#                 test name                    message            arguments
arrasto_batch_e2e(usage.unknown-option  usage-error "opcao desconhecida: --grafico" --grafico x.txt)
arrasto_batch_e2e(usage.unknown-short   usage-error "opcao desconhecida: -x" -x x.txt)
arrasto_batch_e2e(usage.missing-dir     usage-error "falta o valor da opcao -o" x.txt -o)
arrasto_batch_e2e(usage.missing-setting usage-error "falta o valor da opcao --definir" x.txt --definir)
arrasto_batch_e2e(usage.unknown-key     usage-error "nome desconhecido em --definir: 'span'" --definir span=60 x.txt)
arrasto_batch_e2e(usage.no-equals       usage-error "--definir espera NOME=VALOR" --definir envergadura x.txt)
arrasto_batch_e2e(usage.bad-value       usage-error "valor que nao se le em --definir envergadura=6o" --definir envergadura=6o x.txt)
arrasto_batch_e2e(usage.logical-value  usage-error "valor que nao se le em --definir forma_nariz=T" --definir forma_nariz=T x.txt)
arrasto_batch_e2e(usage.decimal-comma usage-error "valor que nao se le em --definir envergadura=60,5 - use ponto decimal: 60.5" --definir envergadura=60,5 x.txt)
arrasto_batch_e2e(usage.null-value      usage-error "valor que nao se le em --definir mach_max=" --definir mach_max= x.txt)
arrasto_batch_e2e(usage.flag-value      usage-error "a opcao --sem-grafico nao leva valor" --sem-grafico=sim x.txt)
arrasto_batch_e2e(usage.no-case         usage-error "nenhum arquivo de caso indicado" -o lote --sem-grafico)

arrasto_batch_e2e(definir definir)
arrasto_batch_e2e(failures-go-on failures-go-on)
arrasto_batch_e2e(stdin stdin)
# Accented case names in the summary, in the terminal's encoding.
arrasto_batch_e2e(accented-summary accented-summary)
arrasto_batch_e2e(output-dir output-dir)
arrasto_batch_e2e(csv csv)
arrasto_batch_e2e(no-gnuplot no-gnuplot)
arrasto_batch_e2e(power.classico power classico)
if(NOT WIN32)
  # A second process racing the batch in its output folder (Linux).
  arrasto_batch_e2e(shared-folder shared-folder)
endif()
arrasto_batch_e2e(power.moderno power moderno)
arrasto_batch_e2e(modelo modelo)
arrasto_batch_e2e(extras extras)
arrasto_batch_e2e(doubled-lines doubled-lines)
arrasto_batch_e2e(control-names control-names)
arrasto_batch_e2e(usage.unknown-model   usage-error "modelo desconhecido em --modelo: 'novo'" --modelo novo x.txt)
arrasto_batch_e2e(usage.extra-range     usage-error "valor que nao se le em --definir secao_aletas=6: secao_aletas deve ser de 0 a 5" --definir secao_aletas=6 x.txt)
# Sound results: never over a case file, whole files put in place, every
# one replaced; case paths opened as given, long ones refused; values that
# cannot be, and totals that are not numbers, not reported as ok.
arrasto_batch_e2e(own-input own-input)
arrasto_batch_e2e(whole-files whole-files)
arrasto_batch_e2e(empty-replaces empty-replaces)
arrasto_batch_e2e(read-only-result read-only-result)
arrasto_batch_e2e(long-path long-path)
arrasto_batch_e2e(impossible impossible)
arrasto_batch_e2e(non-finite non-finite)
# Design files: every container, both models.
foreach(container zip gzip xml)
  foreach(model classico moderno)
    arrasto_batch_e2e(import.${container}.${model} import ${container} ${model})
  endforeach()
endforeach()
arrasto_batch_e2e(import-definir import-definir)
arrasto_batch_e2e(import-refused import-refused)
arrasto_batch_e2e(import-keeps import-keeps)
if(NOT CMAKE_CROSSCOMPILING)
  # The real gnuplot, on Linux only; names with the bytes gnuplot and shells
  # treat specially, and a Windows-1252 letter.
  arrasto_batch_e2e(png.plain png "Foguete")
  # Signals stand for the console events on POSIX systems only.
  arrasto_batch_e2e(interrupted interrupted)
  arrasto_batch_e2e(interrupted-write interrupted-write)
  # Symbolic links, /dev/full and process substitution are Linux's.
  arrasto_batch_e2e(dot-dot dot-dot)
  arrasto_batch_e2e(full-output full-output)
  arrasto_batch_e2e(pipe-case pipe-case)
  arrasto_batch_e2e(endless-input endless-input)
  arrasto_batch_e2e(import-pipe import-pipe)
  arrasto_batch_e2e(progress progress)
  # (| < > name no Windows file: such names are refused, see control-names.)
  arrasto_batch_e2e(png.special png "A \$HOME `touch INJETADO` @x &; (b) #c")
  arrasto_batch_e2e(png.accented png "Foguete S\\xe3o Jos\\xe9")
endif()
