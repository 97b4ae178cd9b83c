# Runs the game on a fresh card folder: the card layer starts on it and the folder then holds
# the card of port 0.
file(REMOVE_RECURSE ${CARD})
execute_process(COMMAND ${GAME} --headless --frames 10 --card ${CARD}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit code ${rc}: ${err}")
endif()
if(NOT out MATCHES "memory cards: folder ${CARD}, card layer ready")
  message(FATAL_ERROR "the card layer did not report the folder: ${out}")
endif()
if(NOT IS_DIRECTORY ${CARD}/mc0)
  message(FATAL_ERROR "no card folder for port 0 under ${CARD}")
endif()
