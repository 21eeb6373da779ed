# Ready-to-use packages, made by CPack from the install rules below:
#   the Windows build (mingw): arrasto-X.Y.Z-windows-x86_64.zip, whose top
#     folder is a working directory ready for a double-click on arrasto.exe;
#   the Linux build: arrasto_X.Y.Z_amd64.deb, with the program, its manual
#     page and the example working directory under /usr/share/arrasto/.
# scripts/package.sh builds both into dist/.

set(ARRASTO_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(ARRASTO_EXAMPLE_DIR ${PROJECT_SOURCE_DIR}/exemplo)
set(ARRASTO_PACKAGE_FILES ${PROJECT_BINARY_DIR}/package_files)
# The example's own files; what a run of it in the source tree leaves in
# Saida/ or beside dados.txt stays out.
file(GLOB ARRASTO_EXAMPLE_CASES CONFIGURE_DEPENDS ${ARRASTO_EXAMPLE_DIR}/Entrada/*.txt)
# The web page, built by scripts/build-web.sh (the wasm preset) before the
# packages are made; the package tests check that it is in both.
set(ARRASTO_WEB_PAGE ${PROJECT_SOURCE_DIR}/build/wasm/arrasto.html
    CACHE FILEPATH "arrasto.html, which the packages carry")

# Installing (and so CPack) builds nothing: the packages hold the program
# only, which scripts/package.sh builds first, and not the tests that the
# default target would build as well.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_PACKAGE_NAME arrasto)
set(CPACK_PACKAGE_VENDOR "the arrasto authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "coeficiente de arrasto de minifoguetes ao longo do numero de Mach")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")

if(WIN32)
  # Notepad reads Windows-1252 text with CR LF in every Windows version.
  find_program(ARRASTO_ICONV iconv REQUIRED)
  configure_file(${ARRASTO_PACKAGING_DIR}/windows/LEIAME.txt.in
                 ${ARRASTO_PACKAGE_FILES}/LEIAME.utf8.txt @ONLY NEWLINE_STYLE CRLF)
  execute_process(COMMAND ${ARRASTO_ICONV} -f UTF-8 -t WINDOWS-1252
                          ${ARRASTO_PACKAGE_FILES}/LEIAME.utf8.txt
                  OUTPUT_FILE ${ARRASTO_PACKAGE_FILES}/LEIAME.txt
                  RESULT_VARIABLE iconv_status)
  if(NOT iconv_status EQUAL 0)
    message(FATAL_ERROR "LEIAME.txt has a character outside Windows-1252")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${ARRASTO_PACKAGE_FILES}/LICENCA.txt
                 @ONLY NEWLINE_STYLE CRLF)

  install(TARGETS arrasto RUNTIME DESTINATION .)
  install(FILES ${ARRASTO_EXAMPLE_DIR}/dados.txt
                ${ARRASTO_PACKAGE_FILES}/LEIAME.txt ${ARRASTO_PACKAGE_FILES}/LICENCA.txt
          DESTINATION .)
  install(FILES ${ARRASTO_EXAMPLE_CASES} DESTINATION Entrada)
  install(DIRECTORY DESTINATION Saida)
  install(FILES ${ARRASTO_PACKAGING_DIR}/windows/wgnuplot.cmd DESTINATION gnuplot)
  install(FILES ${ARRASTO_WEB_PAGE} DESTINATION . OPTIONAL)

  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME arrasto-${PROJECT_VERSION}-windows-x86_64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(example_dir share/arrasto/exemplo)
  set(doc_dir share/doc/arrasto)

  configure_file(${ARRASTO_PACKAGING_DIR}/linux/arrasto.1.in
                 ${ARRASTO_PACKAGE_FILES}/arrasto.1 @ONLY)
  # Debian keeps manual pages compressed.
  file(ARCHIVE_CREATE OUTPUT ${ARRASTO_PACKAGE_FILES}/arrasto.1.gz
       PATHS ${ARRASTO_PACKAGE_FILES}/arrasto.1 FORMAT raw COMPRESSION GZip)
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence_text)
  file(WRITE ${ARRASTO_PACKAGE_FILES}/copyright
       "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
       "Upstream-Name: arrasto\n\n"
       "Files: *\nCopyright: the arrasto authors\nLicense: MIT\n\n"
       "License: MIT\n")
  # In the copyright format the licence text is indented and an empty line
  # is a lone dot.
  string(REGEX REPLACE "\n\n" "\n.\n" licence_text "${licence_text}")
  string(REGEX REPLACE "\n([^\n])" "\n \\1" licence_text "${licence_text}")
  file(APPEND ${ARRASTO_PACKAGE_FILES}/copyright " ${licence_text}")

  install(TARGETS arrasto RUNTIME DESTINATION bin)
  install(FILES ${ARRASTO_PACKAGE_FILES}/arrasto.1.gz DESTINATION share/man/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${ARRASTO_PACKAGE_FILES}/copyright
          DESTINATION ${doc_dir})
  install(FILES ${ARRASTO_EXAMPLE_DIR}/dados.txt DESTINATION ${example_dir})
  install(FILES ${ARRASTO_EXAMPLE_CASES} DESTINATION ${example_dir}/Entrada)
  install(DIRECTORY DESTINATION ${example_dir}/Saida)
  install(PROGRAMS ${ARRASTO_EXAMPLE_DIR}/gnuplot/wgnuplot DESTINATION ${example_dir}/gnuplot)
  install(FILES ${ARRASTO_WEB_PAGE} DESTINATION share/arrasto OPTIONAL)

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "the arrasto authors")
  set(CPACK_DEBIAN_PACKAGE_SECTION science)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnuplot-nox | gnuplot")
  string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
         "O arrasto le um arquivo de caso em texto simples que descreve um\n"
         "foguete pequeno e o ar, percorre o numero de Mach e grava a curva\n"
         "de arrasto, uma tabela de velocidades para programas de trajetoria,\n"
         "um relatorio e um script do gnuplot que desenha a curva.")
endif()

include(CPack)
