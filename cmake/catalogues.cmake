# The translations: every language named in po/LINGUAS is compiled by msgfmt from
# po/<code>.po into data/lang/<code>.mo in the asset set (and so into the archive).
# QRND_CATALOGUES lists the compiled files for the steps that read them.
find_program(QRND_MSGFMT msgfmt)
if(NOT QRND_MSGFMT)
  message(FATAL_ERROR "msgfmt not found: install gettext")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/LINGUAS)
file(STRINGS ${CMAKE_SOURCE_DIR}/po/LINGUAS QRND_LINGUAS REGEX "^[^#]")
set(QRND_CATALOGUES "")
foreach(lang ${QRND_LINGUAS})
  string(STRIP "${lang}" lang)
  if(NOT lang MATCHES "^[a-z][a-z][a-z]?(_[A-Z][A-Z])?$")
    message(FATAL_ERROR "po/LINGUAS: '${lang}' is not a language code")
  endif()
  set(mo ${CMAKE_BINARY_DIR}/data/lang/${lang}.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/data/lang
    COMMAND ${QRND_MSGFMT} --check -o ${mo} ${CMAKE_SOURCE_DIR}/po/${lang}.po
    DEPENDS ${CMAKE_SOURCE_DIR}/po/${lang}.po
    COMMENT "Compiling the ${lang} catalogue")
  list(APPEND QRND_CATALOGUES ${mo})
endforeach()
add_custom_target(catalogues ALL DEPENDS ${QRND_CATALOGUES})
