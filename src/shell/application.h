#pragma once

/// Runs the program: creates the application and its main window, opens the
/// document named on the command line and runs the event loop. Returns the
/// process exit code.
int LancerApplication(int argc, char* argv[]);
