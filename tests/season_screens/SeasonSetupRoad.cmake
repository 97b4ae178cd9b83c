# A new season set up in the game itself: on a card with a user (the shell tests'
# data/title-user.script), game --headless --input tools/input/season-setup.txt --shots 10 goes
# from the title through the main menu's Game Modes to the season's rules, builds a season of two
# players, picks their clubs and users and starts it at the season's main menu. The screens come
# in that order; the rules and pick-teams screens are compared with golden/ (png_matches; UPDATE=1
# rewrites them). SHELL is the shell tests' folder, INPUT the pad script.
set(HERE "${DIR}")
set(DIR "${SHELL}")
include(${SHELL}/FrontEndRoad.cmake)
road_run("${INPUT}" 1520 10)
road_expect("" Loading_Menu Blank_Menu Title_Scrn MainSel_Menu GameModes_Menu Season_SetRules_Menu
            Season_PickTeams_Menu Season_Main_Menu)
set(DIR "${HERE}")
include(${SHELL}/CompareShots.cmake)
compare_shots("frame_001190;season_road_rules" "frame_001450;season_road_pickteams")
