# Runs the program headless for 12 frames with a shot every 12 (the badge shows once the system
# set is in, from frame 8, until the title's work completes) and checks the shot.
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${GAME}" --headless --frames 12 --shots 12 --out "${OUT}" --card "${OUT}-card" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "game exited with ${rc}")
endif()
# Behind it the loading movie's background, #101820 through the 16-bit frame: (8, 16, 24).
execute_process(COMMAND "${CHECK}" "${OUT}/frame_000012.png" 081018 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "frame 12 does not show the title's badge")
endif()
