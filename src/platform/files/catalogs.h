#ifndef VORDANE_PLATFORM_FILES_CATALOGS_H_
#define VORDANE_PLATFORM_FILES_CATALOGS_H_

#include <optional>
#include <string>
#include <string_view>

#include "services/language.h"
#include "services/message_catalog.h"

namespace vordane {

// The compiled catalogues installed with the program: CODE/LC_MESSAGES/
// vordane.mo under locale/ beside the program in a build tree, or under
// ../share/locale/ from its folder in an installed one (/usr/bin/vordane
// reads /usr/share/locale/fr/LC_MESSAGES/vordane.mo). Each is read the
// first time a sheet asks for its language and kept for the run; neither
// the environment nor the machine's locales have a say.

// The catalogue of language `code`, or null with the reason in `error`
// (not installed, unreadable, not a catalogue).
const MessageCatalog* InstalledCatalog(std::string_view code, std::string& error);

// The language `code` as a sheet is written in it: English ("en") needs no
// catalogue; any other language its installed one. Nullopt, with the
// reason in `error`, when that cannot be read.
std::optional<Language> LoadLanguage(std::string_view code, std::optional<DecimalMark> mark,
                                     std::string& error);

}  // namespace vordane

#endif  // VORDANE_PLATFORM_FILES_CATALOGS_H_
