# Writes OUTPUT, a C++ source that defines vordane::WebAsset() over the files
# ASSETS (paths separated by |), each by its file name. Run as
#   cmake -DOUTPUT=... -DASSETS=... -P EmbedAssets.cmake
string(REPLACE "|" ";" ASSETS "${ASSETS}")
set(body "")
set(table "")
set(index 0)
foreach(asset IN LISTS ASSETS)
  get_filename_component(name "${asset}" NAME)
  file(READ "${asset}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
  string(APPEND body "constexpr unsigned char kAsset${index}[] = {\n${bytes}0};\n")
  string(APPEND table "    {\"${name}\", std::string_view(reinterpret_cast<const char*>(kAsset${index}), ${size})},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUTPUT}.tmp" "// Generated from src/web/assets by cmake/EmbedAssets.cmake: do not edit.
#include \"web/web_assets.h\"

#include <utility>

namespace vordane {
namespace {
${body}
}  // namespace

std::string_view WebAsset(std::string_view name) {
  static const std::pair<std::string_view, std::string_view> kAssets[] = {
${table}  };
  for (const auto& [asset, bytes] : kAssets) {
    if (asset == name) return bytes;
  }
  return {};
}

}  // namespace vordane
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
