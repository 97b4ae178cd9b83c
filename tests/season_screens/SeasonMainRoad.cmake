# The season's menus walked in the game itself: on a card with a user (the shell tests'
# data/title-user.script), game --headless --input tools/input/season-main.txt --shots 10 sets up
# club 0's pitchers released in the roster editor first, sets up a season of two players as the
# set-up road does (club 0 one of theirs), walks from the main menu into each sub-menu and back,
# answers club 0's roster prompt yes and ends on the calendar. The screens come in that order;
# the main menu on arrival is compared with the screens tool's golden/season_main.png and the
# prompt with golden/season_road_prompt.png (png_matches; UPDATE=1 rewrites them).
set(HERE "${DIR}")
set(DIR "${SHELL}")
include(${SHELL}/FrontEndRoad.cmake)
road_run("${INPUT}" 3700 10)
road_expect("" Loading_Menu Blank_Menu Title_Scrn MainSel_Menu Rosters_Main_Menu
            Rosters_EditRoster_Menu Rosters_Main_Menu MainSel_Menu Season_SetRules_Menu
            Season_PickTeams_Menu Season_Main_Menu Season_Management_Menu Season_Main_Menu
            Season_GenManager_Menu Season_Main_Menu Season_League_Menu Season_Main_Menu
            Season_Statistics_Menu Season_Main_Menu Season_Setup_Menu Season_Main_Menu
            Season_Schedule_Menu)
set(DIR "${HERE}")
include(${SHELL}/CompareShots.cmake)
if(NOT road_out MATCHES "dialog dmvsym_TradeVerify_Dialog: Lanternfish:  Your roster needs adjustment.  Your roster doesn't have 25 players on it.[^\n]*\n([^\n]*\n)*dialog dmvsym_TradeVerify_Dialog closed with 1")
  message(FATAL_ERROR "club 0's roster prompt was not answered yes:\n${road_out}")
endif()
compare_shots("frame_002490;season_main" "frame_003400;season_road_prompt")
