#ifndef VORDANE_WEB_PAGE_FORM_H_
#define VORDANE_WEB_PAGE_FORM_H_

#include <string>

namespace vordane {

// Fills the page template's places that the option table answers:
// {{WORDS name}} with the words of the web parameter `name` (its label)
// and {{MAXLENGTH name}} with the most characters it takes.
void FillFormFromOptionTable(std::string& page);

// Fills {{LOOK_NEED name}} with the note beside a choice that one look
// alone can make (LookNeeds): "(only with the typeset look)", as an element
// `why-name` that names the look it needs (data-needs-look), so that the
// page's script disables the choice while another look is chosen.
void FillLookNeeds(std::string& page);

// Fills {{PROBLEM_CHOICES}} with the names of the parameters that make a
// sheet's problems (ProblemParameters), separated by spaces.
void FillProblemChoices(std::string& page);

// Fills {{SHEET_FILES}} with a download button for each file of the sheet
// but the worksheet PDF (SheetFileRoutes), which the page shows on its own.
void FillSheetFiles(std::string& page);

}  // namespace vordane

#endif  // VORDANE_WEB_PAGE_FORM_H_
