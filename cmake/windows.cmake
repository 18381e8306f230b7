# The Windows side of the build: SDL2 from the cross-built libraries without SDL's
# main() wrapper (the game has its own main), and the DLLs each executable needs
# copied beside it so the build folder runs as it is, under Wine too.
pkg_check_modules(SDL2 REQUIRED sdl2)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${SDL2_INCLUDE_DIRS})
target_link_directories(PkgConfig::SDL2 INTERFACE ${SDL2_LIBRARY_DIRS})
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2)
target_compile_definitions(PkgConfig::SDL2 INTERFACE SDL_MAIN_HANDLED)

# The libraries are linked statically, SDL2 and SDL2_ttf stay DLLs; the C++ runtime
# comes along as DLLs too.
set(QRND_WIN64_DLLS ${QRND_WIN64_DEPS}/bin/SDL2.dll ${QRND_WIN64_DEPS}/bin/SDL2_ttf.dll)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    foreach(dir /usr/${QRND_MINGW}/lib /usr/lib/gcc/${QRND_MINGW}/*-posix)
      file(GLOB found ${dir}/${dll})
      if(found)
        list(GET found 0 path)
      endif()
    endforeach()
  endif()
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "The mingw-w64 runtime ${dll} is missing")
  endif()
  list(APPEND QRND_WIN64_DLLS ${path})
endforeach()

# Fonts shipped with the game: Noto Sans CJK (the Japanese face) and DejaVu Sans.
set(QRND_FONT_FILES /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)

# Copies the DLLs and the fonts next to the executables after each build.
function(windows_runtime_beside)
  add_custom_target(win64_runtime ALL
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QRND_WIN64_DLLS} ${CMAKE_BINARY_DIR}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QRND_FONT_FILES} ${CMAKE_BINARY_DIR}/fonts
    COMMENT "Copying the DLLs and fonts beside the Windows executables")
  foreach(target ${ARGN})
    add_dependencies(${target} win64_runtime)
  endforeach()
endfunction()

# libpng, libvorbis and libogg are static libraries: they bring what they use
# themselves (zlib, the maths library). SDL2_ttf's flags lose SDL's main() renaming.
function(windows_static_links)
  get_target_property(flags PkgConfig::SDL2TTF INTERFACE_COMPILE_OPTIONS)
  list(REMOVE_ITEM flags -Dmain=SDL_main)
  set_target_properties(PkgConfig::SDL2TTF PROPERTIES INTERFACE_COMPILE_OPTIONS "${flags}")
  foreach(lib PNG VORBIS)
    set_property(TARGET PkgConfig::${lib} APPEND PROPERTY
      INTERFACE_LINK_LIBRARIES ${${lib}_STATIC_LIBRARIES})
  endforeach()
endfunction()

# The icon (resource 101) and the version information of each executable. The icon is
# the Linux build's drawing of the game's emblem, QRND_WIN64_ICON; without one the
# executables carry the version information alone.
set(QRND_WIN64_ICON "" CACHE FILEPATH "The game's icon file (qrnd-assets --icons DIR writes DIR/qrnd.ico)")
enable_language(RC)
function(windows_resources)
  set(QRND_RC_ICON "")
  if(QRND_WIN64_ICON AND EXISTS "${QRND_WIN64_ICON}")
    set(QRND_RC_ICON "101 ICON \"${QRND_WIN64_ICON}\"")
  else()
    message(STATUS "No icon file (QRND_WIN64_ICON): the executables have no icon")
  endif()
  string(REGEX MATCHALL "[0-9]+" parts "${QRND_VERSION}")
  list(APPEND parts 0 0 0 0)
  list(SUBLIST parts 0 4 parts)
  string(REPLACE ";" "," QRND_RC_VERSION "${parts}")
  foreach(target ${ARGN})
    set(QRND_RC_NAME ${target})
    set(rc ${CMAKE_BINARY_DIR}/${target}.rc)
    configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/qrnd.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
    if(QRND_RC_ICON)
      set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${QRND_WIN64_ICON}")
    endif()
  endforeach()
endfunction()
