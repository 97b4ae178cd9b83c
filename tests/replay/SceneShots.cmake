# game --headless --seed 7 --cpu-game 3:17 --innings 1 with shots on: every scene started ends,
# and two scene shots (each taken half a second into its scene) are the golden pictures: the
# first scene, the start of the game (the pitcher walking out to the mound, under the HUD's start
# banner), and the first start of an inning (behind the mound, the pitcher and the catcher, under
# the line score). Only the frames shot are drawn, so the run takes seconds. SCENES_UPDATE_GOLDEN=1 in the environment rewrites the goldens.
file(REMOVE_RECURSE ${WORK}/scene-shots)
execute_process(COMMAND ${GAME} --headless --seed 7 --cpu-game 3:17 --innings 1 --shots 1000000
                        --card ${WORK}/scene-shots-card --out ${WORK}/scene-shots
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the computer game failed (${rc}):\n${out}")
endif()
if(NOT out MATCHES "cpu-game: checks: passed;")
  message(FATAL_ERROR "the game's checks did not pass:\n${out}")
endif()
# Each start is followed by its end (other lines may come between); nothing else ends a scene.
string(REGEX MATCHALL "cpu-game:   scene [0-9-]+ [^\n]*" scenes "${out}")
list(LENGTH scenes nlines)
if(nlines LESS 8)
  message(FATAL_ERROR "too few scene lines (${nlines}):\n${out}")
endif()
set(open "")
foreach(line IN LISTS scenes)
  if(line MATCHES "scene ([0-9]+) [A-Za-z_0-9]+ started$" AND open STREQUAL "")
    set(open ${CMAKE_MATCH_1})
  elseif(line MATCHES "scene ([0-9]+) ended$" AND CMAKE_MATCH_1 STREQUAL open)
    set(open "")
  else()
    message(FATAL_ERROR "a scene line out of turn: ${line}\n${out}")
  endif()
endforeach()
# The run stops at the inning's end, which may come as the next inning's scene starts.
if(NOT open STREQUAL "" AND NOT out MATCHES "scene ${open} [A-Za-z_0-9]+ started\n([^\n]*\n)?cpu-game: [^\n]*\ncpu-game: stopped after")
  message(FATAL_ERROR "scene ${open} never ended:\n${out}")
endif()
file(GLOB inning_shots ${WORK}/scene-shots/scene_*_010.png)
list(SORT inning_shots)
list(LENGTH inning_shots ninning)
if(ninning EQUAL 0)
  message(FATAL_ERROR "no start-of-inning scene was shot")
endif()
list(GET inning_shots 0 inning_shot)
foreach(shot "${WORK}/scene-shots/scene_001_004.png;start_of_game"
             "${inning_shot};start_of_inning")
  list(GET shot 0 got)
  list(GET shot 1 name)
  set(want ${GOLDEN}/${name}.png)
  if("$ENV{SCENES_UPDATE_GOLDEN}" STREQUAL "1")
    file(COPY_FILE ${got} ${want})
  endif()
  execute_process(COMMAND ${PNG_SAME} ${got} ${want} OUTPUT_VARIABLE why ERROR_VARIABLE why
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${name} shot is not the golden one: ${why}")
  endif()
endforeach()
