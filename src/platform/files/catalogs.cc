/*
 * Turns a language code into a Language backed by a parsed message catalogue. LoadLanguage settles
 * English itself and passes other codes to InstalledCatalog, which looks in a map guarded by a
 * mutex and, on a miss, has Load find, read and parse the file. Failure comes back as null or
 * nullopt, with the reason in the caller's string.
 */
#include "platform/files/catalogs.h"

#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

#include "platform/files/program_folder.h"

namespace vordane {
namespace {

constexpr const char* kDomain = "vordane";

// Either `catalog` is set and `error` empty, or `catalog` is null and `error` says why.
struct Loaded {
  std::unique_ptr<const MessageCatalog> catalog;
  std::string error;
};

// The file of `code`'s catalogue: the first of the program's folders that
// holds it, else the installed tree's name (for the reason it is missing).
std::string CatalogPath(std::string_view code) {
  const std::string folder = ProgramFolder();
  const std::string file = std::string(code) + "/LC_MESSAGES/" + kDomain + ".mo";
  const std::string candidates[] = {folder + "/locale/" + file,
                                    folder + "/../share/locale/" + file};
  for (const std::string& candidate : candidates) {
    if (std::ifstream(candidate).good()) return candidate;
  }
  return candidates[1];
}

Loaded Load(std::string_view code) {
  const std::string path = CatalogPath(code);
  std::ifstream in(path, std::ios::binary);
  if (!in) return {nullptr, "no catalogue of the language " + std::string(code) + ": " + path};
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string why;
  std::optional<MessageCatalog> catalog = MessageCatalog::Parse(bytes.str(), why);
  if (!catalog) return {nullptr, path + ": " + why};
  return {std::make_unique<const MessageCatalog>(std::move(*catalog)), ""};
}

}  // namespace

const MessageCatalog* InstalledCatalog(std::string_view code, std::string& error) {
  // Read once per language and kept, so sheets of any thread share it.
  static std::mutex mutex;
  // Map nodes stay put as languages are added, so pointers already handed out remain valid.
  static std::map<std::string, Loaded, std::less<>> loaded;
  std::lock_guard<std::mutex> lock(mutex);
  auto found = loaded.find(code);
  // A failed load is kept too: a catalogue installed later is not seen until the program restarts.
  // Loading happens under the lock, so other callers wait for it.
  if (found == loaded.end()) found = loaded.emplace(std::string(code), Load(code)).first;
  if (found->second.catalog == nullptr) error = found->second.error;
  return found->second.catalog.get();
}

std::optional<Language> LoadLanguage(std::string_view code, std::optional<DecimalMark> mark,
                                     std::string& error) {
  // An empty code counts as English; `error` is left untouched.
  if (code.empty() || code == "en") return Language("en", nullptr, mark);
  const MessageCatalog* catalog = InstalledCatalog(code, error);
  if (catalog == nullptr) return std::nullopt;
  return Language(std::string(code), catalog, mark);
}

}  // namespace vordane
