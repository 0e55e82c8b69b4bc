# libFuzzer target for dimtool's batch lines and command lines
# (-DDIMEDIT_FUZZ=ON, built with clang). dimtool's sources but its main are
# compiled into the target itself, so that they carry the fuzzer's coverage
# instrumentation; the rest comes from dimedit_lib.
if(DIMEDIT_FUZZ)
  file(GLOB FUZZ_DIMTOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/dimtool/*.cpp)
  list(REMOVE_ITEM FUZZ_DIMTOOL_SOURCES ${CMAKE_SOURCE_DIR}/tools/dimtool/main.cpp)
  add_executable(fuzz_dimtool ${CMAKE_SOURCE_DIR}/fuzz/fuzz_dimtool.cpp ${FUZZ_DIMTOOL_SOURCES})
  target_include_directories(fuzz_dimtool PRIVATE ${CMAKE_SOURCE_DIR}/tools/dimtool
                                                  ${CMAKE_BINARY_DIR}/generated)
  target_compile_definitions(fuzz_dimtool PRIVATE DIMEDIT_VERSION="${PROJECT_VERSION}"
    DIMEDIT_PICTURE_DIR_FROM_BIN="${DIMEDIT_PICTURE_DIR_FROM_BIN}")
  target_compile_options(fuzz_dimtool PRIVATE
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(fuzz_dimtool PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_dimtool PRIVATE dimedit_lib dimedit_form_table dimedit_platform_native)
endif()
