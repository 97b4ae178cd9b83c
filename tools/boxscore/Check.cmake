# Runs the box-score printer on a script and compares its output with the expected text.
execute_process(COMMAND ${EXE} ${IN} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "boxscore failed (${rc})")
endif()
file(READ ${EXPECTED} expected)
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "box score differs:\n${out}")
endif()
