# The Debian package, qrnd_<version>_amd64.deb: the game and the headless runner in
# /usr/games; the asset archive, the fonts (links to Debian's font packages) and the
# marker that makes the game an installed copy in /usr/share/games/qrnd; the desktop
# entry, the icons, the AppStream metainfo, the manual pages and the copyright file.
# dpkg-shlibdeps names the library packages the executables need.

set(QRND_DEB_DIR ${CMAKE_BINARY_DIR}/deb)

# The icons, drawn by the asset generator from the game's emblem (the Windows icon
# file among them).
set(QRND_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(QRND_ICON_FILE ${QRND_ICON_DIR}/qrnd.ico)
add_custom_command(OUTPUT ${QRND_ICON_FILE}
  COMMAND qrnd-assets --icons ${QRND_ICON_DIR}
  DEPENDS qrnd-assets
  COMMENT "Drawing the game's icons")
add_custom_target(icons ALL DEPENDS ${QRND_ICON_FILE})

# The text files, with the version and the project's details filled in; the manual
# pages and the changelog compressed as Debian has them (no time stamp in the gzip).
configure_file(${CMAKE_SOURCE_DIR}/packaging/linux/qrnd.metainfo.xml.in
  ${QRND_DEB_DIR}/${QRND_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/linux/copyright.in ${QRND_DEB_DIR}/copyright @ONLY)
set(QRND_DEB_GZIPPED)
foreach(page qrnd.6 qrnd-headless.6 changelog)
  set(source ${CMAKE_SOURCE_DIR}/packaging/linux/${page})
  if(EXISTS ${source}.in)
    set(source ${source}.in)
  endif()
  configure_file(${source} ${QRND_DEB_DIR}/${page} @ONLY)
  add_custom_command(OUTPUT ${QRND_DEB_DIR}/${page}.gz
    COMMAND gzip -9nf -k ${page}
    WORKING_DIRECTORY ${QRND_DEB_DIR}
    DEPENDS ${QRND_DEB_DIR}/${page})
  list(APPEND QRND_DEB_GZIPPED ${QRND_DEB_DIR}/${page}.gz)
endforeach()
add_custom_target(deb_files ALL DEPENDS ${QRND_DEB_GZIPPED})

# The fonts the game is drawn with, as links into Debian's font packages (relative,
# from /usr/share/games/qrnd/fonts to /usr/share/fonts): the whole faces, whose glyphs
# draw the same pixels as the cut copies the portable packages carry, and which Debian
# wants shared rather than shipped again.
set(QRND_DEB_FONT_FILES /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
file(MAKE_DIRECTORY ${QRND_DEB_DIR}/fonts)
foreach(font ${QRND_DEB_FONT_FILES})
  get_filename_component(name ${font} NAME)
  string(REPLACE "/usr/share/fonts/" "../../../fonts/" target ${font})
  file(CREATE_LINK ${target} ${QRND_DEB_DIR}/fonts/${name} SYMBOLIC)
endforeach()

install(PROGRAMS $<TARGET_FILE:qrnd> $<TARGET_FILE:qrnd-headless> DESTINATION games
  COMPONENT deb)
# The build's executables carry their debugging information and room for a library
# path; the package's find their libraries in the system's places and carry neither.
install(CODE "
  foreach(exe qrnd qrnd-headless)
    set(file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games/\${exe}\")
    file(RPATH_REMOVE FILE \${file})
    execute_process(COMMAND strip --strip-unneeded --remove-section=.comment
      --remove-section=.note \${file} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR \"cannot strip \${file}\")
    endif()
  endforeach()" COMPONENT deb)
install(FILES ${QRND_PACKAGE_ARCHIVE} ${CMAKE_SOURCE_DIR}/packaging/installed.txt
  DESTINATION share/games/qrnd COMPONENT deb)
install(DIRECTORY ${QRND_DEB_DIR}/fonts DESTINATION share/games/qrnd COMPONENT deb)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/linux/qrnd.desktop DESTINATION share/applications
  COMPONENT deb)
install(DIRECTORY ${QRND_ICON_DIR}/hicolor DESTINATION share/icons COMPONENT deb)
install(FILES ${QRND_DEB_DIR}/${QRND_APP_ID}.metainfo.xml DESTINATION share/metainfo
  COMPONENT deb)
install(FILES ${QRND_DEB_DIR}/qrnd.6.gz ${QRND_DEB_DIR}/qrnd-headless.6.gz
  DESTINATION share/man/man6 COMPONENT deb)
install(FILES ${QRND_DEB_DIR}/copyright ${QRND_DEB_DIR}/changelog.gz
  DESTINATION share/doc/qrnd COMPONENT deb)

set(CPACK_DEBIAN_PACKAGE_NAME qrnd)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QRND_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QRND_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A single-player top-down arena shooter: six story chapters of three
missions, free battles on six maps with twelve characters, twenty-two
weapons, four skills and waves of enemies on a 1280 x 720 screen, in
Japanese or English.

The game keeps the player's progress and settings in ~/.local/share/qrnd.")
