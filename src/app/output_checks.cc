#include "app/output_checks.h"

#include <unistd.h>

namespace vordane {

bool IsHeadingShortEnough(std::string_view utf8) {
  int characters = 0;
  for (char c : utf8) {
    // Continuation bytes (10xxxxxx) belong to the character before them.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    if (characters > kMaxHeadingCharacters) return false;
  }
  return true;
}

bool StandardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

}  // namespace vordane
