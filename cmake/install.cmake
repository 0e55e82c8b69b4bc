# What `cmake --install` and the Debian package (`cpack -G DEB`) put in place,
# every folder relative to the prefix (/usr/local by default, /usr in the
# package):
#   bin/dimedit, bin/dimtool
#   share/dimedit/pictures/*.plt        the compiled help pictures
#   share/man/man1/dimedit.1, dimtool.1 the manual pages
#   share/applications/dimedit.desktop  the desktop entry
#   share/icons/hicolor/NxN/apps/dimedit.png, its icon at the usual sizes
#   share/metainfo/dimedit.metainfo.xml the AppStream entry of software centres
#   share/doc/dimedit/copyright         the copyright, in Debian's form
# The Debian package adds what Debian's policy asks beyond that
# (cmake/package.cmake).
# The editor finds its pictures from its own folder (bin/../share/...), so the
# installed tree works under any prefix and wherever it is moved.

install(TARGETS dimedit dimtool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/docs/dimedit.1 ${CMAKE_SOURCE_DIR}/docs/dimtool.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/assets/dimedit.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The AppStream entry names the home page and the screenshots by their web
# addresses; where the project is published, set these two.
set(DIMEDIT_HOMEPAGE "https://dimedit.example.org" CACHE STRING
    "the web address of dimedit's home page, for its AppStream entry")
set(DIMEDIT_SCREENSHOT_URL "${DIMEDIT_HOMEPAGE}/screens" CACHE STRING
    "the web address of the folder of the screenshots (docs/screens/*.png)")
configure_file(${CMAKE_SOURCE_DIR}/assets/dimedit.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/dimedit.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dimedit.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons. The large ones are the word of the logo picture with its
# dimension line: the logo drawn by dimtool, that rectangle of it cut out and
# scaled by make_icon. Below 64 pixels that word cannot be read, so the small
# ones have a drawing of their own, a part and its dimension
# (tools/icons/small-*.design, drawn by make_icon): the 16-pixel drawing
# serves at 16 and, each pixel doubled, at 32, the 48-pixel one at 48.
add_executable(make_icon tools/icons/make_icon.cpp)
target_link_libraries(make_icon PRIVATE PNG::PNG)
set(DIMEDIT_ICON_SIZES 16 32 48 64 128 256)
set(DIMEDIT_ICON_DESIGN_16 ${CMAKE_SOURCE_DIR}/tools/icons/small-16.design)
set(DIMEDIT_ICON_DESIGN_32 ${CMAKE_SOURCE_DIR}/tools/icons/small-16.design)
set(DIMEDIT_ICON_DESIGN_48 ${CMAKE_SOURCE_DIR}/tools/icons/small-48.design)
set(DIMEDIT_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(DIMEDIT_ICON_RECTANGLE 46 20 237 45)
add_custom_command(
  OUTPUT ${DIMEDIT_ICON_DIR}/logo.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DIMEDIT_ICON_DIR}
  COMMAND dimtool picture ${DIMEDIT_PICTURE_BUILD_DIR}/rzlogo.plt ${DIMEDIT_ICON_DIR}/logo.png
  DEPENDS dimtool ${DIMEDIT_PICTURE_BUILD_DIR}/rzlogo.plt
  COMMENT "Drawing the logo for the icons"
  VERBATIM)
set(DIMEDIT_ICON_FILES "")
foreach(size ${DIMEDIT_ICON_SIZES})
  set(icon ${DIMEDIT_ICON_DIR}/hicolor/${size}x${size}/apps/dimedit.png)
  if(DEFINED DIMEDIT_ICON_DESIGN_${size})
    set(design ${DIMEDIT_ICON_DESIGN_${size}})
    set(make COMMAND make_icon --design ${design} ${size} ${icon})
    set(inputs make_icon ${design})
  else()
    set(make COMMAND make_icon ${DIMEDIT_ICON_DIR}/logo.png ${DIMEDIT_ICON_RECTANGLE} ${size} ${icon})
    set(inputs make_icon ${DIMEDIT_ICON_DIR}/logo.png)
  endif()
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DIMEDIT_ICON_DIR}/hicolor/${size}x${size}/apps
    ${make}
    DEPENDS ${inputs}
    COMMENT "Making the ${size}x${size} icon"
    VERBATIM)
  list(APPEND DIMEDIT_ICON_FILES ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(icons ALL DEPENDS ${DIMEDIT_ICON_FILES})

# The pictures are known, and testing is on, at the end of the directory.
# The checks of the installed tree, the package, the documents and the
# README's screenshots; the two that install share the build's install
# manifest and so run one at a time.
function(dimedit_install_pictures_and_checks)
  add_dependencies(icons pictures)
  install(FILES ${DIMEDIT_PICTURE_FILES} DESTINATION ${DIMEDIT_PICTURE_INSTALL_DIR})
  add_test(NAME install.layout
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/install_layout_test.sh ${CMAKE_BINARY_DIR})
  add_test(NAME install.package
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/package_test.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(install.layout install.package PROPERTIES RESOURCE_LOCK install_manifest)
  set_tests_properties(install.package PROPERTIES SKIP_RETURN_CODE 77)
  add_test(NAME docs.pages COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/docs_test.sh
                                   ${CMAKE_SOURCE_DIR})
  set_tests_properties(docs.pages PROPERTIES SKIP_RETURN_CODE 77)
  add_test(NAME docs.screenshots
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/screenshots_test.sh
                   $<TARGET_FILE:dimedit> ${CMAKE_SOURCE_DIR})
endfunction()
cmake_language(DEFER CALL dimedit_install_pictures_and_checks)
