# libFuzzer target for the script reader of the headless backend
# (-DDIMEDIT_FUZZ=ON, built with clang). The reader and the key and code page
# tables it uses are compiled into the target itself, so that they carry the
# fuzzer's coverage instrumentation.
if(DIMEDIT_FUZZ)
  add_executable(fuzz_script ${CMAKE_SOURCE_DIR}/fuzz/fuzz_script.cpp
    ${CMAKE_SOURCE_DIR}/src/console/platform/headless/script.cpp
    ${CMAKE_SOURCE_DIR}/src/console/platform/keys.cpp)
  target_compile_options(fuzz_script PRIVATE
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(fuzz_script PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_script PRIVATE dimedit_lib)
endif()
