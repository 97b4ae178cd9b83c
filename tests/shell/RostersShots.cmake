# The roster editor from the title in the game itself: on a card with a user (data/title-user.script,
# as the title road's), game --headless --input data/rosters.input --shots 10 goes from the main
# menu's Rosters to Edit Roster, steps to club 1's position players and their fielding ratings,
# raises a rating through the action prompt, and leaves through the save check's question to the
# main menu. The screens come in order; the edit list while the rating is edited is compared with
# golden/ (png_matches; UPDATE=1 rewrites it).
include(${CMAKE_CURRENT_LIST_DIR}/FrontEndRoad.cmake)
road_run(rosters.input 2300 10)
road_expect("" Loading_Menu Blank_Menu Title_Scrn MainSel_Menu Rosters_Main_Menu
            Rosters_EditRoster_Menu Rosters_Main_Menu MainSel_Menu)
if(NOT road_out MATCHES "Rosters_EditRosterAction_Dialog closed with 4"
   OR NOT road_out MATCHES "Check_SaveRoster_Menu closed with 1")
  message(FATAL_ERROR "the prompts were not answered as the road answers them:\n${road_out}")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/CompareShots.cmake)
compare_shots("frame_001880;rosters_road_editing")
