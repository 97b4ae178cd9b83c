# The options file written by one process (the screens tool's autosave) is loaded by the
# program's start-up card check, which then reaches the attract shell.
file(REMOVE_RECURSE ${CARD})
file(WRITE ${CARD}-script "music 3\nautosave\nframes 60\n")
execute_process(COMMAND ${SCREENS} --card ${CARD} ${CARD}-script
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "Autosave completed successfully")
  message(FATAL_ERROR "the autosave failed (${rc}): ${out}${err}")
endif()
execute_process(COMMAND ${GAME} --headless --frames 600 --card ${CARD} --out ${CARD}-out
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES
   "Loading saved settings.*Saved settings loaded successfully.*screen dmvsym_Title_Scrn.*enter APPDIR_MODE_SHELLDMV_ATTRACT")
  message(FATAL_ERROR "no autoload on the way to the attract shell (${rc}): ${out}${err}")
endif()
