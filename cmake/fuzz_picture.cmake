# libFuzzer target for the picture renderer (-DDIMEDIT_FUZZ=ON, built with
# clang). The renderer is compiled into the target itself, so that it carries
# the fuzzer's coverage instrumentation; the console services come from
# dimedit_lib.
if(DIMEDIT_FUZZ)
  file(GLOB FUZZ_PICTURE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/pictures/*.cpp)
  dimedit_fuzz_target(fuzz_picture ${FUZZ_PICTURE_SOURCES})
endif()
