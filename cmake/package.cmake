# The Debian package: `cpack -G DEB` in the build folder writes
# dimedit_VERSION-RELEASE_ARCH.deb, the installed tree under /usr with its
# Depends worked out by dpkg-shlibdeps, made as Debian's policy asks so that
# lintian finds no error nor warning in it:
#   - a Debian revision (0.1.0-1): the package is made from the project's
#     own release, not a native Debian package, so its history is
#     share/doc/dimedit/changelog.Debian.gz (assets/debian/changelog);
#   - share/doc/dimedit/copyright in Debian's machine-readable form;
#   - the manual pages compressed (dimedit.1.gz, dimtool.1.gz);
#   - the programs stripped as dh_strip does, and built with Debian's
#     hardening flags (below);
#   - one lintian override, with its reason (assets/debian/lintian-overrides).
# cmake/package/debian_stage.cmake does the rest on the staged tree before
# it is packed.
set(DIMEDIT_MAINTAINER
    "Seed 39cf82af maintainers <maintainers@users.noreply.c-seed-39cf82af.example>")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dimedit)
set(CPACK_PACKAGE_VENDOR "dimedit developers")
set(CPACK_PACKAGE_CONTACT "${DIMEDIT_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DIMEDIT_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen editor for the dimensioning variables of a drawing")
set(CPACK_PACKAGE_DESCRIPTION "\
dimedit shows every dimensioning variable of a CAD drawing on one form of
80 x 25 cells. It reads dim.dat and blk.dat in the drawing's directory,
takes new values typed in the drawing's own notations and writes them
back to dimout.dat, and saves and reads whole sets as RZF settings files.
It runs in a window, in a terminal or headless.
.
dimtool formats and reads dimension text from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the staging script needs from the build.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/package/debian_stage.cmake)
set(CPACK_DIMEDIT_CHANGELOG ${CMAKE_SOURCE_DIR}/assets/debian/changelog)
set(CPACK_DIMEDIT_LINTIAN_OVERRIDES ${CMAKE_SOURCE_DIR}/assets/debian/lintian-overrides)
set(CPACK_DIMEDIT_STRIP "${CMAKE_STRIP}")
set(CPACK_DIMEDIT_MANDIR "${CMAKE_INSTALL_MANDIR}")
set(CPACK_DIMEDIT_DOCDIR "${CMAKE_INSTALL_DOCDIR}")
set(CPACK_DIMEDIT_BINDIR "${CMAKE_INSTALL_BINDIR}")
include(CPack)

# Debian's hardening flags (those of dpkg-buildflags, with bindnow) for the
# installed programs and the libraries they are made of, but where
# sanitizers or the fuzzer instrument the code; _FORTIFY_SOURCE only where
# the code is optimised, as it needs.
function(dimedit_harden)
  if(DIMEDIT_SANITIZE OR DIMEDIT_FUZZ)
    return()
  endif()
  foreach(target dimedit dimtool dimedit_lib dimedit_terminal)
    if(NOT TARGET ${target})
      continue()
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE" OR type STREQUAL "STATIC_LIBRARY")
      target_compile_options(${target} PRIVATE -fstack-protector-strong -Wformat
                             -Werror=format-security
                             $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
      if(type STREQUAL "EXECUTABLE")
        target_link_options(${target} PRIVATE -Wl,-z,relro -Wl,-z,now)
      endif()
    endif()
  endforeach()
endfunction()
cmake_language(DEFER CALL dimedit_harden)
