# The sample league's clubs are told apart by their team ratings: no more than three clubs at 100
# in any rating, and the best and the worst club at least 15 points apart in the ratings the
# players' hitting, pitching and running make. The clubs are drawn close in strength (a season's
# winning percentages spread about .07), so their ratings part by 18 to 36 points, not more.
execute_process(COMMAND ${ROSTER} --clubs OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "roster --clubs failed (${rc})")
endif()
foreach(name Overall Hitting Pitching Power Average Speed Defense Minors)
  if(NOT out MATCHES "\n${name}: lowest ([0-9]+), highest ([0-9]+), ([0-9]+) at 100")
    message(FATAL_ERROR "no ${name} line in:\n${out}")
  endif()
  set(low ${CMAKE_MATCH_1})
  set(high ${CMAKE_MATCH_2})
  set(at100 ${CMAKE_MATCH_3})
  if(at100 GREATER 3)
    message(FATAL_ERROR "${at100} clubs rate 100 in ${name}:\n${out}")
  endif()
  math(EXPR spread "${high} - ${low}")
  if(NOT name MATCHES "Defense|Minors" AND spread LESS 15)
    message(FATAL_ERROR "${name} spreads only ${spread} points:\n${out}")
  endif()
endforeach()
