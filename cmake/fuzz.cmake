# What every libFuzzer target (-DDIMEDIT_FUZZ=ON, built with clang) has: its
# harness and the sources it fuzzes compiled into the target itself, so that
# they carry the fuzzer's coverage instrumentation and the AddressSanitizer
# and UBSan checks, the rest of the program from dimedit_lib. The fragments
# cmake/fuzz_NAME.cmake each make one (scripts/ci-fuzz.sh runs them all).
#   dimedit_fuzz_target(fuzz_NAME source...)
function(dimedit_fuzz_target name)
  add_executable(${name} ${CMAKE_SOURCE_DIR}/fuzz/${name}.cpp ${ARGN})
  target_compile_options(${name} PRIVATE
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE dimedit_lib)
endfunction()
