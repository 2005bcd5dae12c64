#ifndef VORDANE_WEB_WEB_ASSETS_H_
#define VORDANE_WEB_WEB_ASSETS_H_

#include <string_view>

namespace vordane {

// The files under src/web/assets, built into the binary ("index.html",
// "style.css", "app.js"). Empty for a name that is not among them.
std::string_view WebAsset(std::string_view name);

}  // namespace vordane

#endif  // VORDANE_WEB_WEB_ASSETS_H_
