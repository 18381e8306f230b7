# The fonts shipped beside the game in fonts/: the Japanese face of Noto Sans CJK and
# DejaVu Sans (the Latin fallback), cut down by tools/fonts/subset_fonts.py to the
# characters the game draws in the languages of po/LINGUAS. The game and the headless
# runner of this folder read them (they sit beside the executables), and the packages
# carry them. QRND_SHIPPED_FONTS lists them for the steps that ship them.
set(QRND_FONT_MAIN_SOURCE /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc)
set(QRND_FONT_LATIN_SOURCE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(QRND_FONTS_DIR ${CMAKE_BINARY_DIR}/fonts)
set(QRND_SHIPPED_FONTS ${QRND_FONTS_DIR}/NotoSansCJK-Regular.ttc ${QRND_FONTS_DIR}/DejaVuSans.ttf)
set(QRND_FONT_CHARACTERS ${QRND_FONTS_DIR}/characters.txt)

foreach(font ${QRND_FONT_MAIN_SOURCE} ${QRND_FONT_LATIN_SOURCE})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} not found: install fonts-noto-cjk and fonts-dejavu-core")
  endif()
endforeach()

# Debian's interpreter first: its fontTools comes with python3-fonttools.
find_program(QRND_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(QRND_PYTHON3 python3)
execute_process(COMMAND ${QRND_PYTHON3} -c "import fontTools.subset"
  RESULT_VARIABLE QRND_NO_FONTTOOLS OUTPUT_QUIET ERROR_QUIET)
if(NOT QRND_PYTHON3 OR QRND_NO_FONTTOOLS)
  message(FATAL_ERROR "fontTools not found for ${QRND_PYTHON3}: install python3-fonttools")
endif()

set(QRND_FONT_LANGUAGES "")
foreach(lang ${QRND_LINGUAS})
  string(STRIP "${lang}" lang)
  list(APPEND QRND_FONT_LANGUAGES ${lang})
endforeach()

add_custom_command(OUTPUT ${QRND_SHIPPED_FONTS} ${QRND_FONT_CHARACTERS}
  COMMAND ${QRND_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/fonts/subset_fonts.py
    --pot ${CMAKE_SOURCE_DIR}/po/qrnd.pot --catalogues ${CMAKE_BINARY_DIR}/data/lang
    --languages ${QRND_FONT_LANGUAGES} --out ${QRND_FONTS_DIR}
    --font ${QRND_FONT_MAIN_SOURCE}@0=NotoSansCJK-Regular.ttc
    --font ${QRND_FONT_LATIN_SOURCE}=DejaVuSans.ttf
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/fonts/subset_fonts.py ${CMAKE_SOURCE_DIR}/po/qrnd.pot
    ${QRND_CATALOGUES} ${QRND_FONT_MAIN_SOURCE} ${QRND_FONT_LATIN_SOURCE}
  COMMENT "Cutting the shipped fonts down to the characters the game draws")
add_custom_target(fonts ALL DEPENDS ${QRND_SHIPPED_FONTS} ${QRND_FONT_CHARACTERS})
add_dependencies(fonts catalogues)
