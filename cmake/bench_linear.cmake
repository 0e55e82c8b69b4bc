# `ninja bench_linear`: times dimtool batch on 200,000 distance cases.
add_custom_target(bench_linear
  COMMAND bash ${CMAKE_SOURCE_DIR}/bench/linear_bench.sh $<TARGET_FILE:dimtool>
  DEPENDS dimtool
  USES_TERMINAL
  COMMENT "Timing dimtool batch on distance cases")
