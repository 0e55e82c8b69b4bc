# Tests of the window backend. They run on SDL's dummy video driver, which
# needs no display: events are put into SDL's queue and the picture is read
# back from the renderer.
if(DIMEDIT_WINDOW AND SDL2_FOUND)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(window_tests tests/window/window_backend_test.cpp ${DIMEDIT_WINDOW_SOURCES})
  target_link_libraries(window_tests PRIVATE dimedit_lib SDL2::SDL2 GTest::gtest_main)
  gtest_discover_tests(window_tests WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60)
endif()
