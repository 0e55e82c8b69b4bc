# The angle texts follow a fixed order of rounded floating-point operations
# (the degrees/minutes/seconds split, the remainders), so no multiply and add
# may be fused into one rounding, whatever the target's instruction set.
set_source_files_properties(
  ${CMAKE_SOURCE_DIR}/src/angular/display.cpp
  ${CMAKE_SOURCE_DIR}/src/angular/format.cpp
  ${CMAKE_SOURCE_DIR}/src/angular/parse.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/fuzz_angle.cpp
  PROPERTIES COMPILE_OPTIONS -ffp-contract=off)
