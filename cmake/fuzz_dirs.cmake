# libFuzzer target for the folders that the settings listing and the PATH
# search look through (-DDIMEDIT_FUZZ=ON, built with clang), made by the
# target in a scratch folder it removes. The File menu and the PATH search
# are compiled into the target itself, so that they carry the fuzzer's
# coverage instrumentation; the rest comes from dimedit_lib.
if(DIMEDIT_FUZZ)
  add_executable(fuzz_dirs ${CMAKE_SOURCE_DIR}/fuzz/fuzz_dirs.cpp
    ${CMAKE_SOURCE_DIR}/src/panels/file_menu.cpp ${CMAKE_SOURCE_DIR}/src/core/path_search.cpp)
  target_compile_options(fuzz_dirs PRIVATE
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(fuzz_dirs PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_dirs PRIVATE dimedit_lib)
endif()
