# Fault injection end to end (faults.sh): a full disk, result files that can
# only be read, missing directories, directories in place of files, marks,
# huge lines, overlong values, case files cut short, refused names and names
# never handed to the command interpreter. Every check also proves that no
# result of an earlier run changed unless the run really rewrote it.
#
# Native builds only: the checks lean on /dev/full, mount namespaces and the
# file system's flags. Status 77 marks a check that cannot be set up here.
if(CMAKE_CROSSCOMPILING)
  return()
endif()

function(arrasto_fault name)
  add_test(NAME e2e.faults.${name}
           COMMAND ${BASH_PROGRAM} ${CMAKE_CURRENT_SOURCE_DIR}/faults.sh ${ARGN})
  set_tests_properties(e2e.faults.${name} PROPERTIES
    ENVIRONMENT "ARRASTO=$<TARGET_FILE:arrasto>;ARRASTO_RUNNER=${ARRASTO_E2E_RUNNER};E2E_DATA=${CMAKE_CURRENT_SOURCE_DIR};E2E_SCRATCH=${ARRASTO_E2E_SCRATCH}"
    SKIP_RETURN_CODE 77
    TIMEOUT 300)
endfunction()

foreach(file curve trajectory script report)
  arrasto_fault(disk-full.${file} disk-full ${file})
endforeach()
foreach(file curve report)
  arrasto_fault(read-only.${file} read-only ${file})
endforeach()
arrasto_fault(missing-dirs missing-dirs)
foreach(file dados case curve report)
  arrasto_fault(directory.${file} directory ${file})
endforeach()
foreach(where case dados number)
  arrasto_fault(bom.${where} bom ${where})
endforeach()
foreach(kind comment blank value no-line-end)
  arrasto_fault(huge-line.${kind} huge-line ${kind})
endforeach()
arrasto_fault(long-value long-value)
arrasto_fault(cut cut)
arrasto_fault(extras extras)
arrasto_fault(refused-names refused-names)
arrasto_fault(launch-texts launch-texts)
arrasto_fault(same-file same-file)
