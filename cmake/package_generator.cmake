# Read by CPack once per generator: the tar.gz carries the Linux game, the zip the
# Windows one, each in one folder named like the package; the .deb the installed Linux
# game; the installer the Windows game as the zip has it.
if(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_COMPONENTS_ALL win64)
  set(CPACK_PACKAGE_FILE_NAME "qrnd-${CPACK_PACKAGE_VERSION}-win64")
  set(CPACK_STRIP_FILES OFF)  # the host's strip does not know Windows executables
elseif(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_COMPONENTS_ALL win64)
  set(CPACK_PACKAGE_FILE_NAME "qrnd-${CPACK_PACKAGE_VERSION}-win64-setup")
  set(CPACK_STRIP_FILES OFF)
elseif(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_COMPONENTS_ALL deb)
else()
  set(CPACK_COMPONENTS_ALL linux)
  set(CPACK_PACKAGE_FILE_NAME "qrnd-${CPACK_PACKAGE_VERSION}-linux-x86_64")
endif()
set(CPACK_ARCHIVE_FILE_NAME ${CPACK_PACKAGE_FILE_NAME})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
