# The conformance table (tests/conformance/): one list of steps played on
# every backend, each compared after every event with the headless editor's
# dump. The headless run checks the table itself; the terminal and the
# window drive real backends, alone (RUN_SERIAL), and are skipped (77) where
# tmux, Xvfb or xdotool are missing. The page's run belongs to
# scripts/web-test.sh, which builds the page.
enable_testing()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(DIMEDIT_CONFORMANCE_BACKENDS headless terminal)
if(DIMEDIT_WINDOW AND SDL2_FOUND)
  list(APPEND DIMEDIT_CONFORMANCE_BACKENDS window)
endif()
foreach(backend ${DIMEDIT_CONFORMANCE_BACKENDS})
  add_test(NAME conformance.${backend}
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/conformance/test_conformance.py
                   $<TARGET_FILE:dimedit> $<TARGET_FILE:dimtool> ${CMAKE_SOURCE_DIR} ${backend})
  if(NOT backend STREQUAL "headless")
    set_tests_properties(conformance.${backend} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 RUN_SERIAL TRUE)
  endif()
endforeach()
