#include "web/kind_catalog.h"

#include "worksheets/classic_kinds.h"
#include "worksheets/kinds.h"

namespace vordane {
namespace {

// The registry's kinds, in menu order, as the form offers them.
std::vector<WebKindChoice> ReadCatalog() {
  std::vector<WebKindChoice> catalog;
  for (const Kind* entry : AllKinds()) {
    const KindInfo& settings = entry->info();
    WebKindChoice kind;
    kind.name = std::string(settings.name);
    kind.words = std::string(settings.words.msgid);
    kind.max_level = settings.max_level();
    // The classic page's capacities, for the kinds it prints.
    if (const ClassicKind* classic = ClassicKindOf(*entry)) {
      kind.problems_per_page = classic->settings().layout.problems_per_page;
      kind.answers_per_page = classic->settings().layout.answers_per_page;
    }
    for (const RootType& info : settings.root_types) {
      WebRootChoice root{std::string(info.name), std::string(info.words.msgid), {}};
      // The root types that ask for decimal places take 1 to max_places.
      for (int places = 1; places <= info.max_places; ++places) root.places.push_back(places);
      kind.roots.push_back(std::move(root));
    }
    catalog.push_back(std::move(kind));
  }
  return catalog;
}

}  // namespace

const std::vector<WebKindChoice>& WebKindCatalog() {
  static const std::vector<WebKindChoice> catalog = ReadCatalog();
  return catalog;
}

}  // namespace vordane
