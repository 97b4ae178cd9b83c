# game --headless --frames 300 --sound-log: the title's cold start loads the effect bank through
# stream 8 into sound memory at 0x70810, then the background music starts on stream 0 (its left
# track on channel 0) at 32 kHz, after the load.
set(log ${WORK}/title-sound-log.log)
execute_process(COMMAND ${GAME} --headless --frames 300 --sound-log ${log}
                        --card ${WORK}/title-sound-log-card --out ${WORK}/title-sound-log-out
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run failed (${rc}):\n${out}")
endif()
file(STRINGS ${log} lines)
set(bank_tick "")
set(music_tick "")
set(bank_loads 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^tick ([0-9]+) load ch -1 stream 8 src [0-9]+ vol 0 0 pitch 0: sound 460816 ([0-9]+)$")
    math(EXPR bank_loads "${bank_loads} + 1")
    if(CMAKE_MATCH_2 GREATER 0)
      set(bank_tick ${CMAKE_MATCH_1})
    endif()
  elseif(music_tick STREQUAL "" AND
         line MATCHES "^tick ([0-9]+) stream-start ch 0 stream 0 src [0-9]+ vol ([0-9]+) 0 pitch 2730$")
    if(CMAKE_MATCH_2 GREATER 0)
      set(music_tick ${CMAKE_MATCH_1})
    endif()
  endif()
endforeach()
if(NOT bank_loads EQUAL 1 OR bank_tick STREQUAL "")
  message(FATAL_ERROR "the effect bank was not loaded once into sound memory at 0x70810:\n${lines}")
endif()
if(music_tick STREQUAL "" OR music_tick LESS bank_tick)
  message(FATAL_ERROR "no music started on stream 0 after the bank (bank at tick ${bank_tick}):\n${lines}")
endif()
message(STATUS "the bank loaded at tick ${bank_tick}, the music started at tick ${music_tick}")
