#ifndef VORDANE_SERVICES_JOB_NOTE_H_
#define VORDANE_SERVICES_JOB_NOTE_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace vordane {

// The most characters of a job's note: the bottom row of the job screen
// shows it from column 2 to column 79.
inline constexpr size_t kJobNoteWidth = 78;

// A note telling the user what became of a printed job, such as "Printing
// to NAME" or "Saved as NAME": `what`, a blank and `where`, as CP437 text
// (a UTF-8 file name shows its characters) of at most kJobNoteWidth
// characters. A `where` too long to fit keeps its end, the file's own name,
// after "...": "Saved as .../room14/worksheet-0537-20261221-093000.pdf".
std::string JobNote(std::string_view what, std::string_view where);

}  // namespace vordane

#endif  // VORDANE_SERVICES_JOB_NOTE_H_
