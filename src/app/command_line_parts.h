#ifndef VORDANE_APP_COMMAND_LINE_PARTS_H_
#define VORDANE_APP_COMMAND_LINE_PARTS_H_

// The pieces of the command-line parser shared by its files: each
// subcommand describes its own options (make_options.cc for `make`), and
// options.cc puts them together. Only these files see CLI11.

#include <CLI/CLI.hpp>
#include <map>
#include <string>
#include <vector>

#include "app/options.h"

namespace vordane {

// Help texts as a reader wants them: the command named in full ("vordane
// make"), a usage line written for each command, and an option's value
// named by a word (--level L) without CLI11's type names, REQUIRED and
// Excludes marks, since the descriptions say what is allowed.
class HelpFormatter : public CLI::Formatter {
 public:
  // The usage line (without "Usage: ") of `command`.
  void SetUsage(const CLI::App* command, std::string usage) { usages_[command] = std::move(usage); }
  std::string UsageOf(const CLI::App* command) const;

  std::string make_usage(const CLI::App* app, std::string name) const override;
  std::string make_option_opts(const CLI::Option* option) const override;

 private:
  std::map<const CLI::App*, std::string> usages_;
};

// A check of a whole number from `low` to `high` that says so in words.
CLI::Validator WholeNumberFrom(int low, int high);

// The values --look and --paper take, in the order their refusals list
// them.
const std::vector<std::string>& LookNames();
const std::vector<std::string>& PaperNames();

// --paper letter|a4, and --look classic|typeset with it.
void AddPaperOption(CLI::App& app, std::string& paper);
void AddLookOptions(CLI::App& app, std::string& look, std::string& paper);

// `vordane make`'s options and help. Returns the subcommand. Without
// `with_options` only its name and summary are added (a command line that
// does not name it needs no more, and its many options take time to add).
CLI::App* DescribeMake(CLI::App& app, HelpFormatter& help, MakeCommand& make,
                       bool with_options = true);

}  // namespace vordane

#endif  // VORDANE_APP_COMMAND_LINE_PARTS_H_
