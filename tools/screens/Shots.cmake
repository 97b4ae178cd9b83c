# Runs the screens tool on shots.script with a fresh card folder and the shots written to OUT,
# then compares every shot the script takes with its reference in golden/ (png_matches).
# UPDATE=1 rewrites the references.
file(REMOVE_RECURSE "${OUT}" "${OUT}-card")
execute_process(COMMAND "${EXE}" --card "${OUT}-card" --out "${OUT}" --fixed-time
                        "${DIR}/shots.script"
                OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "screens shots.script failed (${rc}):\n${log}")
endif()
file(STRINGS "${DIR}/shots.script" lines REGEX "^shot ")
set(bad "")
foreach(line ${lines})
  string(REGEX REPLACE "^shot +([A-Za-z0-9_-]+).*" "\\1" name "${line}")
  if(UPDATE)
    file(COPY_FILE "${OUT}/${name}.png" "${DIR}/golden/${name}.png")
  endif()
  execute_process(COMMAND "${MATCH}" "${OUT}/${name}.png" "${DIR}/golden/${name}.png"
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    list(APPEND bad "${name}")
  endif()
endforeach()
if(NOT lines)
  message(FATAL_ERROR "shots.script takes no shot")
endif()
if(bad)
  message(FATAL_ERROR "shots differ from their references: ${bad}")
endif()
