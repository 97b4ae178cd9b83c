# The captioned computer games of the commentary checks: game --headless --cpu-game 3:17
# --captions --events --sound-log, one run per seed of SEEDS with INNINGS innings; the printout,
# the events and the sound log go to WORK/<innings>-<seed>.{out,events,log}. The seed in WAV_SEED
# also writes its sound (WORK/<innings>-<seed>.wav). Later commentary checks read these logs.
file(MAKE_DIRECTORY ${WORK})
foreach(seed ${SEEDS})
  set(base ${WORK}/${INNINGS}-${seed})
  set(wav)
  if(DEFINED WAV_SEED AND seed EQUAL WAV_SEED)
    set(wav --wav ${base}.wav)
  endif()
  file(REMOVE_RECURSE ${base}-card ${base}-out)
  execute_process(COMMAND ${GAME} --headless --seed ${seed} --cpu-game 3:17 --innings ${INNINGS}
                          --captions --events ${base}.events --sound-log ${base}.log ${wav}
                          --card ${base}-card --out ${base}-out
                  OUTPUT_FILE ${base}.out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "seed ${seed}, ${INNINGS} innings: the computer game failed (${rc}); see ${base}.out")
  endif()
  file(STRINGS ${base}.out calls REGEX "^caption [0-9]+ [0-9]+ commentary ")
  list(LENGTH calls n)
  message(STATUS "seed ${seed}, ${INNINGS} innings: ${n} commentary captions")
endforeach()
