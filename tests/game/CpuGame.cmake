# game --headless --seed 7 --cpu-game 3:17 --innings 3, twice: both runs end at the title with
# exit code 0, print the same "cpu-game: " lines, and those lines are the golden file's
# (CPUGAME_UPDATE_GOLDEN=1 in the environment rewrites it).
foreach(run 1 2)
  execute_process(COMMAND ${GAME} --headless --seed 7 --cpu-game 3:17 --innings 3
                          --card ${WORK}/cpu-game-card-${run} --out ${WORK}/cpu-game-out-${run}
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the computer game failed (${rc}):\n${out}")
  endif()
  # The lines' own semicolons would read as list separators: kept aside while listing.
  string(REPLACE ";" "<semicolon>" out "${out}")
  string(REGEX MATCHALL "(^|\n)cpu-game: [^\n]*" lines "${out}")
  string(REPLACE "\n" "" lines "${lines}")
  string(REPLACE ";" "\n" lines "${lines}")
  string(REPLACE "<semicolon>" ";" lines${run} "${lines}")
endforeach()
if(NOT lines1 STREQUAL lines2)
  message(FATAL_ERROR "a second run of the same seed printed other lines:\n${lines1}\n----\n${lines2}")
endif()
if(NOT lines1 MATCHES "cpu-game: stopped after 3 innings\n.*cpu-game: back at the title")
  message(FATAL_ERROR "the run did not stop after 3 innings and go back to the title:\n${lines1}")
endif()
if("$ENV{CPUGAME_UPDATE_GOLDEN}" STREQUAL "1")
  file(WRITE ${GOLDEN} "${lines1}\n")
endif()
file(READ ${GOLDEN} golden)
if(NOT "${lines1}\n" STREQUAL "${golden}")
  message(FATAL_ERROR "the lines differ from ${GOLDEN}:\n${lines1}\n---- golden:\n${golden}")
endif()
