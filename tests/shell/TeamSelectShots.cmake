# Team select in the game itself: the screens tool puts a user on a fresh card
# (data/title-user.script), then game --headless --input data/teamselect.input passes the title
# and the main menu's exhibition to team select, where pad 0 takes the away side, changes its
# club and uniform and its profile, and the advance button starts the game: the in-game movie's
# loading screen, then the game with pad 0 on the away side. Frame 1050 (team select with the
# seated pad) is compared with golden/ (png_matches); UPDATE=1 rewrites the reference.
file(REMOVE_RECURSE "${OUT}" "${OUT}-card" "${OUT}-screens")
execute_process(COMMAND "${SCREENS}" --disc "${DISC}" --card "${OUT}-card" --out "${OUT}-screens"
                        "${DIR}/data/title-user.script"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "card: [^\n]*Options")
  message(FATAL_ERROR "no user was saved on the card (${rc}):\n${out}\n${err}")
endif()
execute_process(COMMAND "${GAME}" --headless --input "${DIR}/data/teamselect.input" --frames 2000
                        --shots 50 --out "${OUT}" --card "${OUT}-card"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run failed (${rc}):\n${out}\n${err}")
endif()
set(road "")
foreach(s Loading_Menu Blank_Menu Title_Scrn MainSel_Menu TeamSelect1_Menu Loading_Menu HUD_Menu)
  string(APPEND road "screen dmvsym_${s}\n")
endforeach()
# The movie's own lines ("screen dmvsym_..." at a line's start) up to the game's first screen.
string(REGEX MATCHALL "\nscreen dmvsym_[A-Za-z0-9_]+" lines "\n${out}")
set(seen "")
foreach(l IN LISTS lines)
  string(STRIP "${l}" l)
  string(APPEND seen "${l}\n")
  if(l STREQUAL "screen dmvsym_HUD_Menu")
    break()
  endif()
endforeach()
if(NOT seen STREQUAL road)
  message(FATAL_ERROR "the screens came in another order:\n${seen}\nexpected:\n${road}")
endif()
if(NOT out MATCHES "enter APPDIR_MODE_GAME\n")
  message(FATAL_ERROR "the game did not start:\n${out}")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/CompareShots.cmake)
compare_shots("frame_001050;teamselect_road_seated")
