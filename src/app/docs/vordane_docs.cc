// vordane-docs TEMPLATE MAN_PAGE COMPLETION: writes the manual page (from
// its template, dist/vordane.1.in) and the bash completion, both made from
// the option table. Run by the build.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/docs/option_docs.h"

namespace {

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Write(const char* path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: vordane-docs TEMPLATE MAN_PAGE COMPLETION\n");
    return 2;
  }
  std::ifstream check(argv[1]);
  if (!check) {
    std::fprintf(stderr, "vordane-docs: cannot read %s\n", argv[1]);
    return 1;
  }
  std::string error;
  const std::string page = vordane::ManPage(ReadFile(argv[1]), error);
  if (!error.empty()) {
    std::fprintf(stderr, "vordane-docs: %s\n", error.c_str());
    return 1;
  }
  if (!Write(argv[2], page) || !Write(argv[3], vordane::BashCompletion())) {
    std::fprintf(stderr, "vordane-docs: cannot write the files\n");
    return 1;
  }
  return 0;
}
