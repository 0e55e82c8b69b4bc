# libFuzzer target for the distance formatters and the distance reader
# (-DDIMEDIT_FUZZ=ON, built with clang). The linear sources are compiled into
# the target itself, so that they carry the fuzzer's coverage instrumentation
# and AddressSanitizer/UBSan checks while dimedit_lib stays as it is.
if(DIMEDIT_FUZZ)
  file(GLOB FUZZ_LINEAR_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/linear/*.cpp)
  dimedit_fuzz_target(fuzz_linear ${FUZZ_LINEAR_SOURCES})
endif()
