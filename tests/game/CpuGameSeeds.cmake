# Seeded computer games. MODE play: game --headless --seed S --cpu-game AWAY:HOME --innings
# INNINGS for the seeds FIRST..LAST, each club pairing drawn from the seed, each played twice.
# Every game ends at the title with exit code 0 and its checks passed (players in the park, the
# ball finite, every ball in play held or dead within 30 s, every out caught by a fielder), and
# its second run gives the same event hash; its closing lines are kept in WORK. MODE realism:
# the kept lines of the seeds FIRST..LAST together must look like baseball; the bands below are
# wide, for a score of short games.
# First innings run short: the computer batters put the ball in play early in the count (about
# 3 pitches a plate appearance) and foul few pitches off, so walks and strike-outs are rarer there
# than over whole games (seeds 1-20 gave 0.9 runs a side per nine, 1.3 % walks and 10.5 %
# strike-outs; seeds 21-40 2.5, 3.1 % and 10.8 %).
set(kRunsPerNineMin 50)       # runs per side per nine innings, averaged, in hundredths
set(kRunsPerNineMax 700)
set(kStrikeOutPctMin 6)       # strike-outs, percent of plate appearances
set(kStrikeOutPctMax 30)
set(kWalkPctMin 1)            # walks, percent of plate appearances (about 160 of them)
set(kWalkPctMax 14)
set(kGroundOutPctMin 20)      # ground-outs, percent of outs
set(kFlyOutPctMin 20)         # fly-outs, percent of outs
set(kDoublePlaysMin 1)        # over all the games
set(kStealAttemptsMin 1)

set(pa 0)
set(k 0)
set(bb 0)
set(fly 0)
set(ground 0)
set(other 0)
set(dp 0)
set(steals 0)
set(pitches 0)
set(fouls 0)
set(runs 0)
set(halves 0)
foreach(seed RANGE ${FIRST} ${LAST})
  set(kept ${WORK}/cpu-seeds-${seed}.txt)
  if(MODE STREQUAL "realism")
    file(READ ${kept} out)
  else()
  math(EXPR away "${seed} % 30")
  math(EXPR home "(${seed} * 7 + 3) % 30")
  if(away EQUAL home)
    math(EXPR home "(${home} + 1) % 30")
  endif()
  set(hashes "")
  foreach(run RANGE 1 2)
    execute_process(COMMAND ${GAME} --headless --seed ${seed} --cpu-game ${away}:${home}
                            --innings ${INNINGS} --card ${WORK}/cpu-seeds-card-${seed}
                            --out ${WORK}/cpu-seeds-out-${seed}
                    OUTPUT_VARIABLE out RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0 OR NOT out MATCHES "cpu-game: checks: passed; [^\n]* events hash ([0-9a-f]+)\n")
      message(FATAL_ERROR "seed ${seed} (${away}:${home}) failed (${rc}):\n${out}")
    endif()
    list(APPEND hashes ${CMAKE_MATCH_1})
  endforeach()
  list(GET hashes 0 first_hash)
  list(GET hashes 1 second_hash)
  if(NOT first_hash STREQUAL second_hash)
    message(FATAL_ERROR "seed ${seed}: a second run gave other events (${hashes})")
  endif()
  file(WRITE ${kept} "${out}")
  endif()
  if(NOT out MATCHES "cpu-game: totals: ([0-9]+) plate appearances, ([0-9]+) strike-outs, ([0-9]+) walks, [0-9]+ hit by pitch, [0-9]+ balls in play; outs ([0-9]+) fly, ([0-9]+) ground, ([0-9]+) other; ([0-9]+) double plays, ([0-9]+) steal attempts")
    message(FATAL_ERROR "seed ${seed}: no totals in:\n${out}")
  endif()
  math(EXPR pa "${pa} + ${CMAKE_MATCH_1}")
  math(EXPR k "${k} + ${CMAKE_MATCH_2}")
  math(EXPR bb "${bb} + ${CMAKE_MATCH_3}")
  math(EXPR fly "${fly} + ${CMAKE_MATCH_4}")
  math(EXPR ground "${ground} + ${CMAKE_MATCH_5}")
  math(EXPR other "${other} + ${CMAKE_MATCH_6}")
  math(EXPR dp "${dp} + ${CMAKE_MATCH_7}")
  math(EXPR steals "${steals} + ${CMAKE_MATCH_8}")
  # CMake keeps nine groups a match: the pitches come from a second one.
  if(NOT out MATCHES "cpu-game: totals: [^\n]* steal attempts; ([0-9]+) pitches, ([0-9]+) fouls")
    message(FATAL_ERROR "seed ${seed}: no pitch totals in:\n${out}")
  endif()
  math(EXPR pitches "${pitches} + ${CMAKE_MATCH_1}")
  math(EXPR fouls "${fouls} + ${CMAKE_MATCH_2}")
  if(NOT out MATCHES "cpu-game: score after [0-9]+ innings: [^\n]* ([0-9]+), [^\n]* ([0-9]+)\n")
    message(FATAL_ERROR "seed ${seed}: no score in:\n${out}")
  endif()
  math(EXPR runs "${runs} + ${CMAKE_MATCH_1} + ${CMAKE_MATCH_2}")
  # Both sides batted every inning asked for.
  math(EXPR halves "${halves} + 2 * ${INNINGS}")
endforeach()

if(NOT MODE STREQUAL "realism")
  return()
endif()
math(EXPR outs "${k} + ${fly} + ${ground} + ${other}")
# Percentages in tenths, runs per side per nine innings in hundredths.
math(EXPR k_pct "1000 * ${k} / ${pa}")
math(EXPR bb_pct "1000 * ${bb} / ${pa}")
math(EXPR ground_pct "1000 * ${ground} / ${outs}")
math(EXPR fly_pct "1000 * ${fly} / ${outs}")
math(EXPR runs_nine "100 * 9 * ${runs} / ${halves}")
math(EXPR foul_pct "1000 * ${fouls} / ${pitches}")
set(figures "${pa} plate appearances: strike-outs ${k_pct} and walks ${bb_pct} per mille; ${outs} outs: ground ${ground_pct} and fly ${fly_pct} per mille; ${runs_nine} hundredths of a run per side per nine innings; ${dp} double plays, ${steals} steal attempts; fouls ${foul_pct} per mille of ${pitches} pitches")
message(STATUS "${figures}")
set(failures "")
macro(band value lo hi what)
  if(${value} LESS ${lo} OR ${value} GREATER ${hi})
    string(APPEND failures "${what} ${value} outside ${lo}..${hi}\n")
  endif()
endmacro()
band(${runs_nine} ${kRunsPerNineMin} ${kRunsPerNineMax}
     "runs per side per nine innings (hundredths)")
math(EXPR lo "${kStrikeOutPctMin} * 10")
math(EXPR hi "${kStrikeOutPctMax} * 10")
band(${k_pct} ${lo} ${hi} "strike-outs per mille of plate appearances")
math(EXPR lo "${kWalkPctMin} * 10")
math(EXPR hi "${kWalkPctMax} * 10")
band(${bb_pct} ${lo} ${hi} "walks per mille of plate appearances")
math(EXPR lo "${kGroundOutPctMin} * 10")
band(${ground_pct} ${lo} 1000 "ground-outs per mille of outs")
math(EXPR lo "${kFlyOutPctMin} * 10")
band(${fly_pct} ${lo} 1000 "fly-outs per mille of outs")
band(${dp} ${kDoublePlaysMin} 1000000 "double plays")
band(${steals} ${kStealAttemptsMin} 1000000 "steal attempts")
if(failures)
  message(FATAL_ERROR "the games do not look like baseball (${figures}):\n${failures}")
endif()
