# game --headless --seed 7 --cpu-game 3:17 --innings 1 --sound-log: the commentary's voice is
# made on the commentary clip file at the game's start after its tables load (their counts once)
# and let go at the end.
set(log ${WORK}/commentary-start-end.log)
execute_process(COMMAND ${GAME} --headless --seed 7 --cpu-game 3:17 --innings 1 --sound-log ${log}
                        --card ${WORK}/commentary-start-end-card
                        --out ${WORK}/commentary-start-end-out
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the computer game failed (${rc}):\n${out}")
endif()
string(REGEX MATCHALL "commentary: [0-9]+ player records, [0-9]+ clips, [0-9]+ banks" tables "${out}")
list(LENGTH tables n_tables)
if(NOT n_tables EQUAL 1 OR NOT tables MATCHES "1868 player records")
  message(FATAL_ERROR "the commentary tables did not load once:\n${out}")
endif()
if(NOT out MATCHES "commentary: voice on stream ([0-9]+) plays cdrom0:.AUDIO.COMMENT.BIN;1 .file id ([0-9]+).")
  message(FATAL_ERROR "no commentary voice on COMMENT.BIN:\n${out}")
endif()
set(stream ${CMAKE_MATCH_1})
set(file_id ${CMAKE_MATCH_2})
string(FIND "${out}" "commentary: voice on stream" at_made)
string(FIND "${out}" "cpu-game: totals" at_totals)
string(FIND "${out}" "commentary: voice on stream ${stream} and file id ${file_id} let go" at_gone)
if(at_gone LESS 0 OR at_gone LESS at_made)
  message(FATAL_ERROR "the commentary voice was not let go at the end:\n${out}")
endif()
message(STATUS "commentary voice on stream ${stream}, file id ${file_id}: made and let go")
