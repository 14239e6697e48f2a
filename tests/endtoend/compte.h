#pragma once

// A run of the end-to-end program as an ordinary account, as a user starts
// it from the desktop: root may pass over every permission bit, so what a
// read-only file does to a user shows only there. With OptionCompte, main()
// run by root gives the run's home to the account UidCompte (a raw id, no
// entry in /etc/passwd needed) and becomes that account for good before the
// program starts; run by another user, it stays that user. Only the tests of
// that run run (Compte.*). Started by root, the run keeps root's hand
// (GarderMainDeRoot), through which its tests give a file to another account.

#include <QString>
#include <sys/types.h>

inline constexpr const char* OptionCompte = "--compte";
inline constexpr uid_t UidCompte = 64031;
/// Another account, of no group of the user's.
inline constexpr uid_t UidAutreCompte = 64032;

/// Called by main() as root, before the run becomes the account: keeps a
/// process of root's for DonnerACompte, which serves files and links under
/// ARacine only and ends with the run. False when it could not.
bool GarderMainDeRoot(const QString& ARacine);
/// The run keeps root's hand.
bool MainDeRoot();
/// Gives the file or the link (not followed) AChemin of the run's tree to
/// the account AUid and the group AGid through root's hand; false when the
/// run has none or the change failed.
bool DonnerACompte(const QString& AChemin, uid_t AUid, gid_t AGid);
