# Runs the rules driver on a script and compares its printout with the expected file.
execute_process(COMMAND ${RULES} ${SCRIPT} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "rules failed (${rc}): ${err}")
endif()
file(READ ${EXPECTED} expected)
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "rules printed:\n${out}\nexpected:\n${expected}")
endif()
