# game --headless --seed 7 --cpu-game 3:17 --innings 1 with --sound-log and --events: the effects
# the sound module started (key-ons on no stream, by sample) against the game's printed lines
# and events: the pitch sound (18) per pitch line, a whoosh (24 or 25) per swing begun (a swing
# event; a checked swing whooshes too but is no swing in the totals, which count at most as many),
# a bat sample (26; effects 52 and 53 sound samples 23 and 22) per batted ball of a sounding
# kind and a glove or mitt sample (13, 27-33) per catch by a fielder.
set(log ${WORK}/sound-log-counts.log)
set(events ${WORK}/sound-log-counts.events)
execute_process(COMMAND ${GAME} --headless --seed 7 --cpu-game 3:17 --innings 1 --sound-log ${log}
                        --events ${events} --card ${WORK}/sound-log-counts-card
                        --out ${WORK}/sound-log-counts-out
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the computer game failed (${rc}):\n${out}")
endif()

file(STRINGS ${log} keyons REGEX "^tick [0-9]+ key-on ch [0-9]+ stream -1 src [0-9]+ ")
foreach(sample RANGE 0 53)
  set(played_${sample} 0)
endforeach()
foreach(line IN LISTS keyons)
  string(REGEX REPLACE ".* src ([0-9]+) .*" "\\1" sample "${line}")
  math(EXPR played_${sample} "${played_${sample}} + 1")
endforeach()
math(EXPR whooshes "${played_24} + ${played_25}")
math(EXPR bats "${played_22} + ${played_23} + ${played_26}")
math(EXPR gloves "${played_13} + ${played_27} + ${played_28} + ${played_29} + ${played_30} + ${played_31} + ${played_32} + ${played_33}")

string(REGEX MATCHALL "cpu-game:   pitch [0-9]+: " pitch_lines "${out}")
list(LENGTH pitch_lines pitches)
if(NOT out MATCHES "cpu-game: totals: [^\n]* ([0-9]+) pitches, [0-9]+ fouls, ([0-9]+) swings")
  message(FATAL_ERROR "no totals line:\n${out}")
endif()
set(total_pitches ${CMAKE_MATCH_1})
set(swings ${CMAKE_MATCH_2})

# Bunts, fly balls, pop-ups, grounders, liners, smashes and bloops sound; the other kinds do not.
file(STRINGS ${events} hit_lines REGEX "^hit (0|3|4|5|6|11|12) ")
list(LENGTH hit_lines sounding_hits)
file(STRINGS ${events} catch_lines REGEX "^catch [1-9] ")
file(STRINGS ${events} swing_lines REGEX "^swing ")
list(LENGTH swing_lines swings_begun)
list(LENGTH catch_lines catches)

set(figures "${pitches} pitch lines (${total_pitches} in the totals), ${played_18} pitch sounds; ${swings_begun} swings begun (${swings} in the totals), ${whooshes} whooshes; ${sounding_hits} sounding batted balls, ${bats} bat samples; ${catches} catches, ${gloves} glove samples")
message(STATUS "${figures}")
if(pitches EQUAL 0 OR swings EQUAL 0 OR sounding_hits EQUAL 0 OR catches EQUAL 0)
  message(FATAL_ERROR "the game made no pitch, swing, batted ball or catch: ${figures}")
endif()
if(NOT pitches EQUAL total_pitches OR NOT played_18 EQUAL pitches OR NOT whooshes EQUAL swings_begun OR
   swings GREATER swings_begun OR
   NOT bats EQUAL sounding_hits OR NOT gloves EQUAL catches)
  message(FATAL_ERROR "the effects do not match the game: ${figures}")
endif()
