#pragma once

// A run of the end-to-end program where /proc does not show it its own
// descriptors, as in a container or a sandbox whose /proc is another's: with
// OptionSansProc, main() mounts an empty folder on /proc/self/fd, in a mount
// namespace of the process's own, before the program starts, and runs only
// the tests of that run (SansProc.*).

#include <QString>

inline constexpr const char* OptionSansProc = "--sans-proc";

/// Why the program still sees its own descriptors in /proc; empty once
/// main() hid them.
inline QString& RefusSansProc()
{
    static QString refus = QStringLiteral("not started with --sans-proc");
    return refus;
}
