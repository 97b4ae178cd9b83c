# Runs the game on a bad input script: it must exit with code 2 and name the line at fault.
execute_process(COMMAND ${GAME} --headless --frames 30 --input ${SCRIPT}
  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "exit code ${rc}, expected 2")
endif()
if(NOT err MATCHES "bad-input.txt:2: unknown button 'CROS'")
  message(FATAL_ERROR "unexpected message: ${err}")
endif()
