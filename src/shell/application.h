#pragma once

/// Runs the program: the single-instance check (a later start hands its
/// document to the first one and ends), the program-wide windows, the
/// document named on the command line, and the event loop. Returns the
/// process exit code.
int LancerApplication(int argc, char* argv[]);
