# The WebAssembly build (emscripten): the program's layers (cmake/Layers.cmake:
# the runs, the sweep and both models, the case, the design importer with
# zlib, minizip and pugixml compiled from Debian's sources, the services) on
# the web page's platform (platform/web: no files, no other programs), and
# the page's binding in web/. It makes arrasto_nucleo.js, the
# core with its WebAssembly inlined; web/build.mjs puts it into arrasto.html.
#
#   emcmake cmake --preset wasm && cmake --build --preset wasm
#
# Its C++ library has no floating-point <charconv>: the digits then come from
# the C library (services/c_library_reals.h), whose conversions are exact here.

# A failed read reaches the binding as a C++ exception.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

include(cmake/DesignLibraries.cmake)
if(NOT ARRASTO_FLOAT_CHARCONV)
  add_compile_definitions(ARRASTO_C_LIBRARY_REALS)
endif()
set(ARRASTO_PLATFORM_DIR web)
include(cmake/Layers.cmake)
arrasto_add_layer_libraries()

add_executable(arrasto_nucleo web/arrasto_web.cc)
target_link_libraries(arrasto_nucleo PRIVATE arrasto_core)
set_target_properties(arrasto_nucleo PROPERTIES SUFFIX ".js")
# One script that holds the WebAssembly (no second file to fetch, which a page
# opened from disk could not do), made into a function the page calls in its
# window and in its worker; memory grows for sweeps of a million steps.
target_link_options(arrasto_nucleo PRIVATE
  --bind
  -sSINGLE_FILE=1
  -sMODULARIZE=1
  -sEXPORT_NAME=criarNucleoArrasto
  -sENVIRONMENT=web,worker
  -sALLOW_MEMORY_GROWTH=1
  -sMAXIMUM_MEMORY=4GB
  -sFILESYSTEM=0)

# The page: web/build.mjs bundles the page's script with uPlot (web/
# node_modules, from `npm ci` in web/) and inlines it all into arrasto.html.
find_program(ARRASTO_NODE NAMES node nodejs REQUIRED)
file(GLOB ARRASTO_WEB_PAGE_SOURCES CONFIGURE_DEPENDS web/src/*)
set(ARRASTO_WEB_PAGE ${CMAKE_BINARY_DIR}/arrasto.html)
add_custom_command(
  OUTPUT ${ARRASTO_WEB_PAGE}
  COMMAND ${ARRASTO_NODE} ${PROJECT_SOURCE_DIR}/web/build.mjs
          --nucleo $<TARGET_FILE:arrasto_nucleo>
          --exemplo ${PROJECT_SOURCE_DIR}/exemplo/Entrada/foguete_mm.txt
          --versao ${PROJECT_VERSION}
          --saida ${ARRASTO_WEB_PAGE}
  DEPENDS arrasto_nucleo ${PROJECT_SOURCE_DIR}/web/build.mjs ${ARRASTO_WEB_PAGE_SOURCES}
          ${PROJECT_SOURCE_DIR}/exemplo/Entrada/foguete_mm.txt
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/web
  VERBATIM)
add_custom_target(arrasto_html ALL DEPENDS ${ARRASTO_WEB_PAGE})
