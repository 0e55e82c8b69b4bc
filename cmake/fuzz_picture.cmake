# libFuzzer target for the picture renderer (-DDIMEDIT_FUZZ=ON, built with
# clang). The renderer is compiled into the target itself, so that it carries
# the fuzzer's coverage instrumentation; the console services come from
# dimedit_lib.
if(DIMEDIT_FUZZ)
  file(GLOB FUZZ_PICTURE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/pictures/*.cpp)
  add_executable(fuzz_picture ${CMAKE_SOURCE_DIR}/fuzz/fuzz_picture.cpp ${FUZZ_PICTURE_SOURCES})
  target_compile_options(fuzz_picture PRIVATE
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(fuzz_picture PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_picture PRIVATE dimedit_lib)
endif()
