#ifndef VORDANE_WEB_PAGE_FORM_H_
#define VORDANE_WEB_PAGE_FORM_H_

#include <string>

namespace vordane {

// Fills the page template's places that the option table answers:
// {{WORDS name}} with the words of the web parameter `name` (its label)
// and {{MAXLENGTH name}} with the most characters it takes.
void FillFormFromOptionTable(std::string& page);

}  // namespace vordane

#endif  // VORDANE_WEB_PAGE_FORM_H_
