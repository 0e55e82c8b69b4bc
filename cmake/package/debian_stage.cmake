# Run by cpack on the staged tree of the Debian package before it is packed
# (CPACK_PRE_BUILD_SCRIPTS, set in cmake/package.cmake): the programs
# stripped as dh_strip strips them, the manual pages compressed, the Debian
# changelog added, each file compressed as Debian wants it (gzip -9n: no
# name, no time stamp), and the package's lintian overrides.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT IS_DIRECTORY "${root}/${CPACK_DIMEDIT_BINDIR}")
  message(FATAL_ERROR "debian_stage: no staged programs in ${root}/${CPACK_DIMEDIT_BINDIR}")
endif()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "debian_stage: '${ARGN}' failed: ${status}")
  endif()
endfunction()

foreach(program dimedit dimtool)
  run(${CPACK_DIMEDIT_STRIP} --remove-section=.comment --remove-section=.note --strip-unneeded
      "${root}/${CPACK_DIMEDIT_BINDIR}/${program}")
endforeach()

file(GLOB pages "${root}/${CPACK_DIMEDIT_MANDIR}/man1/*.1")
if(NOT pages)
  message(FATAL_ERROR "debian_stage: no manual pages in ${root}/${CPACK_DIMEDIT_MANDIR}/man1")
endif()
foreach(page ${pages})
  run(gzip -9nf "${page}")
endforeach()

set(changelog "${root}/${CPACK_DIMEDIT_DOCDIR}/changelog.Debian")
file(COPY_FILE "${CPACK_DIMEDIT_CHANGELOG}" "${changelog}")
run(gzip -9nf "${changelog}")

set(overrides "${root}/share/lintian/overrides")
file(MAKE_DIRECTORY "${overrides}")
file(COPY_FILE "${CPACK_DIMEDIT_LINTIAN_OVERRIDES}" "${overrides}/dimedit")
