# The message catalogues: each po/LANG.po, compiled by msgfmt into
# LANG/LC_MESSAGES/vordane.mo under locale/ in the build tree (beside the
# program, which finds them there) and installed under share/locale. The
# list of languages a sheet can be written in is generated from the .po
# files and each one's name of its own language, so a language is a .po
# file and nothing else.
#
# Defines the target vordane_catalogs and VORDANE_LANGUAGES_SOURCE, the
# generated source of vordane::SheetLanguages().
find_program(MSGFMT msgfmt)
if(NOT MSGFMT)
  message(FATAL_ERROR "msgfmt is missing: install Debian's gettext (scripts/install-deps.sh build)")
endif()

set(VORDANE_PO_DIR ${PROJECT_SOURCE_DIR}/po)
set(VORDANE_LOCALE_BUILD_DIR ${CMAKE_BINARY_DIR}/locale)
# A new .po file runs the configuration again.
file(GLOB po_files CONFIGURE_DEPENDS ${VORDANE_PO_DIR}/*.po)
list(SORT po_files)
set(VORDANE_LANGUAGE_CODES "")
foreach(po IN LISTS po_files)
  get_filename_component(code ${po} NAME_WE)
  list(APPEND VORDANE_LANGUAGE_CODES ${code})
endforeach()

set(catalogs "")
set(language_rows "")
foreach(code IN LISTS VORDANE_LANGUAGE_CODES)
  if(NOT code MATCHES "^[a-z][a-z][a-z]?(_[A-Z][A-Z])?$")
    message(FATAL_ERROR "po/${code}.po: \"${code}\" is not a language code (fr, es, pt_BR)")
  endif()
  if(code STREQUAL "en")
    message(FATAL_ERROR "po/en.po: English is the sources' own words, with no catalogue")
  endif()
  set(po ${VORDANE_PO_DIR}/${code}.po)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${po})
  # The language's name in itself: the catalogue's translation of "English"
  # in the context "language name".
  file(READ ${po} po_text)
  string(REGEX MATCH "msgctxt \"language name\"[\r\n]+msgid \"English\"[\r\n]+msgstr \"([^\"]+)\""
    found "${po_text}")
  if(NOT found)
    message(FATAL_ERROR "po/${code}.po does not name its language (msgctxt \"language name\", msgid \"English\")")
  endif()
  string(APPEND language_rows "    {\"${code}\", \"${CMAKE_MATCH_1}\"},\n")
  set(mo ${VORDANE_LOCALE_BUILD_DIR}/${code}/LC_MESSAGES/vordane.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VORDANE_LOCALE_BUILD_DIR}/${code}/LC_MESSAGES
    COMMAND ${MSGFMT} --check -o ${mo} ${po}
    DEPENDS ${po}
    COMMENT "Compiling the ${code} message catalogue"
    VERBATIM)
  list(APPEND catalogs ${mo})
  install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${code}/LC_MESSAGES)
endforeach()
add_custom_target(vordane_catalogs ALL DEPENDS ${catalogs})

set(VORDANE_LANGUAGES_SOURCE ${CMAKE_BINARY_DIR}/generated/sheet_languages.cc)
set(languages_text "// Generated from po/*.po by cmake/VordaneCatalogs.cmake: do not edit.
#include \"services/sheet_languages.h\"

namespace vordane {

std::span<const SheetLanguage> SheetLanguages() {
  static constexpr SheetLanguage kLanguages[] = {
    {\"en\", \"English\"},
${language_rows}  };
  return kLanguages;
}

}  // namespace vordane
")
# Written only when it changes, so a configure run rebuilds nothing else.
if(EXISTS ${VORDANE_LANGUAGES_SOURCE})
  file(READ ${VORDANE_LANGUAGES_SOURCE} languages_before)
else()
  set(languages_before "")
endif()
if(NOT languages_before STREQUAL languages_text)
  file(WRITE ${VORDANE_LANGUAGES_SOURCE} "${languages_text}")
endif()
