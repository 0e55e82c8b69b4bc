# libFuzzer target for the console font loader (-DDIMEDIT_FUZZ=ON, built with
# clang). The loader is compiled into the target itself, so that it carries the
# fuzzer's coverage instrumentation; the rest comes from dimedit_lib.
if(DIMEDIT_FUZZ)
  dimedit_fuzz_target(fuzz_font ${CMAKE_SOURCE_DIR}/src/console/platform/psf_font.cpp)
  # The console font loader reads gzip-compressed fonts through zlib.
  target_link_libraries(fuzz_font PRIVATE ZLIB::ZLIB)
endif()
