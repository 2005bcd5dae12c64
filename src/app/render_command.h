#ifndef VORDANE_APP_RENDER_COMMAND_H_
#define VORDANE_APP_RENDER_COMMAND_H_

#include <span>

#include "app/options.h"
#include "app/output_forms.h"

namespace vordane {

// The forms `vordane render` writes (PDF, text), in the order its help
// lists them.
std::span<const OutputForm> RenderOutputForms();

// `vordane render FILE -o OUT`: reads the saved raw printer stream FILE as
// the printer would print it and writes its pages to OUT, in the form
// --format or OUT's ending (.pdf, .txt, in any case) names: the same PDF a
// printed job makes (titled with FILE's name), or the pages as text. OUT
// appears only when complete (see FileWriter), and never replaces FILE
// itself. Returns the exit status: 0; 1 with the reason on standard error;
// 2 for an output it cannot write or when OUT is FILE. A stop signal removes
// the unfinished output and exits 128 + N. A device or FIFO as OUT that
// takes nothing for 30 seconds times `time_scale` fails.
int RunRenderCommand(const RenderCommand& command, double time_scale = 1.0);

}  // namespace vordane

#endif  // VORDANE_APP_RENDER_COMMAND_H_
