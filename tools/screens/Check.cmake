# Runs the screens tool on SCRIPT.script with a fresh card folder CARD (and SCRIPT.then.script,
# if there is one, in a second process on the same card) and compares the output with
# SCRIPT.expected. Diagnostic lines ("File.cpp:12: ...") are left out of the comparison.
file(REMOVE_RECURSE ${CARD})
set(out "")
foreach(part ${SCRIPT}.script ${SCRIPT}.then.script)
  if(EXISTS ${DIR}/${part})
    execute_process(COMMAND ${EXE} --card ${CARD} --fixed-time ${DIR}/${part}
                    OUTPUT_VARIABLE part_out RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "screens ${part} failed (${rc}):\n${part_out}")
    endif()
    string(APPEND out "${part_out}")
  endif()
endforeach()
string(REGEX REPLACE "[A-Za-z0-9_]+\\.(cpp|h):[0-9]+:[^\n]*\n" "" out "${out}")
file(READ ${DIR}/${SCRIPT}.expected expected)
if(NOT out STREQUAL expected)
  file(WRITE ${CARD}.actual "${out}")
  message(FATAL_ERROR "screens output differs (written to ${CARD}.actual):\n${out}")
endif()
