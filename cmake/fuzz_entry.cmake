# libFuzzer target for the line editor and the integer, distance and text
# entries (-DDIMEDIT_FUZZ=ON, built with clang), driven by keys through a
# backend of its own. The entries and the readers of the numbers they take
# are compiled into the target itself, so that they carry the fuzzer's
# coverage instrumentation; the rest comes from dimedit_lib.
if(DIMEDIT_FUZZ)
  file(GLOB FUZZ_ENTRY_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/entry/*.cpp
       ${CMAKE_SOURCE_DIR}/src/linear/*.cpp)
  add_executable(fuzz_entry ${CMAKE_SOURCE_DIR}/fuzz/fuzz_entry.cpp ${FUZZ_ENTRY_SOURCES}
                            ${CMAKE_SOURCE_DIR}/src/panels/arrowhead.cpp)
  target_compile_options(fuzz_entry PRIVATE
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(fuzz_entry PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_entry PRIVATE dimedit_lib)
endif()
