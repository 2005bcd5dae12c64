/*
 * Hands the process arguments to RunApp and exits with its status.
 */
#include "app/app.h"

int main(int argc, char** argv) { return vordane::RunApp(argc, argv); }
