# libFuzzer target for the readers of dim.dat, settings files and blk.dat
# (-DDIMEDIT_FUZZ=ON, built with clang). The readers are compiled into the
# target itself, so that they carry the fuzzer's coverage instrumentation;
# everything else comes from dimedit_lib.
if(DIMEDIT_FUZZ)
  dimedit_fuzz_target(fuzz_files
    ${CMAKE_SOURCE_DIR}/src/core/dimdat.cpp ${CMAKE_SOURCE_DIR}/src/core/settings_file.cpp
    ${CMAKE_SOURCE_DIR}/src/core/block_list.cpp)
endif()
