# Writes an example code with a fixed seed, reads it back with the service key and compares the
# code and the fields with the expected text.
if(KIND STREQUAL "best")
  set(args best --seed 7 id=40000001 stat=HR value=3 with=4 against=17)
else()
  set(args average --seed 7 id=12345678 W=4 L=2 H=21 AB=70 2B=4 3B=1 HR=3 R=9 SB=5 BB=6 SAC=1
           HBP=1 SO=35 PHBP=2 IP=52 IP_FRAC=1 SHO=1 NH=0 ER=19 DIFFICULTY=330)
endif()
execute_process(COMMAND ${EXE} ${args} OUTPUT_VARIABLE code RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "awardcode ${KIND} failed (${rc})")
endif()
string(STRIP "${code}" code)
execute_process(COMMAND ${EXE} decode --service-key ${KEY} ${code} OUTPUT_VARIABLE fields
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "awardcode decode ${code} failed (${rc})")
endif()
set(out "${code}\n${fields}")
file(READ ${EXPECTED} expected)
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "award code differs:\n${out}")
endif()
