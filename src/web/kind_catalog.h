#ifndef VORDANE_WEB_KIND_CATALOG_H_
#define VORDANE_WEB_KIND_CATALOG_H_

#include <string>
#include <vector>

namespace vordane {

// What the web form offers for one root type of a kind.
struct WebRootChoice {
  std::string name;         // on the command line and in the API: "whole"
  std::string words;        // on the page: "Whole Roots"
  std::vector<int> places;  // the decimal places it asks for (empty: none)
};

// What the web form offers for one kind of equations.
struct WebKindChoice {
  std::string name;           // "linear"
  std::string words;          // "Linear Equations"
  int max_level = 1;          // levels 1 to max_level
  int problems_per_page = 1;  // on a printed worksheet page
  int answers_per_page = 1;   // on a printed answer-key page
  std::vector<WebRootChoice> roots;
};

// The kinds the page and the API offer, in menu order, read from the kinds
// themselves. The one place the web face reads kind information.
const std::vector<WebKindChoice>& WebKindCatalog();

}  // namespace vordane

#endif  // VORDANE_WEB_KIND_CATALOG_H_
