# Team select in the game itself: the screens tool puts a user on a fresh card
# (data/title-user.script), then game --headless --input data/teamselect.input passes the title
# and the main menu's exhibition to team select, where pad 0 takes the away side, changes its
# club and uniform and its profile, and the advance button leads to the pre-game lineups, where
# pad 0 exchanges its first two batters' batting slots and confirms its side, which starts the
# game: the in-game movie's loading screen, then the game with pad 0 on the away side. Frames
# 1050 (team select with the seated pad) and 1400 (the lineups after the exchange) are compared
# with golden/ (png_matches); UPDATE=1 rewrites the references.
include(${CMAKE_CURRENT_LIST_DIR}/FrontEndRoad.cmake)
road_run(teamselect.input 2600 50)
# Up to the game's first screen.
road_expect(HUD_Menu Loading_Menu Blank_Menu Title_Scrn MainSel_Menu TeamSelect1_Menu
            PreGameSub_Menu Loading_Menu HUD_Menu)
if(NOT road_out MATCHES "enter APPDIR_MODE_GAME\n")
  message(FATAL_ERROR "the game did not start:\n${road_out}")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/CompareShots.cmake)
compare_shots("frame_001050;teamselect_road_seated" "frame_001400;pregame_road_swapped")
