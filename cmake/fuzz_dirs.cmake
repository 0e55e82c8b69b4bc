# libFuzzer target for the folders that the settings listing and the PATH
# search look through (-DDIMEDIT_FUZZ=ON, built with clang), made by the
# target in a scratch folder it removes. The File menu and the PATH search
# are compiled into the target itself, so that they carry the fuzzer's
# coverage instrumentation; the rest comes from dimedit_lib.
if(DIMEDIT_FUZZ)
  dimedit_fuzz_target(fuzz_dirs
    ${CMAKE_SOURCE_DIR}/src/panels/file_menu.cpp ${CMAKE_SOURCE_DIR}/src/core/path_search.cpp)
endif()
