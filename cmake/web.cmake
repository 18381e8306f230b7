# The browser side of the build (emscripten, through emcmake): SDL2, SDL2_ttf with
# FreeType, libpng with zlib, libogg and libvorbis come from the folder
# scripts/web-deps.sh built them into (QRND_WEB_DEPS), found through their pkg-config
# files there and nowhere on the host, and are linked statically. The game becomes
# qrnd.js and qrnd.wasm; the page around it is src/platform/web/.
if(NOT QRND_WEB_DEPS AND DEFINED ENV{QRND_WEB_DEPS})
  set(QRND_WEB_DEPS $ENV{QRND_WEB_DEPS})
endif()
if(NOT QRND_WEB_DEPS OR NOT EXISTS ${QRND_WEB_DEPS}/lib/pkgconfig)
  message(FATAL_ERROR "QRND_WEB_DEPS must name the libraries scripts/web-deps.sh built")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${QRND_WEB_DEPS})
set(ENV{PKG_CONFIG_LIBDIR} ${QRND_WEB_DEPS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)

# WebAssembly's 128-bit vectors (every current browser and Node have them) carry the
# picture copies' SSE2 path, which emscripten translates.
add_compile_options(-msimd128 -msse2)

# Static libraries bring nothing along by themselves: each takes the libraries its
# pkg-config file names for static links (FreeType under SDL2_ttf, zlib under libpng,
# libogg under libvorbis). SDL's own flags lose its main() renaming.
function(web_static_links)
  foreach(lib SDL2 SDL2TTF PNG VORBIS)
    get_target_property(flags PkgConfig::${lib} INTERFACE_COMPILE_OPTIONS)
    if(flags)
      list(REMOVE_ITEM flags -Dmain=SDL_main)
      set_target_properties(PkgConfig::${lib} PROPERTIES INTERFACE_COMPILE_OPTIONS "${flags}")
    endif()
    set_property(TARGET PkgConfig::${lib} APPEND PROPERTY
      INTERFACE_LINK_DIRECTORIES ${QRND_WEB_DEPS}/lib)
    # iconv is part of emscripten's C library (SDL's configure, which only compiles its
    # checks, names a library of its own).
    get_target_property(libs PkgConfig::${lib} INTERFACE_LINK_LIBRARIES)
    list(APPEND libs ${${lib}_STATIC_LIBRARIES})
    list(REMOVE_ITEM libs iconv -liconv)
    set_target_properties(PkgConfig::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}")
  endforeach()
endfunction()

# The game in the page. Its loop keeps its shape: Asyncify lets a frame's sleep hand
# the browser its turn and come back where it left. One thread; the page downloads the
# asset archive and the fonts into the file system before the game starts and keeps
# the save folder in IndexedDB itself (storage.js). SDL's page code (sound started by
# the first click or key) needs two of emscripten's library functions nothing else
# brings in.
function(web_game_target target)
  set(funcs ${CMAKE_BINARY_DIR}/page_library_functions.json)
  file(WRITE ${funcs} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  target_link_options(${target} PRIVATE -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${funcs}
    -sASYNCIFY=1 -sASYNCIFY_IGNORE_INDIRECT=1 -sASYNCIFY_STACK_SIZE=65536
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0
    "-sEXPORTED_RUNTIME_METHODS=[FS,ccall,UTF8ToString]")
endfunction()

# The headless runner and the maths fingerprint as Node programs, for the checks that
# the browser's game plays every frame with the same bits as the desktop's: the real
# file system (NODERAWFS), the WebAssembly inside the script (Node does not fetch a
# .wasm by path), and an exit status.
function(web_node_target target)
  target_link_options(${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sSINGLE_FILE=1
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sEXIT_RUNTIME=1 -sNODEJS_CATCH_EXIT=0)
endfunction()
