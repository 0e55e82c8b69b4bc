# The terminal backend's tests: the output checked through libvterm, and the
# editor run inside tmux.
find_package(PkgConfig REQUIRED)

enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)
pkg_check_modules(VTERM REQUIRED IMPORTED_TARGET vterm)
add_executable(terminal_tests tests/terminal/terminal_backend_test.cpp)
target_link_libraries(terminal_tests PRIVATE dimedit_terminal PkgConfig::VTERM util GTest::gtest_main)
gtest_discover_tests(terminal_tests WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60)

find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME terminal.tmux
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/terminal/test_terminal_tmux.py
                 $<TARGET_FILE:dimedit> $<TARGET_FILE:dimtool> ${CMAKE_SOURCE_DIR})
# It drives a real terminal step by step: alone, so that a loaded machine
# does not starve it.
set_tests_properties(terminal.tmux PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 RUN_SERIAL TRUE)
# Terminals of other kinds: refused (dumb), 8 colours, none; a picture's
# words as characters.
add_test(NAME terminal.kinds
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/terminal/test_terminal_kinds.py
                 $<TARGET_FILE:dimedit> $<TARGET_FILE:dimtool> ${CMAKE_SOURCE_DIR})
set_tests_properties(terminal.kinds PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 RUN_SERIAL TRUE)

# `ninja bench_terminal`: bytes written for a cursor move and a full redraw,
# and the processor time of the idle editor.
add_custom_target(bench_terminal
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/bench/terminal_bench.py $<TARGET_FILE:dimedit>
          ${CMAKE_SOURCE_DIR}
  DEPENDS dimedit
  USES_TERMINAL
  COMMENT "Measuring the terminal backend")
