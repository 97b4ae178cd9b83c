# The season's menus walked in the game itself: on a card with a user (the shell tests'
# data/title-user.script), game --headless --input tools/input/season-main.txt --shots 10 sets up
# a season of two players as the set-up road does, walks from the main menu into each sub-menu
# and back and ends on the calendar. The screens come in that order; the main menu on arrival is
# compared with the screens tool's golden/season_main.png (png_matches; UPDATE=1 rewrites it).
set(HERE "${DIR}")
set(DIR "${SHELL}")
include(${SHELL}/FrontEndRoad.cmake)
road_run("${INPUT}" 2520 10)
road_expect("" Loading_Menu Blank_Menu Title_Scrn MainSel_Menu GameModes_Menu Season_SetRules_Menu
            Season_PickTeams_Menu Season_Main_Menu Season_Management_Menu Season_Main_Menu
            Season_GenManager_Menu Season_Main_Menu Season_League_Menu Season_Main_Menu
            Season_Statistics_Menu Season_Main_Menu Season_Setup_Menu Season_Main_Menu
            Season_Schedule_Menu)
set(DIR "${HERE}")
include(${SHELL}/CompareShots.cmake)
compare_shots("frame_001530;season_main")
