#ifndef VORDANE_APP_APP_H_
#define VORDANE_APP_APP_H_

namespace vordane {

// The whole program: parses the command line, wires the platform to the
// program and runs it. Returns the exit status.
int RunApp(int argc, char** argv);

}  // namespace vordane

#endif  // VORDANE_APP_APP_H_
