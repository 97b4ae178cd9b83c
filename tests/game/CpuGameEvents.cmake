# game --headless --seed 7 --cpu-game 3:17 --innings 3 --events FILE: boxscore reads the script
# and prints the runs of each inning and the hits the game's line score printed; --halves 1 stops after the
# top of the first with the home half not played.
execute_process(COMMAND ${GAME} --headless --seed 7 --cpu-game 3:17 --innings 3
                        --events ${WORK}/cpu-game.events --card ${WORK}/cpu-game-events-card
                        --out ${WORK}/cpu-game-events-out
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the computer game failed (${rc}):\n${out}")
endif()
execute_process(COMMAND ${BOXSCORE} ${WORK}/cpu-game.events OUTPUT_VARIABLE box RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "boxscore refused the events (${rc}):\n${box}")
endif()
# The game's two line-score rows: innings after a name padded to 30 columns.
if(NOT out MATCHES "cpu-game: line score[^\n]*\ncpu-game: ([^\n]*)\ncpu-game: ([^\n]*)\n")
  message(FATAL_ERROR "no line score in:\n${out}")
endif()
set(game_rows "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
if(NOT box MATCHES "\nVisitors +([0-9x ]+)\nHome +([0-9x ]+)\n")
  message(FATAL_ERROR "no line score in the box score:\n${box}")
endif()
set(box_rows "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
foreach(i 0 1)
  list(GET game_rows ${i} row)
  string(SUBSTRING "${row}" 30 -1 row)
  string(REGEX MATCHALL "[0-9x]+" game_cells "${row}")
  # The innings, then the runs and the hits: the game's row ends R H BB K, the box score's
  # (which shows every scheduled inning) R H E.
  list(SUBLIST game_cells 0 3 game_runs)
  list(GET game_cells -4 game_total)
  list(GET game_cells -3 game_hits)
  list(APPEND game_runs ${game_total} ${game_hits})
  list(GET box_rows ${i} row)
  string(REGEX MATCHALL "[0-9x]+" box_cells "${row}")
  list(SUBLIST box_cells 0 3 box_runs)
  list(GET box_cells -3 box_total)
  list(GET box_cells -2 box_hits)
  list(APPEND box_runs ${box_total} ${box_hits})
  if(NOT game_runs STREQUAL box_runs)
    message(FATAL_ERROR "side ${i}: the game's innings ${game_runs}, the box score's ${box_runs}\n${out}\n${box}")
  endif()
endforeach()
# The scorer's judgement of each infield catch goes into the script for the box score to replay.
file(STRINGS ${WORK}/cpu-game.events misplays REGEX "^misplay [0-9]+$")
if(NOT misplays)
  message(FATAL_ERROR "no misplay judgements in the events")
endif()
if(NOT out MATCHES "cpu-game:   pitch 1: [a-z ]+ [0-9]+ mph, cell [0-9-]+: [a-z ]+, count [0-9]-[0-9]\n")
  message(FATAL_ERROR "no pitch lines in:\n${out}")
endif()

# One half inning to its three outs, every one a fielder's catch (checks passed): seed 56 gives
# a grounder the first baseman takes to the bag, a walk, a pop-up to the catcher and a fly to
# centre; seed 46 a fly to right, a grounder the pitcher throws to first, a double and a fly to
# right; seed 64 a single, a double play second to short to first, a home run, a single and a
# pop-up to second.
foreach(case "56;in play: 3;.*in play: F2;.*in play: F8; [^\n]*; 3 out"
        "46;in play: F9;.*in play: 1-3;.*in play: 2B;.*in play: F9; [^\n]*; 3 out"
        "64;in play: 1B;.*in play: 4-6-3 DP;.*in play: HR;.*in play: 1B;.*in play: F4; [^\n]*; 3 out")
  list(GET case 0 seed)
  list(GET case 1 plays)
  execute_process(COMMAND ${GAME} --headless --seed ${seed} --cpu-game 3:17 --halves 1
                          --card ${WORK}/cpu-game-events-card --out ${WORK}/cpu-game-events-out
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the computer game of one half inning failed (${rc}):\n${out}")
  endif()
  if(NOT out MATCHES "cpu-game: top 1: [^\n]*\ncpu-game: stopped after 1 half innings\ncpu-game: line score +1 [^\n]*\ncpu-game: [^\n]+ +[0-9]+ [^\n]*\ncpu-game: [^\n]+ +x +0 +0 +0 +0\n")
    message(FATAL_ERROR "one half inning was not played and stopped:\n${out}")
  endif()
  if(NOT out MATCHES "${plays}" OR NOT out MATCHES "cpu-game: checks: passed;" OR
     NOT out MATCHES "([0-9]+) strike-outs, [^\n]*; outs ([0-9]+) fly, ([0-9]+) ground, ([0-9]+) other")
    message(FATAL_ERROR "seed ${seed}: the half inning is not the one expected (${plays}):\n${out}")
  endif()
  math(EXPR outs "${CMAKE_MATCH_1} + ${CMAKE_MATCH_2} + ${CMAKE_MATCH_3} + ${CMAKE_MATCH_4}")
  if(NOT outs EQUAL 3)
    message(FATAL_ERROR "seed ${seed}: the half inning ended on ${outs} outs:\n${out}")
  endif()
endforeach()
