# game --headless --seed 7 --cpu-game 3:17 --innings 2 with shots on: each banner and plate the HUD
# brings up is printed, every plate scene's start follows its plate's line, and three scene shots
# (each taken half a second into its scene) are the golden pictures: the start-of-game banner, the
# line score between the halves of the first inning, and the lead-off batter's plate when he comes
# up again with his line of the game. Only the frames shot are drawn, so the run takes seconds.
# HUDPLATES_UPDATE_GOLDEN=1 in the environment rewrites the goldens.
file(REMOVE_RECURSE ${WORK}/hud-plate-shots)
execute_process(COMMAND ${GAME} --headless --seed 7 --cpu-game 3:17 --innings 2 --shots 1000000
                        --card ${WORK}/hud-plate-shots-card --out ${WORK}/hud-plate-shots
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the computer game failed (${rc}):\n${out}")
endif()
if(NOT out MATCHES "cpu-game: checks: passed;")
  message(FATAL_ERROR "the game's checks did not pass:\n${out}")
endif()
# The plates of the scenes: the clubs at the start, the score between halves, each batter.
foreach(want
    "hud plate start of game: Brinewater Marsh Herons at Quillstone Hornbills\ncpu-game:   scene 4 "
    "hud plate line score: bottom 1, Brinewater Marsh Herons [0-9]+, Quillstone Hornbills 0\ncpu-game:   scene 1[0-6] "
    "hud plate line score: top 2, "
    "hud plate batter: [A-Z][a-z]+ [A-Z][a-z]+\ncpu-game:   scene [0-9]+ Batter_Intro_")
  if(NOT out MATCHES "${want}")
    message(FATAL_ERROR "no line matching \"${want}\":\n${out}")
  endif()
endforeach()
# Every batter-introduction scene comes with its plate.
string(REGEX MATCHALL "scene [0-9]+ Batter_Intro_[A-Za-z_0-9]+ started" intros "${out}")
string(REGEX MATCHALL "hud plate batter: " plates "${out}")
list(LENGTH intros nintros)
list(LENGTH plates nplates)
if(nintros LESS 10 OR NOT nintros EQUAL nplates)
  message(FATAL_ERROR "${nintros} batter scenes, ${nplates} batter plates:\n${out}")
endif()
# The calls of the pitches: a ball and a strike at least, and only the banners' own texts.
string(REGEX MATCHALL "hud banner [^\n]*" banners "${out}")
foreach(line IN LISTS banners)
  if(NOT line MATCHES "^hud banner (BALL|STRIKE|FOUL|WALK|HIT BY PITCH|OUT|STRIKEOUT|HOME RUN!|GRAND SLAM!|GROUND-RULE DOUBLE|INFIELD FLY RULE)( \\(([0-9]+ feet|Swung[A-Za-z ]*)\\))?$")
    message(FATAL_ERROR "an unknown banner: ${line}\n${out}")
  endif()
endforeach()
if(NOT banners MATCHES "hud banner BALL" OR NOT banners MATCHES "hud banner STRIKE")
  message(FATAL_ERROR "no ball or strike called:\n${out}")
endif()
file(GLOB inning_shots ${WORK}/hud-plate-shots/scene_*_01[0-6].png)
list(SORT inning_shots)
list(LENGTH inning_shots ninning)
if(ninning EQUAL 0)
  message(FATAL_ERROR "no start-of-inning scene was shot")
endif()
list(GET inning_shots 0 inning_shot)
# The eleventh scene: the lead-off batter's second plate appearance.
file(GLOB batter_shot ${WORK}/hud-plate-shots/scene_011_*.png)
if(NOT batter_shot)
  message(FATAL_ERROR "no eleventh scene was shot")
endif()
foreach(shot "${WORK}/hud-plate-shots/scene_001_004.png;hud_plate_start_of_game"
             "${inning_shot};hud_plate_line_score"
             "${batter_shot};hud_plate_batter")
  list(GET shot 0 got)
  list(GET shot 1 name)
  set(want ${GOLDEN}/${name}.png)
  if("$ENV{HUDPLATES_UPDATE_GOLDEN}" STREQUAL "1")
    file(COPY_FILE ${got} ${want})
  endif()
  execute_process(COMMAND ${PNG_SAME} ${got} ${want} OUTPUT_VARIABLE why ERROR_VARIABLE why
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${name} shot is not the golden one: ${why}")
  endif()
endforeach()
