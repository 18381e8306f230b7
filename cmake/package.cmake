# Release packages. `cmake --build build --target package` writes
# qrnd-<version>-linux-x86_64.tar.gz, the Debian package qrnd_<version>_amd64.deb
# (package_deb.cmake) and, with QRND_WIN64 on, qrnd-<version>-win64.zip from the Windows
# build in build/win64 and its installer qrnd-<version>-win64-setup.exe
# (package_nsis.cmake). The tar.gz and the zip are the portable copies: each unpacks
# into one folder that runs as it is (the executable, its libraries, data.QOVRAX, the
# fonts cut down to the characters the game draws (cmake/fonts.cmake), README and
# licences). The .deb and the installer install the game.
option(QRND_WIN64 "Cross-build the game for Windows into win64/ and package it" OFF)

# The packages' asset archive, packed again whenever the asset set is generated again,
# so a package never carries a stale one. It sits in package/, away from the game in
# this folder, which keeps reading the loose data/.
set(QRND_PACKAGE_ARCHIVE ${CMAKE_BINARY_DIR}/package/data.QOVRAX)
add_custom_command(OUTPUT ${QRND_PACKAGE_ARCHIVE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/package
  COMMAND qrnd-pack ${CMAKE_BINARY_DIR}/data ${QRND_PACKAGE_ARCHIVE}
  DEPENDS qrnd-pack assets ${CMAKE_BINARY_DIR}/data/.generated ${QRND_CATALOGUES}
  COMMENT "Packing the asset set for the packages")
add_custom_target(package_archive ALL DEPENDS ${QRND_PACKAGE_ARCHIVE})

# What both packages share.
foreach(component linux win64)
  install(FILES ${QRND_PACKAGE_ARCHIVE} ${CMAKE_SOURCE_DIR}/README.md DESTINATION .
    COMPONENT ${component})
  install(FILES ${QRND_SHIPPED_FONTS} DESTINATION fonts COMPONENT ${component})
  install(FILES /usr/share/doc/fonts-noto-cjk/copyright DESTINATION licences
    RENAME fonts-noto-cjk.txt COMPONENT ${component})
  install(FILES /usr/share/doc/fonts-dejavu-core/copyright DESTINATION licences
    RENAME fonts-dejavu-core.txt COMPONENT ${component})
  # The game's maths functions are translated from musl's.
  install(FILES ${CMAKE_SOURCE_DIR}/src/maths/LICENCE.txt DESTINATION licences
    RENAME musl-maths.txt COMPONENT ${component})
endforeach()

# Linux: the game with the libraries it links beside it in lib/ (found through its
# RPATH); the C library, the C++ runtime and the system's display, sound and font
# configuration stay the machine's own.
set_target_properties(qrnd PROPERTIES INSTALL_RPATH "$ORIGIN/lib")
install(TARGETS qrnd RUNTIME DESTINATION . COMPONENT linux)
install(CODE [[
  file(GET_RUNTIME_DEPENDENCIES EXECUTABLES "${CMAKE_INSTALL_PREFIX}/qrnd"
    RESOLVED_DEPENDENCIES_VAR libs
    PRE_INCLUDE_REGEXES "SDL2|png16|vorbis|ogg|freetype|harfbuzz|graphite2|brotli"
    PRE_EXCLUDE_REGEXES ".*")
  file(INSTALL ${libs} DESTINATION "${CMAKE_INSTALL_PREFIX}/lib" FOLLOW_SYMLINK_CHAIN)
]] COMPONENT linux)
foreach(pkg libsdl2-2.0-0 libsdl2-ttf-2.0-0 libpng16-16 libogg0 libvorbis0a libvorbisfile3
    libfreetype6 libharfbuzz0b libgraphite2-3 libbrotli1)
  if(EXISTS /usr/share/doc/${pkg}/copyright)
    install(FILES /usr/share/doc/${pkg}/copyright DESTINATION licences RENAME ${pkg}.txt
      COMPONENT linux)
  endif()
endforeach()

if(QRND_WIN64)
  set(QRND_WIN64_DIR ${CMAKE_BINARY_DIR}/win64)
  add_custom_target(win64 ALL
    COMMAND ${CMAKE_COMMAND} -E env QRND_WIN64_ICON=${CMAKE_BINARY_DIR}/icons/qrnd.ico
      QRND_VERSION=${QRND_VERSION} bash ${CMAKE_SOURCE_DIR}/scripts/win64-build.sh ${QRND_WIN64_DIR}
    USES_TERMINAL
    COMMENT "Cross-building the game for Windows")
  install(PROGRAMS ${QRND_WIN64_DIR}/qrnd.exe DESTINATION . COMPONENT win64)
  install(CODE "file(GLOB dlls \"${QRND_WIN64_DIR}/*.dll\")
    file(INSTALL \${dlls} DESTINATION \"\${CMAKE_INSTALL_PREFIX}\")" COMPONENT win64)
  install(DIRECTORY ${QRND_WIN64_DIR}/licences/ DESTINATION licences COMPONENT win64)
  # The host's strip does not read Windows executables; mingw's own drops the debug
  # information from the game and the DLLs.
  install(CODE "file(GLOB bins \"\${CMAKE_INSTALL_PREFIX}/*.exe\" \"\${CMAKE_INSTALL_PREFIX}/*.dll\")
    execute_process(COMMAND x86_64-w64-mingw32-strip --strip-debug \${bins})" COMPONENT win64)
endif()

include(${CMAKE_SOURCE_DIR}/cmake/package_deb.cmake)
if(QRND_WIN64)
  add_dependencies(win64 icons)
  include(${CMAKE_SOURCE_DIR}/cmake/package_nsis.cmake)
endif()

set(CPACK_PACKAGE_NAME qrnd)
set(CPACK_PACKAGE_VENDOR "QRND")
set(CPACK_PACKAGE_VERSION ${QRND_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "top-down arena shooter")
set(CPACK_PACKAGE_HOMEPAGE_URL ${QRND_HOMEPAGE})
set(CPACK_GENERATOR TGZ)
find_program(QRND_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(QRND_DPKG_SHLIBDEPS)
  list(APPEND CPACK_GENERATOR DEB)
else()
  message(STATUS "dpkg-shlibdeps (dpkg-dev) is missing: no Debian package")
endif()
if(QRND_WIN64)
  list(APPEND CPACK_GENERATOR ZIP)
  if(QRND_MAKENSIS)
    list(APPEND CPACK_GENERATOR NSIS)
  endif()
endif()
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/package_generator.cmake)
include(CPack)
