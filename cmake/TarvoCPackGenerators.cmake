# Read by cpack for each generator it runs (CPACK_PROJECT_CONFIG_FILE), with
# the variables of CPackConfig.cmake set.

# Every file time in an archive is SOURCE_DATE_EPOCH, which defaults to the
# time of the newest release (packaging/releases.txt), so that two builds of
# one source give the same packages.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_TARVO_RELEASE_EPOCH}")
endif()

# The .deb: the program's symbols go into the debug package beside it
# (tarvo-dbgsym, /usr/lib/debug/.build-id/...), and the split strips the
# program. CPack splits only files that are not stripped yet, so the DEB
# generator must not strip them first; the .tar.gz keeps CPACK_STRIP_FILES.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_STRIP_FILES OFF)
  set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
endif()
