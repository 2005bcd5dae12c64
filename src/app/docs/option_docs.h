#ifndef VORDANE_APP_DOCS_OPTION_DOCS_H_
#define VORDANE_APP_DOCS_OPTION_DOCS_H_

// The manual page and the bash completion, made from the option table at
// build time (vordane_docs.cc), so that neither can name an option or a
// value the program does not take, nor miss one.

#include <string>
#include <string_view>

namespace vordane {

// The manual page (mdoc): `page_template` (dist/vordane.1.in) with its
// places filled from the option table:
//   {{SYNOPSIS}}                  every command's synopsis
//   {{OPTIONS program}}           the items of a command's options list
//   {{OPTIONS make}} ...          (make, render, tune, serve)
//   {{ALLOWED make --count}}      an option's allowed values in words
//   {{ROOTS BY KIND}}             each kind's root types
//   {{VERSION}}                   the program's version
// Empty, with `error` set, when a place names nothing known.
std::string ManPage(std::string_view page_template, std::string& error);

// The bash completion script: after each option that takes a value, the
// values it allows (files for a file name, nothing for free text); after a
// command, its options and positional values.
std::string BashCompletion();

}  // namespace vordane

#endif  // VORDANE_APP_DOCS_OPTION_DOCS_H_
