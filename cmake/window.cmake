# The window: its icon embedded in the program (the 64 x 64 icon that
# install.cmake makes from the logo, turned into a C++ array), and its tests.
# Tests of the window backend. They run on SDL's dummy video driver, which
# needs no display: events are put into SDL's queue and the picture is read
# back from the renderer. The tests under Xvfb (tests/window/*_test.py) drive
# the real program on a virtual display of their own and skip when Xvfb is
# missing.
if(TARGET dimedit_window)
  set(DIMEDIT_WINDOW_ICON_PNG ${DIMEDIT_ICON_DIR}/hicolor/64x64/apps/dimedit.png)
  set(DIMEDIT_WINDOW_ICON_CPP ${CMAKE_BINARY_DIR}/generated/window_icon_png.cpp)
  add_custom_command(
    OUTPUT ${DIMEDIT_WINDOW_ICON_CPP}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${DIMEDIT_WINDOW_ICON_PNG} -DOUTPUT=${DIMEDIT_WINDOW_ICON_CPP}
            -P ${CMAKE_SOURCE_DIR}/tools/icons/embed_icon.cmake
    DEPENDS ${DIMEDIT_WINDOW_ICON_PNG} ${CMAKE_SOURCE_DIR}/tools/icons/embed_icon.cmake
    COMMENT "Embedding the window's icon"
    VERBATIM)
  add_custom_target(dimedit_window_icon DEPENDS ${DIMEDIT_WINDOW_ICON_CPP})
  set_source_files_properties(${DIMEDIT_WINDOW_ICON_CPP} TARGET_DIRECTORY dimedit_window
                              PROPERTIES GENERATED TRUE)
  target_sources(dimedit_window PRIVATE ${DIMEDIT_WINDOW_ICON_CPP})
  add_dependencies(dimedit_window dimedit_window_icon)

  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(window_tests tests/window/window_backend_test.cpp)
  target_link_libraries(window_tests PRIVATE dimedit_lib dimedit_window GTest::gtest_main)
  gtest_discover_tests(window_tests WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60)
endif()

# The program in a window on a virtual display of its own (Xvfb, driven with
# xdotool): the picture's size and sharpness, clicks, signals, the message
# without a display, a quiet standard error. Skipped when Xvfb is missing.
if(TARGET dimedit_window)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  foreach(group DisplaySizes Clicks Ending)
    add_test(NAME window.display.${group}
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/window/test_display.py
                     $<TARGET_FILE:dimedit> $<TARGET_FILE:dimtool> ${CMAKE_SOURCE_DIR} ${group})
        # Real windows on a display of their own, one group at a time, so that
    # a loaded machine does not starve them.
    set_tests_properties(window.display.${group} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
                         RUN_SERIAL TRUE)
  endforeach()
  # The window with and without a window manager (openbox): title, frame,
  # minimum size, fullscreen.
  add_test(NAME window.manager
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/window/test_window_manager.py
                   $<TARGET_FILE:dimedit> $<TARGET_FILE:dimtool> ${CMAKE_SOURCE_DIR})
  set_tests_properties(window.manager PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 400 RUN_SERIAL TRUE)
endif()
