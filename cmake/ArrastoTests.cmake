# Unit tests: one GoogleTest executable per layer (cmake/Layers.cmake),
# <layer>_tests, built from the *_test.cc files that sit beside the code they
# test and linked to that layer's library only: a test uses nothing above the
# code it tests.
#
# On Linux every GoogleTest case becomes a CTest test. In the Windows cross
# build each executable is one CTest test run under the emulator (wine), since
# every start of wine costs about a second.

if(CMAKE_CROSSCOMPILING)
  # Debian ships GoogleTest as sources; build them with the cross compiler.
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set(ARRASTO_GTEST_MAIN GTest::gtest_main)
  if(NOT TARGET GTest::gtest_main)
    set(ARRASTO_GTEST_MAIN gtest_main)
  endif()
  set(ARRASTO_GMOCK gmock)
else()
  find_package(GTest REQUIRED)
  set(ARRASTO_GTEST_MAIN GTest::gtest_main)
  set(ARRASTO_GMOCK GTest::gmock)
  include(GoogleTest)
endif()

function(arrasto_add_unit_tests layer)
  set(folder ${PROJECT_SOURCE_DIR}/${ARRASTO_LAYER_${layer}_FOLDER})
  set(globs ${folder}/*_test.cc)
  if(layer STREQUAL "platform")
    list(APPEND globs ${folder}/${ARRASTO_PLATFORM_DIR}/*_test.cc)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  if(NOT sources)
    return()
  endif()
  set(name ${layer}_tests)
  add_executable(${name} ${sources})
  add_dependencies(${name} arrasto_walls_${layer})
  target_link_libraries(${name} PRIVATE arrasto_${layer} ${ARRASTO_GMOCK} ${ARRASTO_GTEST_MAIN})
  if(CMAKE_CROSSCOMPILING)
    target_link_options(${name} PRIVATE -static -static-libgcc -static-libstdc++)
    add_test(NAME ${name} COMMAND ${name})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
