# The rules driver refuses a bad script line with its number and exit code 2, before playing it.
set(cases
  "hit 2147483647|1|runs on a hit must be 0..4"
  "hit 99999999999|1|one whole number"
  "ball 7 junk|1|takes no argument"
  "out 1x|1|one whole number"
  "strike\nout 4|2|runs on an out must be 0..3"
  "hit -1|1|runs on a hit"
  "innings 9 9|1|one whole number"
  "ball\nfly|2|unknown outcome 'fly'")
set(n 0)
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 text)
  list(GET parts 1 line)
  list(GET parts 2 why)
  string(REPLACE "\\n" "\n" text "${text}")
  math(EXPR n "${n} + 1")
  set(script ${WORK}/refused-${n}.rules)
  file(WRITE ${script} "${text}\n")
  execute_process(COMMAND ${RULES} ${script} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "refused-${n}\\.rules:${line}: .*${why}")
    message(FATAL_ERROR "'${text}': exit ${rc}, expected 2 and line ${line} '${why}'; got: ${err}")
  endif()
endforeach()
