# The help pictures: each assets/pictures/NAME.pic is compiled by pictc into
# ${DIMEDIT_PICTURE_BUILD_DIR}/NAME.plt, where the editor run from the build
# tree and the unit tests find it; cmake/install.cmake installs them.

add_executable(pictc tools/pictc/pictc.cpp tools/pictc/stroke_font.cpp)

file(GLOB DIMEDIT_PICTURE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/pictures/*.pic)
set(DIMEDIT_PICTURE_FILES "")
foreach(source ${DIMEDIT_PICTURE_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  set(picture ${DIMEDIT_PICTURE_BUILD_DIR}/${name}.plt)
  add_custom_command(
    OUTPUT ${picture}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DIMEDIT_PICTURE_BUILD_DIR}
    COMMAND pictc ${source} ${picture}
    DEPENDS pictc ${source}
    COMMENT "Compiling picture ${name}.plt"
    VERBATIM)
  list(APPEND DIMEDIT_PICTURE_FILES ${picture})
endforeach()

add_custom_target(pictures ALL DEPENDS ${DIMEDIT_PICTURE_FILES})
add_dependencies(dimedit pictures)

# unit_tests and testing are set up after the fragments, so these parts wait
# for the end of the directory: the picture tests read the built pictures,
# and the compiler's own checks run its sources of bad pictures.
function(dimedit_pictures_for_unit_tests)
  if(TARGET unit_tests)
    add_dependencies(unit_tests pictures)
    target_compile_definitions(unit_tests PRIVATE
      DIMEDIT_PICTURE_BUILD_DIR="${DIMEDIT_PICTURE_BUILD_DIR}")
  endif()
  add_test(NAME pictc.sources
           COMMAND bash ${CMAKE_SOURCE_DIR}/tools/pictc/tests/pictc_test.sh $<TARGET_FILE:pictc>)
  add_test(NAME dimtool.picture
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/unit/picture_command_test.sh
                   $<TARGET_FILE:dimtool> ${DIMEDIT_PICTURE_BUILD_DIR})
endfunction()
cmake_language(DEFER CALL dimedit_pictures_for_unit_tests)
