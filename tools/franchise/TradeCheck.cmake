# franchise --seed 1 --trade 3 twice: both runs print the same bytes, the club builds a trade
# whose offered weight is about 0.88 to 1.11 of the wanted weight, and the partner gives a
# verdict. The builder weighs the first wanted player by his value in its wanted list, the print
# by his value evaluated again; with scouts on the two can differ by a point or two, so the
# printed ratio is allowed 0.03 beyond the builder's window. The builder stops at four players
# offered: a full offer may stay below the window (never above it).
foreach(run 1 2)
  execute_process(COMMAND ${EXE} --seed 1 --trade 3
                  OUTPUT_VARIABLE out${run} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "franchise --trade failed (${rc}):\n${out${run}}")
  endif()
endforeach()
if(NOT out1 STREQUAL out2)
  message(FATAL_ERROR "a second run of the same seed printed other bytes")
endif()
if(NOT out1 MATCHES "\n  offered / wanted weight ([0-9]+\\.[0-9]+)\n")
  message(FATAL_ERROR "no weights:\n${out1}")
endif()
set(ratio ${CMAKE_MATCH_1})
if(NOT out1 MATCHES "\n  to trade:\n([^\n]*\n)+    weight [0-9]+\n")
  message(FATAL_ERROR "no offer:\n${out1}")
endif()
string(REGEX MATCHALL "\n    [^\n]* club +[0-9]+ pos" offered "${CMAKE_MATCH_0}")
list(LENGTH offered n_offered)
if(ratio GREATER 1.14 OR (ratio LESS 0.85 AND n_offered LESS 4))
  message(FATAL_ERROR "offered ${ratio} of the wanted weight with ${n_offered} players:\n${out1}")
endif()
if(NOT out1 MATCHES "\n  club [0-9]+ (accepts|refuses), reply type [0-6], BP -?[0-9]+\n")
  message(FATAL_ERROR "no verdict:\n${out1}")
endif()
