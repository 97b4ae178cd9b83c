# The options file written by one process (the screens tool's autosave) is loaded by the
# program's start-up card check on the front-end movie's loading screen, which then reaches the
# title screen through the blank screen.
file(REMOVE_RECURSE ${CARD})
file(WRITE ${CARD}-script "music 3\nautosave\nframes 60\n")
execute_process(COMMAND ${SCREENS} --card ${CARD} ${CARD}-script
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "Autosave completed successfully")
  message(FATAL_ERROR "the autosave failed (${rc}): ${out}${err}")
endif()
execute_process(COMMAND ${GAME} --headless --frames 900 --card ${CARD} --out ${CARD}-out
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES
   "screen dmvsym_Loading_Menu\n[^\n]*Loading saved settings.*screen dmvsym_Blank_Menu.*Saved settings loaded successfully.*screen dmvsym_Title_Scrn")
  message(FATAL_ERROR "no autoload on the way to the title screen (${rc}): ${out}${err}")
endif()
