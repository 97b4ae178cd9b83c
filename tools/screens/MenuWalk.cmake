# Walks the front end with the pad (menu-walk.pad) in a headless run with a shot every 10 frames,
# checks the screens and the help dialog it passes, and compares the listed shots with their
# references in golden/ (png_matches). UPDATE=1 rewrites the references.
file(REMOVE_RECURSE "${OUT}" "${OUT}-card")
execute_process(COMMAND "${GAME}" --headless --input "${DIR}/menu-walk.pad" --frames 1250 --shots 10
                        --out "${OUT}" --card "${OUT}-card"
                OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "game exited with ${rc}:\n${log}")
endif()
string(REGEX MATCHALL "\nscreen dmvsym_[A-Za-z_]+|\ndialog dmvsym_MainSel_Menu closed" walk "${log}")
string(REPLACE "\n" "" walk "${walk}")
set(want "screen dmvsym_Loading_Menu;screen dmvsym_Title_Scrn;screen dmvsym_MainSel_Menu;screen dmvsym_Load_Menu;screen dmvsym_MainSel_Menu;dialog dmvsym_MainSel_Menu closed")
if(NOT walk STREQUAL want)
  message(FATAL_ERROR "the walk went\n  ${walk}\nnot\n  ${want}")
endif()
set(bad "")
foreach(shot 000200:loading 000440:title 000620:main_menu_second_focused 000830:load_game
             000980:main_menu_focus_restored 001070:main_menu_help)
  string(REPLACE ":" ";" shot "${shot}")
  list(GET shot 0 frame)
  list(GET shot 1 name)
  if(UPDATE)
    file(COPY_FILE "${OUT}/frame_${frame}.png" "${DIR}/golden/${name}.png")
  endif()
  execute_process(COMMAND "${MATCH}" "${OUT}/frame_${frame}.png" "${DIR}/golden/${name}.png"
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    list(APPEND bad "${name} (frame ${frame})")
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "shots differ from their references: ${bad}")
endif()
