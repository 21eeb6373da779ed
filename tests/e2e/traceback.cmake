# Tracebacks of failing opens and the console control events (traceback.sh),
# with the environment of the other end-to-end tests.
# The runner (the emulator of a cross build) is a list: one word per item
# for the script, which splits it on blanks again.
string(JOIN " " ARRASTO_TRACEBACK_RUNNER ${ARRASTO_E2E_RUNNER})

function(arrasto_traceback_e2e name)
  add_test(NAME e2e.traceback.${name}
           COMMAND ${BASH_PROGRAM} ${CMAKE_CURRENT_SOURCE_DIR}/traceback.sh ${ARGN})
  set_tests_properties(e2e.traceback.${name} PROPERTIES
    ENVIRONMENT "ARRASTO=$<TARGET_FILE:arrasto>;ARRASTO_RUNNER=${ARRASTO_TRACEBACK_RUNNER};E2E_DATA=${CMAKE_CURRENT_SOURCE_DIR};E2E_SCRATCH=${ARRASTO_E2E_SCRATCH}"
    TIMEOUT 120)
endfunction()

arrasto_traceback_e2e(open-in-main open-in-main)
arrasto_traceback_e2e(open-in-graficos open-in-graficos)

# Signals stand for the console events on POSIX systems only.
if(NOT CMAKE_CROSSCOMPILING)
  #                     test name            signal  event name     status
  arrasto_traceback_e2e(event.control-c      event INT  control-C      0)
  arrasto_traceback_e2e(event.control-break  event QUIT control-BREAK  1)
  arrasto_traceback_e2e(event.window-close   event HUP  window-CLOSE   2)
endif()
