#include "web/kind_catalog.h"

#include "worksheets/kinds.h"

namespace vordane {
namespace {

// Decimal systems (menu choice 3, root type 3) ask for 1 or 2 decimal places.
constexpr int kSystemsChoice = 3;
constexpr int kDecimalSystemsRoot = 3;

std::vector<WebKindChoice> ReadCatalog() {
  std::vector<WebKindChoice> catalog;
  for (int choice = 1; choice <= 3; ++choice) {
    const KindSettings& settings = KindForMenuChoice(choice).settings();
    WebKindChoice kind;
    kind.name = std::string(settings.name);
    kind.words = std::string(settings.words);
    kind.max_level = settings.max_level;
    kind.problems_per_page = settings.layout.problems_per_page;
    kind.answers_per_page = settings.layout.answers_per_page;
    for (size_t i = 0; i < settings.root_types.size(); ++i) {
      const RootTypeInfo& info = settings.root_types[i];
      WebRootChoice root{std::string(info.name), std::string(info.words), {}};
      if (choice == kSystemsChoice && static_cast<int>(i) + 1 == kDecimalSystemsRoot) {
        root.places = {1, 2};
      }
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
