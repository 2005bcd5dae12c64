#include "web/page_form.h"

#include <string_view>

#include "app/option_table.h"

namespace vordane {

void FillFormFromOptionTable(std::string& page) {
  for (const OptionEntry& option : OptionTable()) {
    if (!option.OnWeb()) continue;
    const std::string name(option.web_name);
    const std::pair<std::string, std::string> places[] = {
        // The table's words hold no markup.
        {"{{WORDS " + name + "}}", std::string(option.web_words)},
        {"{{MAXLENGTH " + name + "}}", std::to_string(option.max_characters)},
    };
    for (const auto& [place, value] : places) {
      for (size_t at = page.find(place); at != std::string::npos; at = page.find(place, at)) {
        page.replace(at, place.size(), value);
        at += value.size();
      }
    }
  }
}

}  // namespace vordane
