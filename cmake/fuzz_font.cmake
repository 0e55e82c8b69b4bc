# libFuzzer target for the console font loader (-DDIMEDIT_FUZZ=ON, built with
# clang). The loader is compiled into the target itself, so that it carries the
# fuzzer's coverage instrumentation; the rest comes from dimedit_lib.
if(DIMEDIT_FUZZ)
  add_executable(fuzz_font ${CMAKE_SOURCE_DIR}/fuzz/fuzz_font.cpp
                           ${CMAKE_SOURCE_DIR}/src/console/platform/psf_font.cpp)
  target_compile_options(fuzz_font PRIVATE
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(fuzz_font PRIVATE -fsanitize=fuzzer,address,undefined)
  # The console font loader reads gzip-compressed fonts through zlib.
  target_link_libraries(fuzz_font PRIVATE dimedit_lib ZLIB::ZLIB)
endif()
