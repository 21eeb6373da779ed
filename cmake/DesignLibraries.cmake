# The libraries that read design files (.ork): zlib for gzip and deflate,
# minizip for the zip archive, pugixml for the XML. ARRASTO_DESIGN_LIBRARIES
# names what the core library links.
#
# Linux: Debian's packages (zlib1g-dev, libminizip-dev, libpugixml-dev).
# Windows (mingw): zlib from libz-mingw-w64-dev, linked statically; pugixml
# and minizip have no mingw package, so their Debian source packages, which
# scripts/install-deps.sh unpacks into ARRASTO_DEPS_DIR, are compiled here.
if(CMAKE_CROSSCOMPILING AND WIN32)
  set(ZLIB_USE_STATIC_LIBS ON)
  find_package(ZLIB REQUIRED)
  set(ARRASTO_DEPS_DIR "${PROJECT_SOURCE_DIR}/build/deps" CACHE PATH
      "Where scripts/install-deps.sh unpacks the library sources of the Windows build")
  set(pugixml_dir "${ARRASTO_DEPS_DIR}/pugixml")
  set(minizip_dir "${ARRASTO_DEPS_DIR}/minizip")
  if(NOT EXISTS "${pugixml_dir}/src/pugixml.cpp" OR NOT EXISTS "${minizip_dir}/unzip.c")
    message(FATAL_ERROR "The sources of pugixml and minizip are missing from "
                        "${ARRASTO_DEPS_DIR}: run scripts/install-deps.sh all")
  endif()
  enable_language(C)

  add_library(arrasto_pugixml STATIC "${pugixml_dir}/src/pugixml.cpp")
  target_include_directories(arrasto_pugixml SYSTEM PUBLIC "${pugixml_dir}/src")
  target_compile_options(arrasto_pugixml PRIVATE -w)

  add_library(arrasto_minizip STATIC "${minizip_dir}/unzip.c" "${minizip_dir}/ioapi.c")
  target_include_directories(arrasto_minizip SYSTEM PUBLIC "${minizip_dir}")
  target_compile_options(arrasto_minizip PRIVATE -w)
  target_link_libraries(arrasto_minizip PUBLIC ZLIB::ZLIB)

  set(ARRASTO_DESIGN_LIBRARIES arrasto_pugixml arrasto_minizip ZLIB::ZLIB)
else()
  find_package(ZLIB REQUIRED)
  find_package(pugixml REQUIRED)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
  set(ARRASTO_DESIGN_LIBRARIES pugixml::pugixml PkgConfig::MINIZIP ZLIB::ZLIB)
endif()
