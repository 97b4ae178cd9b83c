# season --seed 1 --length 1 --fictional --regular twice: both runs print the same bytes, every
# player is generated anew, and all 30 clubs pass their roster, lineup and rotation checks.
foreach(run 1 2)
  execute_process(COMMAND ${EXE} --seed 1 --length 1 --fictional --regular
                  OUTPUT_VARIABLE out${run} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "season --fictional failed (${rc}):\n${out${run}}")
  endif()
endforeach()
if(NOT out1 STREQUAL out2)
  message(FATAL_ERROR "a second run of the same seed printed other bytes")
endif()
string(REGEX MATCH "fictional league: ([0-9]+) players, ([0-9]+) generated" league "${out1}")
if(league STREQUAL "" OR NOT CMAKE_MATCH_1 EQUAL CMAKE_MATCH_2)
  message(FATAL_ERROR "not every player was generated:\n${out1}")
endif()
string(REGEX MATCHALL "rosters: [^\n]+ 12 pitchers 13 hitters +[0-9]+ starters +[0-9]+ minors: valid"
       clubs "${out1}")
list(LENGTH clubs n)
if(NOT n EQUAL 30)
  message(FATAL_ERROR "${n} clubs of the fictional league passed their checks:\n${out1}")
endif()
