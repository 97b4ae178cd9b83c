# The front end from the title in the game itself: the screens tool puts a user on a fresh card
# (data/title-user.script), then game --headless --input data/title.input --shots 10 passes the
# loading screen, the card check, the title, the main menu, game modes, the sports challenge's
# menu, averages and records pages, back to the main menu, the options, the audio options and the
# pitching diagram, in that order. A shot of each is compared with golden/ (png_matches);
# UPDATE=1 rewrites the references.
include(${CMAKE_CURRENT_LIST_DIR}/FrontEndRoad.cmake)
road_run(title.input 1950 10)
road_expect("" Loading_Menu Blank_Menu Title_Scrn MainSel_Menu GameModes_Menu KSC_MainSel_Menu
            KSC_SingleGameAVG_Menu KSC_MainSel_Menu KSC_AVG_Menu KSC_MainSel_Menu MainSel_Menu
            GameOptions_Menu AudioOptions_Menu GameOptions_Menu ControllerPitching_Menu)
include(${CMAKE_CURRENT_LIST_DIR}/CompareShots.cmake)
compare_shots("frame_000100;title_road_loading" "frame_000650;title_road_title"
              "frame_000760;title_road_main" "frame_001010;title_road_game_modes"
              "frame_001130;title_road_challenge" "frame_001230;title_road_averages"
              "frame_001370;title_road_records" "frame_001670;title_road_options"
              "frame_001770;title_road_audio" "frame_001940;title_road_pad_pitching")
