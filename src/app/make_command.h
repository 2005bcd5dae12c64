#ifndef VORDANE_APP_MAKE_COMMAND_H_
#define VORDANE_APP_MAKE_COMMAND_H_

#include <optional>
#include <string>

#include "app/options.h"
#include "worksheets/batch.h"

namespace vordane {

// A make command checked against what the kinds offer: the batch to print,
// or the one-line reason it cannot be made.
struct CheckedMake {
  std::optional<BatchRequest> request;  // without sheet numbers and heading yet
  std::string error;
};
CheckedMake CheckMakeCommand(const MakeCommand& make);

// `vordane make`: prints the batch to the output the command names (.pdf,
// .prn, .txt or - for standard output). Returns the exit status: 0 done, 1
// when the heading or the output fails, 2 for a combination the kinds do not
// offer or a --distinct sheet that cannot give enough different problems.
int RunMakeCommand(const MakeCommand& make, const Options& options);

}  // namespace vordane

#endif  // VORDANE_APP_MAKE_COMMAND_H_
