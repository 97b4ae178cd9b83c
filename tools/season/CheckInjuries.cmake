# season --seed 1 --injuries --regular: the 162-game season with injuries on is played to its end;
# before every game every club has valid lineups and rotation, 25 active players and at least 10
# healthy position players; about 4 to 8 players a club are hurt and players come back from the
# disabled list.
execute_process(COMMAND ${EXE} --seed 1 --injuries --regular
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "season failed (${rc}):\n${out}")
endif()
if(NOT out MATCHES "injuries: ([0-9]+) injuries, ([0-9]+) placed on the list, ([0-9]+) back from it, [0-9]+ players hurt now; ([0-9]+) club checks before games, 0 problems")
  message(FATAL_ERROR "no injury line, or problems before games:\n${out}")
endif()
set(injuries ${CMAKE_MATCH_1})
set(placed ${CMAKE_MATCH_2})
set(back ${CMAKE_MATCH_3})
set(checks ${CMAKE_MATCH_4})
if(injuries LESS 120 OR injuries GREATER 240)
  message(FATAL_ERROR "${injuries} injuries in the league, not 4 to 8 a club")
endif()
if(placed LESS 1 OR back LESS 1)
  message(FATAL_ERROR "${placed} placed on the list, ${back} back from it")
endif()
if(checks LESS 70000)
  message(FATAL_ERROR "only ${checks} club checks")
endif()
