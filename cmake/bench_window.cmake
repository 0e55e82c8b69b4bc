# `ninja bench_window`: the window's start-up to first frame and the cost of
# one present, on a virtual display (needs Xvfb).
if(TARGET dimedit_window)
  add_executable(window_present_bench EXCLUDE_FROM_ALL bench/window_present_bench.cpp)
  target_link_libraries(window_present_bench PRIVATE dimedit_lib dimedit_window)
  add_custom_target(bench_window
    COMMAND bash ${CMAKE_SOURCE_DIR}/bench/window_bench.sh $<TARGET_FILE:dimedit>
            $<TARGET_FILE:window_present_bench>
    DEPENDS dimedit window_present_bench
    USES_TERMINAL
    COMMENT "Timing the window on a virtual display")
endif()
