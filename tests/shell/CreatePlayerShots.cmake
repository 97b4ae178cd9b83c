# Create-a-player from the title in the game itself: on a card with a user (data/title-user.script,
# as the title road's), game --headless --input data/createplayer.input --shots 10 goes from the
# main menu's Rosters to Create Player, makes a pitcher on the new-player row, changes his windup,
# passes the rating pages to the last, which finishes him, and leaves the pool list, which writes
# the options file. The screens come in order; the identity page and the appearance page with the
# preview are compared with golden/ (png_matches; UPDATE=1 rewrites them); the screens tool then
# reads the card's options and its pool command shows the new pitcher in slot 0.
include(${CMAKE_CURRENT_LIST_DIR}/FrontEndRoad.cmake)
road_run(createplayer.input 2800 10)
road_expect("" Loading_Menu Blank_Menu Title_Scrn MainSel_Menu Rosters_Main_Menu
            Rosters_CreatePlayer_Menu Rosters_CPStats_Menu Rosters_CPAppearance_Menu
            Rosters_CPHitting_Menu Rosters_CPFielding_Menu Rosters_CPFundamentals_Menu
            Rosters_CPPitching1_Menu Rosters_CPPitching2_Menu Rosters_CPPitching3_Menu
            Rosters_CreatePlayer_Menu Rosters_Main_Menu)
include(${CMAKE_CURRENT_LIST_DIR}/CompareShots.cmake)
compare_shots("frame_001560;create_player_identity" "frame_002150;create_player_appearance")
file(WRITE "${OUT}-pool.script" "pool\n")
execute_process(COMMAND "${SCREENS}" --disc "${DISC}" --card "${OUT}-card" "${OUT}-pool.script"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "pool slot  0: New Player, P, rating [0-9]+"
   OR NOT out MATCHES "pool: 1 of 25 slots used")
  message(FATAL_ERROR "the card's pool does not hold the new pitcher (${rc}):\n${out}\n${err}")
endif()
