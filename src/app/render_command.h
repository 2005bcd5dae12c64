#ifndef VORDANE_APP_RENDER_COMMAND_H_
#define VORDANE_APP_RENDER_COMMAND_H_

#include "app/options.h"

namespace vordane {

// `vordane render FILE -o OUT.pdf`: reads the saved raw printer stream FILE
// as the printer would print it and writes its pages as the PDF OUT, the
// same PDF a printed job makes (titled with FILE's name). OUT appears only
// when complete. Returns the exit status: 0, or 1 with the reason on
// standard error.
int RunRenderCommand(const RenderCommand& command);

}  // namespace vordane

#endif  // VORDANE_APP_RENDER_COMMAND_H_
