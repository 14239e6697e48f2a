#pragma once

#include <QString>
#include <cstdint>

// What a window remembers of its document's file, to tell a file another
// program wrote since from the one it read or last wrote itself. The
// program's own writes replace the file by a rename, so each of them gives a
// new inode; a program that writes in place changes the size or the
// modification time. The change time is left out: a change of the file's
// mode or owner is no new content.

/// A file as stat() sees it (links followed), or no file.
struct TIdentiteFichier
{
    bool Existe = false;
    uint64_t Peripherique = 0;
    uint64_t Inode = 0;
    int64_t Taille = 0;
    /// The modification time, seconds and nanoseconds since the epoch.
    int64_t ModifieS = 0;
    int64_t ModifieNs = 0;

    friend bool operator==(const TIdentiteFichier&, const TIdentiteFichier&) = default;
};

/// The file at that path now; Existe false when there is none (removed,
/// renamed away) or it cannot be looked at.
TIdentiteFichier IdentiteFichier(const QString& AChemin);

/// The file at AChemin is no longer the one known as AConnue: it exists and
/// differs in its device, inode, size or modification time. A file that no
/// longer exists, or an AConnue that names none, is no such change.
bool FichierRemplaceDepuis(const TIdentiteFichier& AConnue, const QString& AChemin,
                           TIdentiteFichier* AActuelle = nullptr);
