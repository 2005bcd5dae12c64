/*
 * Settles which form a command writes and words the refusal when none fits. ChooseOutputForm asks
 * one source only: a given format, else "-" as the path, else the path's ending. Its error texts
 * come from ListOutputForms over the same table, so they follow the table's entries and order.
 */
#include "app/output_forms.h"

#include "services/ascii_case.h"

namespace vordane {

std::string ListOutputForms(std::span<const OutputForm> forms, bool endings) {
  std::string list;
  for (size_t i = 0; i < forms.size(); ++i) {
    // Of three forms the second gets ", " before it and the last " or "; of two, just " or ".
    if (i > 0) list += i + 1 == forms.size() ? " or " : ", ";
    list += endings ? forms[i].ending : forms[i].name;
  }
  return list;
}

FormChoice ChooseOutputForm(std::span<const OutputForm> forms, std::string_view path,
                            const std::optional<std::string>& format,
                            std::string_view standard_output_form) {
  FormChoice choice;
  // A given format decides alone: an unknown one is refused even when the path's ending would
  // match.
  if (format) {
    for (size_t i = 0; i < forms.size(); ++i) {
      if (EqualIgnoringAsciiCase(*format, forms[i].name)) choice.index = i;
    }
    if (!choice.index) choice.error = "--format must be " + ListOutputForms(forms, false);
    return choice;
  }
  if (path == "-") {
    for (size_t i = 0; i < forms.size(); ++i) {
      if (forms[i].name == standard_output_form) choice.index = i;
    }
    if (!choice.index) choice.error = "-o - needs --format " + ListOutputForms(forms, false);
    return choice;
  }
  for (size_t i = 0; i < forms.size(); ++i) {
    if (EndsWithIgnoringAsciiCase(path, forms[i].ending) &&
        (!choice.index || forms[i].ending.size() > forms[*choice.index].ending.size())) {
      choice.index = i;
    }
  }
  if (!choice.index) {
    choice.error = "the output must end in " + ListOutputForms(forms, true) +
                   (standard_output_form.empty() ? "" : " (or be - for standard output)") +
                   ", or --format must say its form";
  }
  return choice;
}

}  // namespace vordane
