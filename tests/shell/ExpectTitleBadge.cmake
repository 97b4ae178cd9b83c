# Runs the program headless for 4 frames with a shot every 4 (the title shows from frame 2 until
# its cold start completes) and checks the shot.
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${GAME}" --headless --frames 4 --shots 4 --out "${OUT}" --card "${OUT}-card" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "game exited with ${rc}")
endif()
execute_process(COMMAND "${CHECK}" "${OUT}/frame_000004.png" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "frame 4 does not show the title's badge")
endif()
