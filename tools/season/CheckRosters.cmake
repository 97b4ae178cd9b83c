# season --seed 1 --length 1 --send-down 4 --regular: every one of the 30 clubs, with 4 random
# major leaguers sent down, is rebalanced to 12 pitchers and 13 position players with valid
# lineups and rotation, and the season is still played to its end.
execute_process(COMMAND ${EXE} --seed 1 --length 1 --send-down 4 --regular
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "season failed (${rc}):\n${out}")
endif()
string(REGEX MATCHALL "rosters: [^\n]+ 12 pitchers 13 hitters +[5-9] starters +[0-9]+ minors: valid"
       clubs "${out}")
list(LENGTH clubs n)
if(NOT n EQUAL 30)
  message(FATAL_ERROR "${n} clubs rebalanced to a valid roster:\n${out}")
endif()
