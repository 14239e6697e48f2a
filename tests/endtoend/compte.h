#pragma once

// A run of the end-to-end program as an ordinary account, as a user starts
// it from the desktop: root may pass over every permission bit, so what a
// read-only file does to a user shows only there. With OptionCompte, main()
// run by root gives the run's home to the account UidCompte (a raw id, no
// entry in /etc/passwd needed) and becomes that account for good before the
// program starts; run by another user, it stays that user. Only the tests of
// that run run (Compte.*).

#include <sys/types.h>

inline constexpr const char* OptionCompte = "--compte";
inline constexpr uid_t UidCompte = 64031;
