# simgame --seed 3 3 17 twice: both runs succeed, print a complete box score (both sides' batting
# and pitching lines and the line score with its totals) and print the same bytes.
foreach(run 1 2)
  execute_process(COMMAND ${EXE} --seed 3 3 17 OUTPUT_VARIABLE out${run} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "simgame failed (${rc}):\n${out${run}}")
  endif()
endforeach()
if(NOT out1 STREQUAL out2)
  message(FATAL_ERROR "a second run of the same seed printed other bytes:\n${out1}\n----\n${out2}")
endif()
foreach(pattern "simgame: seed 3: [^\n]+ at [^\n]+\n"
                "Visitors +AB +R +H +RBI +BB +SO\n"
                "Totals +[0-9]+ +[0-9]+ +[0-9]+"
                "Home +AB +R +H +RBI +BB +SO\n"
                "\n +1  2  3  4  5  6  7  8  9[ 0-9]*   R  H  E\nVisitors[ 0-9x]+\nHome[ 0-9x]+\n"
                "Visitors +IP +H +R +ER +BB +SO\n[^\n]+ [0-9]+\\.[0-2] "
                "Home +IP +H +R +ER +BB +SO\n[^\n]+ [0-9]+\\.[0-2] "
                "\\(W\\)[^!]*\\(L\\)|\\(L\\)[^!]*\\(W\\)"
                "Final: [^\n]+ [0-9]+, [^\n]+ [0-9]+\n")
  if(NOT out1 MATCHES "${pattern}")
    message(FATAL_ERROR "no match for ${pattern} in:\n${out1}")
  endif()
endforeach()
if(out1 MATCHES "not completed")
  message(FATAL_ERROR "the game was not completed:\n${out1}")
endif()
