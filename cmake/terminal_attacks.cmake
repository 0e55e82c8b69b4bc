# What a terminal can send, and what can happen to the editor running in one:
# the input decoding's unit tests, and the editor on a pseudo-terminal and in
# tmux against floods, unknown sequences, a terminal that goes away, stops
# and signals (tests/terminal/test_terminal_attacks.py).
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)
add_executable(terminal_decode_tests tests/terminal/terminal_decode_test.cpp)
target_link_libraries(terminal_decode_tests PRIVATE dimedit_terminal GTest::gtest_main)
gtest_discover_tests(terminal_decode_tests WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                     DISCOVERY_TIMEOUT 60)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME terminal.attacks
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/terminal/test_terminal_attacks.py
                 $<TARGET_FILE:dimedit> $<TARGET_FILE:dimtool> ${CMAKE_SOURCE_DIR})
# Real terminals, step by step: alone, so that a loaded machine does not
# starve them.
set_tests_properties(terminal.attacks PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 RUN_SERIAL TRUE)
