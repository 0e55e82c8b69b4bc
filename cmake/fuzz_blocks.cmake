# libFuzzer target for blk.dat, the block list (-DDIMEDIT_FUZZ=ON, built with
# clang): its word reader, the look-up of a name and the listing. These are
# compiled into the target itself, so that they carry the fuzzer's coverage
# instrumentation; the rest comes from dimedit_lib.
if(DIMEDIT_FUZZ)
  dimedit_fuzz_target(fuzz_blocks
    ${CMAKE_SOURCE_DIR}/src/core/block_list.cpp ${CMAKE_SOURCE_DIR}/src/panels/arrowhead.cpp)
endif()
