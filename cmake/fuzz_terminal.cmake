# libFuzzer target for the terminal's input decoding (-DDIMEDIT_FUZZ=ON,
# built with clang): bytes in, keys, characters and mouse reports out. The
# decoder and the key table are compiled into the target itself, so that
# they carry the fuzzer's coverage instrumentation.
if(DIMEDIT_FUZZ)
  dimedit_fuzz_target(fuzz_terminal
    ${CMAKE_SOURCE_DIR}/src/console/platform/terminal/terminal_sequences.cpp
    ${CMAKE_SOURCE_DIR}/src/console/platform/terminal/terminal_char_keys.cpp
    ${CMAKE_SOURCE_DIR}/src/console/platform/terminal/terminal_mouse.cpp
    ${CMAKE_SOURCE_DIR}/src/console/platform/keymap.cpp)
endif()
