# playstats refuses a bad command line with its usage line and exit code 2, before playing.
foreach(args "--games;0" "--games;2;--seed;-1" "--games;2;--jobs;0" "--games;2;--jobs;65"
             "--seed;3" "--games;x" "--games" "--games;2;--turbo;1" "--games;10001"
             "--games;2;--innings;0" "--games;2;--innings;100")
  execute_process(COMMAND ${EXE} ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "^usage: playstats --games N")
    message(FATAL_ERROR "playstats ${args}: exit ${rc}, stderr '${err}', stdout '${out}'")
  endif()
endforeach()
