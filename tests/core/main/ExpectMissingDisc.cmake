# Runs the game on a disc image that does not exist: it must stop at once with a non-zero exit
# code and exactly one line on the error output, naming the image.
execute_process(COMMAND ${GAME} --disc /nonexistent.iso --headless --frames 10 --card ${CARD}
  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(rc EQUAL 0)
  message(FATAL_ERROR "exit code 0 on a missing disc image")
endif()
string(STRIP "${err}" err)
string(REGEX MATCHALL "\n" newlines "${err}")
list(LENGTH newlines n)
if(NOT n EQUAL 0 OR NOT err MATCHES "/nonexistent\\.iso")
  message(FATAL_ERROR "expected one line naming the image, got: ${err}")
endif()
if(out MATCHES "AppDir: enter")
  message(FATAL_ERROR "the run went on without a disc: ${out}")
endif()
