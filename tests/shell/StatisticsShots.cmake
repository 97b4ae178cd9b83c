# The exhibition's statistics and options in the game itself: the screens tool puts a user on a
# fresh card (data/title-user.script), then game --headless --input data/statistics.input walks
# from the title through the main menu's Statistics (standings, leaders, team and player
# statistics, a player's card through its pages and the career graph), the exhibition's team
# select and its game options with a rule changed, and the options menu's gameplay sliders. The
# screens must come in that order; the standings, a card page, the career graph, the game options
# and the sliders are compared with golden/ (png_matches); UPDATE=1 rewrites the references.
include(${CMAKE_CURRENT_LIST_DIR}/FrontEndRoad.cmake)
road_run(statistics.input 4110 10)
# The statistics menu is the movie's own screen (no program symbol): its lines are not counted.
road_expect("" Loading_Menu Blank_Menu Title_Scrn MainSel_Menu Team_Standings_Menu
            Batting_Leaders_Menu Pitching_Leaders_Menu Team_Stats_Menu Player_Stats_Menu
            Player_Card_Scouting_Menu Player_Card_BatStats_Menu Franchise_CareerStatsGraph_Menu
            Player_Card_BatStats_Menu Player_Card_BatRatings_Menu Player_Card_Scouting_Menu
            Player_Stats_Menu MainSel_Menu TeamSelect1_Menu Exhibition_Rules_Menu TeamSelect1_Menu
            MainSel_Menu GameOptions_Menu GameplaySliders_Menu GameOptions_Menu MainSel_Menu)
include(${CMAKE_CURRENT_LIST_DIR}/CompareShots.cmake)
compare_shots("frame_001130;statistics_road_standings" "frame_002080;statistics_road_card_batting"
              "frame_002170;statistics_road_career_graph" "frame_003280;statistics_road_game_options"
              "frame_003910;statistics_road_sliders")
