# Small helpers so that every folder declares its pieces the same way.
#
#   oruma_library(NAME [PORTABLE] SOURCES ... [DEPS ...])
#   oruma_test(NAME [PORTABLE] [TIMEOUT SECONDS] SOURCES ... [DEPS ...])
#   oruma_fuzzer(NAME SOURCES ... [DEPS ...])     native tree, clang only
#   oruma_bench(NAME SOURCES ... [DEPS ...])      bench tree only
#
# PORTABLE code includes no <windows.h>; it is built in every tree. Everything
# else is built in the windows tree only.
#
# Every test has a time-out, so that a test that hangs fails on its own and the
# run goes on: the default is several times what the longest of the ordinary
# tests takes on a busy machine, far below the time CI gives the whole run. A
# test that is long by design names its own.
set(ORUMA_TEST_TIMEOUT 120)

add_library(oruma_options INTERFACE)
target_include_directories(oruma_options INTERFACE ${PROJECT_SOURCE_DIR})
if(ORUMA_TREE STREQUAL "windows")
  target_compile_options(oruma_options INTERFACE
    -finput-charset=UTF-8 -fexec-charset=GBK -Wall -Wextra -Wno-unused-parameter)
  target_compile_definitions(oruma_options INTERFACE
    WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601 _WIN32_IE=0x0600)
  target_link_options(oruma_options INTERFACE -static -static-libgcc -static-libstdc++)
elseif(ORUMA_TREE STREQUAL "native")
  set(ORUMA_SANITIZE -fsanitize=address,undefined -fno-sanitize-recover=undefined
      -fno-omit-frame-pointer)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(ORUMA_FUZZ ON)
    list(APPEND ORUMA_SANITIZE_COMPILE -fsanitize=fuzzer-no-link)
  endif()
  target_compile_options(oruma_options INTERFACE ${ORUMA_SANITIZE} ${ORUMA_SANITIZE_COMPILE}
    -Wall -Wextra -Wno-unused-parameter -g)
  target_link_options(oruma_options INTERFACE ${ORUMA_SANITIZE})
else()
  target_compile_options(oruma_options INTERFACE -O2 -g)
endif()

function(oruma_library name)
  cmake_parse_arguments(A "PORTABLE" "" "SOURCES;DEPS" ${ARGN})
  if(NOT A_PORTABLE AND NOT ORUMA_TREE STREQUAL "windows")
    return()
  endif()
  add_library(${name} STATIC ${A_SOURCES})
  target_link_libraries(${name} PUBLIC oruma_options ${A_DEPS})
endfunction()

function(oruma_test name)
  cmake_parse_arguments(A "PORTABLE" "TIMEOUT" "SOURCES;DEPS" ${ARGN})
  if(ORUMA_TREE STREQUAL "bench")
    return()
  endif()
  if(NOT A_PORTABLE AND NOT ORUMA_TREE STREQUAL "windows")
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  if(ORUMA_TREE STREQUAL "windows")
    # Our own main: checks the Wine set-up (code page 936) before any test runs.
    target_link_libraries(${name} PRIVATE oruma_wintest_main GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE GTest::gmock_main)
  endif()
  target_link_libraries(${name} PRIVATE oruma_options ${A_DEPS})
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT ${ORUMA_TEST_TIMEOUT})
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${A_TIMEOUT})
endfunction()

function(oruma_fuzzer name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ORUMA_TREE STREQUAL "native" OR NOT ORUMA_FUZZ)
    return()
  endif()
  add_executable(fuzz_${name} ${A_SOURCES})
  target_link_libraries(fuzz_${name} PRIVATE oruma_options ${A_DEPS})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  set_property(GLOBAL APPEND PROPERTY ORUMA_FUZZERS ${name})
endfunction()

function(oruma_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ORUMA_TREE STREQUAL "bench")
    return()
  endif()
  find_package(benchmark REQUIRED)
  add_executable(bench_${name} ${A_SOURCES})
  target_link_libraries(bench_${name} PRIVATE oruma_options benchmark::benchmark ${A_DEPS})
endfunction()

# A benchmark of Windows-only code: a plain program in the windows tree that
# prints its own table; scripts/bench runs it under Wine.
function(oruma_winbench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ORUMA_TREE STREQUAL "windows")
    return()
  endif()
  add_executable(winbench_${name} ${A_SOURCES})
  target_link_libraries(winbench_${name} PRIVATE oruma_options ${A_DEPS})
endfunction()
