# The one version line that `dimedit --version` and `dimtool --version`
# print, made from project(VERSION).
configure_file(${CMAKE_SOURCE_DIR}/cmake/version.h.in ${CMAKE_BINARY_DIR}/generated/dimedit_version.h
               @ONLY)
target_include_directories(dimedit PRIVATE ${CMAKE_BINARY_DIR}/generated)
target_include_directories(dimtool PRIVATE ${CMAKE_BINARY_DIR}/generated)
