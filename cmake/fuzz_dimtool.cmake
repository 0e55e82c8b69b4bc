# libFuzzer target for dimtool's batch lines and command lines
# (-DDIMEDIT_FUZZ=ON, built with clang). dimtool's sources but its main are
# compiled into the target itself, so that they carry the fuzzer's coverage
# instrumentation; the rest comes from dimedit_lib.
if(DIMEDIT_FUZZ)
  file(GLOB FUZZ_DIMTOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/dimtool/*.cpp)
  list(REMOVE_ITEM FUZZ_DIMTOOL_SOURCES ${CMAKE_SOURCE_DIR}/tools/dimtool/main.cpp)
  dimedit_fuzz_target(fuzz_dimtool ${FUZZ_DIMTOOL_SOURCES})
  target_include_directories(fuzz_dimtool PRIVATE ${CMAKE_SOURCE_DIR}/tools/dimtool
                                                  ${CMAKE_BINARY_DIR}/generated)
  target_compile_definitions(fuzz_dimtool PRIVATE DIMEDIT_VERSION="${PROJECT_VERSION}"
    DIMEDIT_PICTURE_DIR_FROM_BIN="${DIMEDIT_PICTURE_DIR_FROM_BIN}")
  target_link_libraries(fuzz_dimtool PRIVATE dimedit_form_table dimedit_platform_native)
endif()
