# Twenty seeded one-inning computer games keep the league's plate-appearance figures within loose
# bands, so that a change to play or to the league's data that moves them far is caught:
# strike-outs K_MIN-28 % and walks BB_MIN-12 % of plate appearances, fouls at least FOUL_MIN % of
# pitches.
execute_process(COMMAND ${EXE} --games 20 --seed 1 --jobs 4 --innings 1
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "20 played out, 0 failed")
  message(FATAL_ERROR "playstats: exit ${rc}\n${out}\n${err}")
endif()
message("${out}")
foreach(row "strike-outs, % of plate appearances;${K_MIN};28" "walks, % of plate appearances;${BB_MIN};12"
            "fouls, % of pitches;${FOUL_MIN};100")
  list(GET row 0 name)
  list(GET row 1 lo)
  list(GET row 2 hi)
  if(NOT out MATCHES "${name} +([0-9]+)[.]([0-9])")
    message(FATAL_ERROR "no row '${name}'")
  endif()
  # Tenths as whole numbers: CMake compares integers only.
  math(EXPR tenths "${CMAKE_MATCH_1} * 10 + ${CMAKE_MATCH_2}")
  math(EXPR lo10 "${lo} * 10")
  math(EXPR hi10 "${hi} * 10")
  if(tenths LESS lo10 OR tenths GREATER hi10)
    message(FATAL_ERROR "${name}: ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}, outside ${lo}-${hi}")
  endif()
endforeach()
