# Runs the program headless with a shot every 205 frames drawn and checks the first two PNG files
# (the second on the title, past the boot screen's 180 frames). A few ticks pass undrawn while the
# cold start waits for the effect bank to load, so the run is a little longer than 410 ticks.
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${GAME}" --headless --frames 430 --shots 205 --out "${OUT}" --card "${OUT}-card" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "game exited with ${rc}")
endif()
foreach(n 000205 000410)
  if(NOT EXISTS "${OUT}/frame_${n}.png")
    message(FATAL_ERROR "missing ${OUT}/frame_${n}.png")
  endif()
endforeach()
file(GLOB shots "${OUT}/*.png")
list(LENGTH shots count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "expected 2 shots, found ${count}")
endif()
