# Fails when a file of a folder includes a header of a folder it may not use.
#
#   cmake -DSOURCE_DIR=<top> -DFOLDER=<folder> -DALLOWED=<a,b,...> -DSTAMP=<file>
#         -P cmake/CheckIncludes.cmake
#
# FOLDER is searched with its subfolders (.cc, .h and .inc files, tests
# included). ALLOWED holds folders ("services/") and single headers
# ("platform/platform.h") besides FOLDER itself. Only includes of the
# program's own top-level folders are looked at, so the system's and the
# libraries' headers pass. STAMP is written when every include is allowed.

cmake_minimum_required(VERSION 3.25)

# The folders an include of the program's own code starts with.
set(project_folders bench case driver elementary fuzz models openrocket platform python
    services sweep tests web)

string(REPLACE "," ";" allowed "${ALLOWED}")
list(PREPEND allowed "${FOLDER}/")

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}"
     "${SOURCE_DIR}/${FOLDER}/*.cc" "${SOURCE_DIR}/${FOLDER}/*.h" "${SOURCE_DIR}/${FOLDER}/*.inc")
list(SORT files)

function(is_allowed header result)
  foreach(entry IN LISTS allowed)
    string(LENGTH "${entry}" length)
    string(SUBSTRING "${header}" 0 ${length} start)
    if((entry MATCHES "/$" AND start STREQUAL entry) OR header STREQUAL entry)
      set(${result} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${result} FALSE PARENT_SCOPE)
endfunction()

set(refusals "")
foreach(file IN LISTS files)
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "\"([^\"]+)\"")
      continue()
    endif()
    set(header "${CMAKE_MATCH_1}")
    string(REGEX MATCH "^[^/]+" top "${header}")
    if(header MATCHES "(^|/)\\.\\.(/|$)")
      string(APPEND refusals "  ${file}: \"${header}\": name a header from the top of the tree\n")
    elseif(top IN_LIST project_folders AND header MATCHES "/")
      is_allowed("${header}" ok)
      if(NOT ok)
        string(REGEX MATCH "^(models/[^/]+|[^/]+)" used "${header}")
        string(APPEND refusals
               "  ${file}: \"${header}\": ${FOLDER}/ may not include ${used}/\n")
      endif()
    endif()
  endforeach()
endforeach()

if(refusals)
  string(REPLACE ";" ", " shown "${allowed}")
  message(FATAL_ERROR "Include outside the walls of ${FOLDER}/:\n${refusals}"
                      "${FOLDER}/ may include only: ${shown}")
endif()
file(WRITE "${STAMP}" "")
