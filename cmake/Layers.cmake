# The program's folders are layers: one static library per folder, linked to
# the layers below it, so that the link graph is the layer graph. A folder
# includes only its own headers and those of the layers it uses; a wrong
# include fails the build before the layer compiles, with the file and the
# rule it broke (cmake/CheckIncludes.cmake). The tests beside the code are
# held to the same walls and linked to their own layer only.
#
# Needs ARRASTO_PLATFORM_DIR (posix, win32 or web), ARRASTO_DESIGN_LIBRARIES
# and, outside the web build, the Threads package.

# Bottom to top. USES: the layers a layer's files may include and link, or a
# single header of one ("platform/platform.h": that header only).
set(ARRASTO_LAYERS platform services elementary classico moderno case openrocket sweep driver)

set(ARRASTO_LAYER_platform_FOLDER platform)
set(ARRASTO_LAYER_platform_USES)

set(ARRASTO_LAYER_services_FOLDER services)
set(ARRASTO_LAYER_services_USES platform)

set(ARRASTO_LAYER_elementary_FOLDER elementary)
set(ARRASTO_LAYER_elementary_USES)
# A program of its own, built by elementary_accuracy.py.
set(ARRASTO_LAYER_elementary_NOT_IN_LIBRARY elementary_sample.cc)

set(ARRASTO_LAYER_classico_FOLDER models/classico)
set(ARRASTO_LAYER_classico_USES elementary services)

set(ARRASTO_LAYER_moderno_FOLDER models/moderno)
set(ARRASTO_LAYER_moderno_USES elementary)

set(ARRASTO_LAYER_case_FOLDER case)
set(ARRASTO_LAYER_case_USES services platform/platform.h)

set(ARRASTO_LAYER_openrocket_FOLDER openrocket)
set(ARRASTO_LAYER_openrocket_USES case services)

set(ARRASTO_LAYER_sweep_FOLDER sweep)
set(ARRASTO_LAYER_sweep_USES case classico moderno elementary services platform)

set(ARRASTO_LAYER_driver_FOLDER driver)
set(ARRASTO_LAYER_driver_USES sweep openrocket case classico moderno elementary services platform)
# The process entry: the executable's, not the library's.
set(ARRASTO_LAYER_driver_NOT_IN_LIBRARY main.cc)

# What each layer needs from outside the program.
if(WIN32)
  set(ARRASTO_LAYER_platform_LIBRARIES dbghelp shell32 bcrypt)
elseif(NOT EMSCRIPTEN)
  set(ARRASTO_LAYER_platform_LIBRARIES Threads::Threads ${CMAKE_DL_LIBS})
endif()
set(ARRASTO_LAYER_openrocket_LIBRARIES ${ARRASTO_DESIGN_LIBRARIES})
set(ARRASTO_LAYER_driver_DEFINITIONS ARRASTO_VERSION="${PROJECT_VERSION}")

# The layer a USES entry names: the layer itself, or the one holding the header.
function(arrasto_layer_of entry result)
  foreach(layer IN LISTS ARRASTO_LAYERS)
    if(entry STREQUAL layer OR entry MATCHES "^${ARRASTO_LAYER_${layer}_FOLDER}/")
      set(${result} ${layer} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "No layer holds ${entry}")
endfunction()

# The wall of each layer: a target that scans the folder's includes, rerun
# when a file of the folder changes; every copy of the layer's library and
# its tests wait for it.
function(arrasto_add_layer_walls)
  foreach(layer IN LISTS ARRASTO_LAYERS)
    set(folder ${ARRASTO_LAYER_${layer}_FOLDER})
    set(allowed)
    foreach(entry IN LISTS ARRASTO_LAYER_${layer}_USES)
      if(entry MATCHES "/")
        list(APPEND allowed ${entry})
      else()
        list(APPEND allowed ${ARRASTO_LAYER_${entry}_FOLDER}/)
      endif()
    endforeach()
    list(JOIN allowed "," allowed)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/${folder}/*.cc ${PROJECT_SOURCE_DIR}/${folder}/*.h
         ${PROJECT_SOURCE_DIR}/${folder}/*.inc)
    set(stamp ${CMAKE_BINARY_DIR}/walls/${layer}.checked)
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DFOLDER=${folder}
              -DALLOWED=${allowed} -DSTAMP=${stamp}
              -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
      DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
      COMMENT "Checking the includes of ${folder}/"
      VERBATIM)
    add_custom_target(arrasto_walls_${layer} DEPENDS ${stamp})
  endforeach()
endfunction()
arrasto_add_layer_walls()

# arrasto_add_layer_libraries([SUFFIX <suffix>] [POSITION_INDEPENDENT]
#                             [COMPILE_OPTIONS <option>...])
# One static library per layer, arrasto_<layer><suffix>, each linked to the
# layers it uses, and arrasto_core<suffix>: the whole program but its entry.
# The program's libraries have no suffix (the Python module links them,
# position-independent); the fuzz targets build copies of their own with
# theirs. Position-independent code keeps calls within a library direct
# (-fno-semantic-interposition): the program's code stays as a
# position-independent executable's, the default of Debian's compilers.
function(arrasto_add_layer_libraries)
  cmake_parse_arguments(PARSE_ARGV 0 arg "POSITION_INDEPENDENT" "SUFFIX" "COMPILE_OPTIONS")
  foreach(layer IN LISTS ARRASTO_LAYERS)
    set(folder ${PROJECT_SOURCE_DIR}/${ARRASTO_LAYER_${layer}_FOLDER})
    set(globs ${folder}/*.cc)
    if(layer STREQUAL "platform")
      list(APPEND globs ${folder}/${ARRASTO_PLATFORM_DIR}/*.cc)
    endif()
    file(GLOB sources CONFIGURE_DEPENDS ${globs})
    list(FILTER sources EXCLUDE REGEX "_test\\.cc$")
    foreach(excluded IN LISTS ARRASTO_LAYER_${layer}_NOT_IN_LIBRARY)
      list(REMOVE_ITEM sources ${folder}/${excluded})
    endforeach()

    set(target arrasto_${layer}${arg_SUFFIX})
    add_library(${target} STATIC ${sources})
    add_dependencies(${target} arrasto_walls_${layer})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    foreach(entry IN LISTS ARRASTO_LAYER_${layer}_USES)
      arrasto_layer_of(${entry} used)
      target_link_libraries(${target} PUBLIC arrasto_${used}${arg_SUFFIX})
    endforeach()
    target_link_libraries(${target} PUBLIC ${ARRASTO_LAYER_${layer}_LIBRARIES})
    target_compile_definitions(${target} PUBLIC ${ARRASTO_LAYER_${layer}_DEFINITIONS})
    target_compile_options(${target} PRIVATE ${arg_COMPILE_OPTIONS})
    if(arg_POSITION_INDEPENDENT)
      set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
      target_compile_options(${target} PRIVATE -fno-semantic-interposition)
    endif()
  endforeach()

  add_library(arrasto_core${arg_SUFFIX} INTERFACE)
  target_link_libraries(arrasto_core${arg_SUFFIX} INTERFACE arrasto_driver${arg_SUFFIX})
endfunction()
