# The front end walked in the game itself, shared by the road tests (SCREENS, GAME, DISC, DIR, OUT
# given by the test): road_run(INPUT FRAMES SHOTS) puts a user on a fresh card with the screens
# tool (data/title-user.script), then runs game --headless with the pad script data/INPUT (or
# INPUT itself when it is an absolute path) and leaves its printout in `road_out`; road_expect(UNTIL SCREEN...) checks that the movie's screens
# ("screen dmvsym_..." at a line's start, not the diagnostics that name them) came in that order,
# up to the first UNTIL screen when UNTIL is not "".
function(road_run input frames shots)
  file(REMOVE_RECURSE "${OUT}" "${OUT}-card" "${OUT}-screens")
  execute_process(COMMAND "${SCREENS}" --disc "${DISC}" --card "${OUT}-card" --out "${OUT}-screens"
                          "${DIR}/data/title-user.script"
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "card: [^\n]*Options")
    message(FATAL_ERROR "no user was saved on the card (${rc}):\n${out}\n${err}")
  endif()
  set(script "${DIR}/data/${input}")
  if(IS_ABSOLUTE "${input}")
    set(script "${input}")
  endif()
  execute_process(COMMAND "${GAME}" --headless --input "${script}" --frames ${frames}
                          --shots ${shots} --out "${OUT}" --card "${OUT}-card"
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the run failed (${rc}):\n${out}\n${err}")
  endif()
  set(road_out "${out}" PARENT_SCOPE)
endfunction()

function(road_expect until)
  set(road "")
  foreach(s ${ARGN})
    string(APPEND road "screen dmvsym_${s}\n")
  endforeach()
  string(REGEX MATCHALL "\nscreen dmvsym_[A-Za-z0-9_]+" lines "\n${road_out}")
  set(seen "")
  foreach(l IN LISTS lines)
    string(STRIP "${l}" l)
    string(APPEND seen "${l}\n")
    if(until AND l STREQUAL "screen dmvsym_${until}")
      break()
    endif()
  endforeach()
  if(NOT seen STREQUAL road)
    message(FATAL_ERROR "the screens came in another order:\n${seen}\nexpected:\n${road}")
  endif()
endfunction()
