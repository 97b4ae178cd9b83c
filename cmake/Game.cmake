# Shared build settings for every target of our own.

# Warnings and floating-point rules for our code (not for third-party targets).
function(game_target_defaults target)
  get_target_property(_type ${target} TYPE)
  if(_type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -ffp-contract=off -msse2)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# game_library(NAME SOURCES ... [DEPS ...])
# One static library per folder; sources listed explicitly. Include paths are from the
# repository root, e.g. #include "src/core/memory/Mem.h".
function(game_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  game_target_defaults(${name})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# game_library_part(NAME SOURCES ... [DEPS ...])
# A folder's sources in a library it shares with folders that call it and that it calls (the
# library is made once, before its folders are added). Each folder still names what it needs.
function(game_library_part name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  target_sources(${name} PRIVATE ${ARG_SOURCES})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# game_test(NAME LABEL SOURCES ... [DEPS ...])
# One GoogleTest program per folder, registered with CTest under LABEL.
# GoogleTest's headers are parsed once for every test program: they are most of a test file's
# compile time.
function(_game_test_pch)
  if(TARGET game_test_pch)
    return()
  endif()
  # Written only when its text changes, so a configure run leaves every test object up to date.
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/game_test_pch.cpp
       CONTENT "// precompiled GoogleTest headers\n")
  add_library(game_test_pch OBJECT ${CMAKE_BINARY_DIR}/game_test_pch.cpp)
  _game_test_settings(game_test_pch)
  target_link_libraries(game_test_pch PRIVATE GTest::gtest GTest::gmock)
  target_precompile_headers(game_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
endfunction()

file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/test_include/GameTestPaths.h
     CONTENT "#pragma once\n#define GAME_TEST_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\"\n#define GAME_TEST_BINARY_DIR \"${CMAKE_BINARY_DIR}\"\n")

function(_game_test_settings target)
  game_target_defaults(${target})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports std::string copies inlined from the precompiled headers as out of bounds
    # (a known false positive); our own libraries keep these warnings.
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
  # Test code needs no optimisation (the code under test keeps its own): unoptimised, the test
  # files, most of what a build compiles, take about half the time.
  target_compile_options(${target} PRIVATE -O0)
  # Where tests find repository files (golden images, example scripts) and build outputs (the
  # sample disc, tools). A header rather than compile definitions: the paths differ between
  # trees, and only the few files that include it then miss the shared compiler cache.
  target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/test_include)
endfunction()

function(game_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;DEPS" ${ARGN})
  _game_test_pch()
  add_executable(${name} ${ARG_SOURCES})
  _game_test_settings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_precompile_headers(${name} REUSE_FROM game_test_pch)
  if(GAME_TEST_PER_CASE)
    gtest_discover_tests(${name}
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
      PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "GAME_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
      DISCOVERY_TIMEOUT 60)
  else()
    # One CTest entry per test program: starting a process per test case costs far more than
    # the cases themselves (most of all under the sanitizers). A failure's output names the case.
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES LABELS ${ARG_LABEL}
                         ENVIRONMENT "GAME_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  endif()
endfunction()

# game_bench(NAME SOURCES ... [DEPS ...])
function(game_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  game_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()

# Adds each listed subfolder that has a CMakeLists.txt yet.
function(game_add_subdirs)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# game_fuzz_seeds(NAME SOURCES ... [DEPS ...] TARGETS fuzz_a fuzz_b ...): a program that writes the
# seed corpora of this folder's fuzz targets at build time. Run as `NAME FOLDER`, it fills
# FOLDER/corpus_<target without "fuzz_"> for each listed target (the folders are emptied first);
# a writer that fails fails the build, not the fuzz run.
function(game_fuzz_seeds name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;TARGETS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  game_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set(_all ALL)
  if(NOT GAME_FUZZ_IN_ALL)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    set(_all)
  endif()
  set(_stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.stamp)
  set(_clean)
  foreach(_target ${ARG_TARGETS})
    string(REGEX REPLACE "^fuzz_" "" _short ${_target})
    list(APPEND _clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_CURRENT_BINARY_DIR}/corpus_${_short})
    list(APPEND _clean COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/corpus_${_short})
  endforeach()
  add_custom_command(OUTPUT ${_stamp}
    ${_clean}
    COMMAND ${name} ${CMAKE_CURRENT_BINARY_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${_stamp}
    DEPENDS ${name}
    COMMENT "Writing the seed corpora of ${ARG_TARGETS}")
  add_custom_target(${name}_corpora ${_all} DEPENDS ${_stamp})
endfunction()

# game_fuzz(NAME SOURCES ... [DEPS ...]): a libFuzzer target (only with GAME_BUILD_FUZZ).
function(game_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  game_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  if(NOT GAME_FUZZ_IN_ALL)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
endfunction()
