# libFuzzer target for the angle texts and the angle readers
# (-DDIMEDIT_FUZZ=ON, built with clang). The angular sources are compiled into
# the target itself, so that they carry the fuzzer's coverage instrumentation
# and AddressSanitizer/UBSan checks while dimedit_lib stays as it is.
if(DIMEDIT_FUZZ)
  file(GLOB FUZZ_ANGLE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/angular/*.cpp)
  dimedit_fuzz_target(fuzz_angle ${FUZZ_ANGLE_SOURCES})
endif()
