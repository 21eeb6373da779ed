# Tracebacks of failing opens and the console control events (traceback.sh),
# in both builds.

function(arrasto_traceback_e2e name)
  add_test(NAME e2e.traceback.${name}
           COMMAND ${BASH_PROGRAM} ${CMAKE_CURRENT_SOURCE_DIR}/traceback.sh ${ARGN})
  set_tests_properties(e2e.traceback.${name} PROPERTIES
    ENVIRONMENT "ARRASTO=$<TARGET_FILE:arrasto>;ARRASTO_RUNNER=${ARRASTO_BOTH_BUILDS_RUNNER};E2E_DATA=${CMAKE_CURRENT_SOURCE_DIR};E2E_SCRATCH=${CMAKE_CURRENT_BINARY_DIR}/scratch"
    TIMEOUT 120)
endfunction()

arrasto_traceback_e2e(open-in-main open-in-main)
arrasto_traceback_e2e(open-in-graficos open-in-graficos)
arrasto_traceback_e2e(read-in-read-case read-in-read-case)

# Signals stand for the console events on POSIX systems only.
if(NOT CMAKE_CROSSCOMPILING)
  #                     test name            signal  event name     status
  # An interrupted run ends as shells report a signal: 128 + its number.
  arrasto_traceback_e2e(event.control-c      event INT  control-C      130)
  arrasto_traceback_e2e(event.control-break  event QUIT control-BREAK  131)
  arrasto_traceback_e2e(event.window-close   event HUP  window-CLOSE   129)
  # The same signal ends the editor as well, as a terminal's Ctrl+C does.
  arrasto_traceback_e2e(event.control-c.group     event INT  control-C      130 group)
  arrasto_traceback_e2e(event.control-break.group event QUIT control-BREAK  131 group)
endif()
