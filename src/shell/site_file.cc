#include "shell/site_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>

#include "services/cp437.h"
#include "services/failure.h"

namespace vordane {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The contents with their line feeds taken out: one directly after a
// carriage return goes with it (a line end); any other is dropped, and a
// carriage return directly after such a line feed with it.
std::string WithoutLineFeeds(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  bool after_kept_return = false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\n') {
      if (!after_kept_return && i + 1 < bytes.size() && bytes[i + 1] == '\r') ++i;
      after_kept_return = false;
      continue;
    }
    out += c;
    after_kept_return = c == '\r';
  }
  return out;
}

bool EndsEntry(char c) { return c == ',' || c == '\r'; }

// The last entry of contents without line feeds. An entry starts wherever
// anything but blanks and tabs is left to read: blanks and tabs alone after
// the last comma or line end (a stray blank an editor left) are no entry.
std::string LastEntry(std::string_view text) {
  std::string last;
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i == n) break;
    if (text[i] == '"') {
      const size_t open = i + 1;
      const size_t close = std::min(text.find('"', open), n);
      last.assign(text.substr(open, close - open));
      i = close;
      while (i < n && !EndsEntry(text[i])) ++i;
    } else {
      const size_t start = i;
      while (i < n && !EndsEntry(text[i])) ++i;
      size_t end = i;
      while (end > start && text[end - 1] == ' ') --end;
      last.assign(text.substr(start, end - start));
    }
    if (i < n) ++i;  // the comma or carriage return that ended the entry
  }
  return last;
}

// "File not found", naming the file, the folder it was looked for in and
// what the system said (0: the name is not a regular file).
[[noreturn]] void FailNotFound(const std::filesystem::path& path, int error) {
  std::error_code ignored;
  std::filesystem::path folder = std::filesystem::absolute(path, ignored).parent_path();
  if (folder.empty()) folder = path.parent_path();
  const std::string reason = error == 0 ? "not a regular file" : std::strerror(error);
  Fail(kFileNotFound,
       path.filename().string() + " was looked for in " + folder.string() + " (" + reason + ")");
}

}  // namespace

std::string SiteLineFromBytes(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find(kEndOfFileMarker));
  if (!IsUtf8BeyondAscii(bytes)) return LastEntry(WithoutLineFeeds(bytes));
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  // The entry rules are read on the UTF-8 bytes: every byte they look at is
  // ASCII, which never occurs inside a longer character, whereas a character
  // such as U+266A would become CP437 code 13, a carriage return.
  return Utf8ToCp437(LastEntry(WithoutLineFeeds(bytes)));
}

std::string SiteHeadingOf(std::string_view site_line) {
  if (site_line.size() <= 8) return {};
  return std::string(site_line.substr(8));
}

std::string SiteHeadingTextFromBytes(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find(kEndOfFileMarker));
  if (!IsUtf8BeyondAscii(bytes)) return Cp437ToUtf8(SiteHeadingOf(SiteLineFromBytes(bytes)));
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  const std::string line = LastEntry(WithoutLineFeeds(bytes));
  // From the 9th character on, counted as characters, not bytes.
  std::string_view rest = line;
  for (int skipped = 0; skipped < 8 && !rest.empty(); ++skipped) {
    rest.remove_prefix(DecodeUtf8(rest).value_or(Utf8Char{0xFFFD, 1}).length);
  }
  return std::string(rest);
}

std::string ReadSiteFileBytes(const std::filesystem::path& path) {
  // Opened without waiting (a FIFO would block until a writer came) and
  // read only when it is a regular file, up to a limit.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) FailNotFound(path, errno);
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    const int error = errno;
    close(fd);
    FailNotFound(path, error);
  }
  if (!S_ISREG(info.st_mode)) {
    close(fd);
    FailNotFound(path, S_ISDIR(info.st_mode) ? EISDIR : 0);
  }
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      close(fd);
      FailNotFound(path, error);
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<size_t>(got));
    if (bytes.size() > kMaxSiteFileBytes) {
      close(fd);
      Fail(kFileTooBig, path.filename().string() + " is longer than " +
                            std::to_string(kMaxSiteFileBytes) + " bytes");
    }
  }
  close(fd);
  return bytes;
}

void ReadSiteFile(const std::filesystem::path& path, ProgramState& state) {
  const std::string bytes = ReadSiteFileBytes(path);
  state.SiteLine = SiteLineFromBytes(bytes);
  state.SiteHeading = SiteHeadingOf(state.SiteLine);
  state.SiteHeadingText = SiteHeadingTextFromBytes(bytes);
}

}  // namespace vordane
