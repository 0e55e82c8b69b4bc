# libFuzzer target for the angle texts and the angle readers
# (-DDIMEDIT_FUZZ=ON, built with clang). The angular sources are compiled into
# the target itself, so that they carry the fuzzer's coverage instrumentation
# and AddressSanitizer/UBSan checks while dimedit_lib stays as it is.
if(DIMEDIT_FUZZ)
  file(GLOB FUZZ_ANGLE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/angular/*.cpp)
  add_executable(fuzz_angle ${CMAKE_SOURCE_DIR}/fuzz/fuzz_angle.cpp ${FUZZ_ANGLE_SOURCES})
  target_compile_options(fuzz_angle PRIVATE
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(fuzz_angle PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_angle PRIVATE dimedit_lib)
endif()
