# `ninja bench_ending`: how soon the programs end without a display, on
# SIGINT and on special files in place of the files they read.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_target(bench_ending
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/bench/ending_bench.py $<TARGET_FILE:dimedit>
          $<TARGET_FILE:dimtool>
  DEPENDS dimedit dimtool
  USES_TERMINAL
  COMMENT "Timing how soon the programs end")
