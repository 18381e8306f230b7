# The Windows installer, qrnd-<version>-win64-setup.exe, made by CPack with Debian's
# NSIS from the files of the zip: the game under Program Files, a Start menu entry and,
# when the player ticks it on the last page, a desktop shortcut, both with the game's
# icon; an uninstaller in the system's list. The installer adds the marker that makes
# the game an installed copy (its player's files in %APPDATA%\qrnd).
find_program(QRND_MAKENSIS makensis)
if(NOT QRND_MAKENSIS)
  message(STATUS "makensis (nsis) is missing: no Windows installer")
  return()
endif()

set(QRND_NSIS_TITLE "QRND -Vellmoreth-")
set(CPACK_NSIS_PACKAGE_NAME ${QRND_NSIS_TITLE})
set(CPACK_NSIS_DISPLAY_NAME ${QRND_NSIS_TITLE})
set(CPACK_PACKAGE_INSTALL_DIRECTORY "QRND")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY ".")
set(CPACK_PACKAGE_EXECUTABLES "qrnd;${QRND_NSIS_TITLE}")
set(CPACK_NSIS_MUI_ICON ${QRND_ICON_FILE})
set(CPACK_NSIS_MUI_UNIICON ${QRND_ICON_FILE})
set(CPACK_NSIS_INSTALLED_ICON_NAME "qrnd.exe")
set(CPACK_NSIS_URL_INFO_ABOUT ${QRND_HOMEPAGE})
set(CPACK_NSIS_CONTACT ${QRND_MAINTAINER})
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/packaging/windows/licence.txt)

# NSIS lines below are written into CPack's configuration as they stand and read again
# there: their quotes and backslashes are escaped twice.
# A 64-bit installer for the 64-bit game (Target): its registry entries land in the
# system's own view, and it runs where only 64-bit programs do (Wine without its 32-bit
# part). The desktop shortcut: a box on the finish page, not ticked (silent installs
# make none).
set(CPACK_NSIS_DEFINES "
  Target amd64-unicode
  !define MUI_FINISHPAGE_SHOWREADME \\\"\\\"
  !define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
  !define MUI_FINISHPAGE_SHOWREADME_TEXT \\\"Put a shortcut on the desktop\\\"
  !define MUI_FINISHPAGE_SHOWREADME_FUNCTION QrndDesktopShortcut
  Function QrndDesktopShortcut
    SetOutPath \\\"$INSTDIR\\\"
    CreateShortCut \\\"$DESKTOP\\\\${QRND_NSIS_TITLE}.lnk\\\" \\\"$INSTDIR\\\\qrnd.exe\\\"
  FunctionEnd")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "
  File \\\"${CMAKE_SOURCE_DIR}/packaging/installed.txt\\\"")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "
  Delete \\\"$INSTDIR\\\\installed.txt\\\"
  Delete \\\"$DESKTOP\\\\${QRND_NSIS_TITLE}.lnk\\\"")
