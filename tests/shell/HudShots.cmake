# game --headless --seed 7 --cpu-game 3:17 --human away --input data/hud.input --shots 60: pad 0
# bats for the visitors; frame 5510 is a playing screen with the score bug (clubs, runs, inning,
# count and outs), the pitch plate and the hot zone; frame 5580 is the quick-key menu the Z button
# opened, and the advance button goes back to the game. Frame 11270 is the fourth batter's hot
# zone after three pitches (two strikes in red, a ball in green, numbered) with the walked runner
# on the score bug's diamond at first base; frame 14570, in the bottom of the first with pad 0
# fielding, is the alignment panel stepped to "Fielders In" with the seven fielders as dots. The
# shots are compared with golden/ (png_matches); UPDATE=1 rewrites the references.
file(REMOVE_RECURSE "${OUT}" "${OUT}-card")
execute_process(COMMAND "${GAME}" --headless --seed 7 --cpu-game 3:17 --human away
                        --input "${DIR}/data/hud.input" --frames 14640 --shots 10 --out "${OUT}"
                        --card "${OUT}-card"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run failed (${rc}):\n${out}\n${err}")
endif()
if(NOT out MATCHES "screen dmvsym_QuickKey_Menu\n(.*\n)?screen dmvsym_HUD_Menu")
  message(FATAL_ERROR "the quick-key menu did not open and close:\n${out}")
endif()
if(out MATCHES "no blit texture")
  message(FATAL_ERROR "the in-game movie came without its blit texture:\n${out}")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/CompareShots.cmake)
compare_shots("frame_005510;hud_playing" "frame_005580;hud_quickkey"
              "frame_011270;hud_hotzone_racer" "frame_014570;hud_alignment")
