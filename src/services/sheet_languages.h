#ifndef VORDANE_SERVICES_SHEET_LANGUAGES_H_
#define VORDANE_SERVICES_SHEET_LANGUAGES_H_

#include <span>
#include <string_view>

namespace vordane {

// A language a sheet can be written in: its code (--language, the
// catalogue's folder) and its name in itself ("Français").
struct SheetLanguage {
  std::string_view code;
  std::string_view name;
};

// English, then the language of every po/LANG.po (by LANG), as the build
// found them (the definition is generated from po/ by
// cmake/VordaneCatalogs.cmake).
std::span<const SheetLanguage> SheetLanguages();

}  // namespace vordane

#endif  // VORDANE_SERVICES_SHEET_LANGUAGES_H_
