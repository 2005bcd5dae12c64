#ifndef VORDANE_SHELL_SITE_FILE_H_
#define VORDANE_SHELL_SITE_FILE_H_

#include <filesystem>
#include <string>
#include <string_view>

#include "services/program_state.h"

namespace vordane {

// The site file, looked for in the current folder.
inline constexpr std::string_view kSiteFileName = "CDE.DAT";

// The code that ends a site file where it stands (DOS editors wrote one
// after the last line); nothing from it on is read.
inline constexpr char kEndOfFileMarker = 26;

// The last entry of a site file's contents, as CP437 text.
//
// The contents are a list of entries. An entry ends at a comma or at a
// carriage return (one line feed directly after that carriage return goes
// with it), or at the end of the file. Any other line feed is dropped, and
// so is a carriage return directly after it, so lines ended by line feeds
// alone run together. Blanks and tabs at the start of an entry are dropped,
// blanks at its end too. An entry that starts with a double quote runs to
// the next double quote, commas and blanks included; anything after the
// closing quote up to the entry's end is dropped. An empty line is an empty
// entry; blanks and tabs alone after the last comma or line end are no
// entry at all, so the entry before them stands.
//
// Contents that are valid UTF-8 with characters beyond ASCII are read as
// those characters, each turned into its CP437 code, or "?" where CP437 has
// none (a leading byte-order mark is dropped); any other contents are CP437
// bytes as they stand.
std::string SiteLineFromBytes(std::string_view bytes);

// `site_line` from its 9th character on; empty when it has 8 or fewer.
std::string SiteHeadingOf(std::string_view site_line);

// The heading of a site file's contents as UTF-8 with every character it
// holds: the last entry (read by the rules above) from its 9th character
// on. For contents that are not UTF-8, the CP437 heading's characters.
std::string SiteHeadingTextFromBytes(std::string_view bytes);

// The longest site file read.
inline constexpr size_t kMaxSiteFileBytes = 64 * 1024;

// The bytes of the site file at `path`. A file that is missing, cannot be
// read or is not a regular file (a FIFO, a device, a folder) is the failure
// "File not found", its detail naming the file, the folder it was looked
// for in and the reason; a file longer than kMaxSiteFileBytes is the
// failure "File too big".
std::string ReadSiteFileBytes(const std::filesystem::path& path);

// Reads the site file at `path` into SiteLine and sets SiteHeading and
// SiteHeadingText.
void ReadSiteFile(const std::filesystem::path& path, ProgramState& state);

}  // namespace vordane

#endif  // VORDANE_SHELL_SITE_FILE_H_
