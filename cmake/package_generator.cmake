# Read by CPack once per generator: the tar.gz carries the Linux game, the zip the
# Windows one, each in one folder named like the package; the .deb the installed Linux
# game; the installer the Windows game as the zip has it.
if(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_COMPONENTS_ALL win64)
  set(CPACK_PACKAGE_FILE_NAME "qrnd-${CPACK_PACKAGE_VERSION}-win64")
  set(CPACK_STRIP_FILES OFF)  # the host's strip does not know Windows executables
elseif(CPACK_GENERATOR STREQUAL "NSIS")
  # The files of the zip as one whole, the project installed limited to the win64
  # component (as components, the installer would ask which to install).
  string(REPLACE ";ALL;" ";win64;" CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_INSTALL_CMAKE_PROJECTS}")
  set(CPACK_MONOLITHIC_INSTALL ON)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  set(CPACK_PACKAGE_FILE_NAME "qrnd-${CPACK_PACKAGE_VERSION}-win64-setup")
  set(CPACK_STRIP_FILES OFF)
elseif(CPACK_GENERATOR STREQUAL "DEB")
  # One package of the deb component's files at their own paths from /, the project
  # installed limited to that component (as a component it would sit in a folder
  # named like the package).
  string(REPLACE ";ALL;" ";deb;" CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_INSTALL_CMAKE_PROJECTS}")
  set(CPACK_DEB_COMPONENT_INSTALL OFF)
else()
  set(CPACK_COMPONENTS_ALL linux)
  set(CPACK_PACKAGE_FILE_NAME "qrnd-${CPACK_PACKAGE_VERSION}-linux-x86_64")
endif()
set(CPACK_ARCHIVE_FILE_NAME ${CPACK_PACKAGE_FILE_NAME})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
