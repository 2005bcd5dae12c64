/*
 * Joins two texts after converting both to CP437, so the sizes compared count characters, not
 * UTF-8 bytes.
 */
#include "services/job_note.h"

#include "services/cp437.h"

namespace vordane {

std::string JobNote(std::string_view what, std::string_view where) {
  std::string note = TextToCp437(what);
  note += ' ';
  const std::string place = TextToCp437(where);
  if (note.size() + place.size() <= kJobNoteWidth) return note + place;
  constexpr std::string_view kCut = "...";
  if (note.size() + kCut.size() >= kJobNoteWidth) return note.substr(0, kJobNoteWidth);
  // At least 1 after the check above; "Saved as " leaves 78 - 9 - 3 = 66.
  const size_t room = kJobNoteWidth - note.size() - kCut.size();
  return note.append(kCut).append(place, place.size() - room, room);
}

}  // namespace vordane
