# libFuzzer target for the line editor and the integer, distance and text
# entries (-DDIMEDIT_FUZZ=ON, built with clang), driven by keys through a
# backend of its own. The entries and the readers of the numbers they take
# are compiled into the target itself, so that they carry the fuzzer's
# coverage instrumentation; the rest comes from dimedit_lib.
if(DIMEDIT_FUZZ)
  file(GLOB FUZZ_ENTRY_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/entry/*.cpp
       ${CMAKE_SOURCE_DIR}/src/linear/*.cpp)
  dimedit_fuzz_target(fuzz_entry ${FUZZ_ENTRY_SOURCES}
                            ${CMAKE_SOURCE_DIR}/src/panels/arrowhead.cpp)
endif()
