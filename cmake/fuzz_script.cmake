# libFuzzer target for the script reader of the headless backend
# (-DDIMEDIT_FUZZ=ON, built with clang). The reader and the key and code page
# tables it uses are compiled into the target itself, so that they carry the
# fuzzer's coverage instrumentation.
if(DIMEDIT_FUZZ)
  dimedit_fuzz_target(fuzz_script
    ${CMAKE_SOURCE_DIR}/src/console/platform/headless/script.cpp
    ${CMAKE_SOURCE_DIR}/src/console/platform/keys.cpp)
endif()
