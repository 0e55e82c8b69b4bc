# `ninja bench_window`: the window's start-up to first frame and the cost of
# one present, on a virtual display (needs Xvfb).
if(DIMEDIT_WINDOW AND SDL2_FOUND)
  add_executable(window_present_bench EXCLUDE_FROM_ALL bench/window_present_bench.cpp
                 ${DIMEDIT_WINDOW_SOURCES} ${CMAKE_BINARY_DIR}/generated/window_icon_png.cpp)
  target_link_libraries(window_present_bench PRIVATE dimedit_lib SDL2::SDL2)
  add_custom_target(bench_window
    COMMAND bash ${CMAKE_SOURCE_DIR}/bench/window_bench.sh $<TARGET_FILE:dimedit>
            $<TARGET_FILE:window_present_bench>
    DEPENDS dimedit window_present_bench
    USES_TERMINAL
    COMMENT "Timing the window on a virtual display")
endif()
