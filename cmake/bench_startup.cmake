# `ninja bench_startup`: times the headless editor from start to its settled form.
add_custom_target(bench_startup
  COMMAND bash ${CMAKE_SOURCE_DIR}/bench/startup_bench.sh $<TARGET_FILE:dimedit>
  DEPENDS dimedit
  USES_TERMINAL
  COMMENT "Timing headless start-up")
