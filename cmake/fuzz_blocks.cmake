# libFuzzer target for blk.dat, the block list (-DDIMEDIT_FUZZ=ON, built with
# clang): its word reader, the look-up of a name and the listing. These are
# compiled into the target itself, so that they carry the fuzzer's coverage
# instrumentation; the rest comes from dimedit_lib.
if(DIMEDIT_FUZZ)
  add_executable(fuzz_blocks ${CMAKE_SOURCE_DIR}/fuzz/fuzz_blocks.cpp
    ${CMAKE_SOURCE_DIR}/src/core/block_list.cpp ${CMAKE_SOURCE_DIR}/src/panels/arrowhead.cpp)
  target_compile_options(fuzz_blocks PRIVATE
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(fuzz_blocks PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_blocks PRIVATE dimedit_lib)
endif()
