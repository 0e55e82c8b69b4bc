# libFuzzer target for the distance formatters and the distance reader
# (-DDIMEDIT_FUZZ=ON, built with clang). The linear sources are compiled into
# the target itself, so that they carry the fuzzer's coverage instrumentation
# and AddressSanitizer/UBSan checks while dimedit_lib stays as it is.
if(DIMEDIT_FUZZ)
  file(GLOB FUZZ_LINEAR_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/linear/*.cpp)
  add_executable(fuzz_linear ${CMAKE_SOURCE_DIR}/fuzz/fuzz_linear.cpp ${FUZZ_LINEAR_SOURCES})
  target_compile_options(fuzz_linear PRIVATE
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(fuzz_linear PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_linear PRIVATE dimedit_lib)
endif()
