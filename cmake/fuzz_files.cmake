# libFuzzer target for the readers of dim.dat, settings files and blk.dat
# (-DDIMEDIT_FUZZ=ON, built with clang). The readers are compiled into the
# target itself, so that they carry the fuzzer's coverage instrumentation;
# everything else comes from dimedit_lib.
if(DIMEDIT_FUZZ)
  add_executable(fuzz_files ${CMAKE_SOURCE_DIR}/fuzz/fuzz_files.cpp
    ${CMAKE_SOURCE_DIR}/src/core/dimdat.cpp ${CMAKE_SOURCE_DIR}/src/core/settings_file.cpp
    ${CMAKE_SOURCE_DIR}/src/core/block_list.cpp)
  target_compile_options(fuzz_files PRIVATE
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(fuzz_files PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_files PRIVATE dimedit_lib)
endif()
