# franchise --seed 1 --length 0 --free-agency twice: both runs print the same bytes, the players'
# free agency has ten rounds and signs somebody, every signing has a salary and years of at least
# 1, and no club holds a coaching post twice.
foreach(run 1 2)
  execute_process(COMMAND ${EXE} --seed 1 --length 0 --free-agency OUTPUT_VARIABLE out${run}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "franchise --free-agency failed (${rc}):\n${out${run}}")
  endif()
endforeach()
if(NOT out1 STREQUAL out2)
  message(FATAL_ERROR "a second run of the same seed printed other bytes")
endif()
if(NOT out1 MATCHES "\nround 10: [0-9]+ signings\n")
  message(FATAL_ERROR "not ten rounds:\n${out1}")
endif()
if(out1 MATCHES "\n0 players signed" OR NOT out1 MATCHES " still free, 0 with a salary or years below 1\n")
  message(FATAL_ERROR "no signings, or a signing below a salary or year of 1:\n${out1}")
endif()
if(NOT out1 MATCHES "coach free agency: 5 rounds" OR NOT out1 MATCHES "\n0 coaches with a salary or years below 1, 0 posts held twice\n")
  message(FATAL_ERROR "the coaches' free agency went wrong:\n${out1}")
endif()
