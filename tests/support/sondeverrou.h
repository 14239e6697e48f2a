#pragma once

// Looking at a document's lock from outside the code that takes it: a lock
// file's lock as any other open description of the file sees it, so a lock
// held by this process counts as well as one held by another.

#include "foundation/verroudocument.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

/// The lock of a document is held, by this process or another, in any
/// folder of locks. Only looked at: a probe that took the lock, even for a
/// moment, would be a holder.
inline bool VerrouTenu(const QString& ADocument)
{
    for (const QString& fichier : FichiersVerrouDocument(ADocument)) {
        const int fd = ::open(QFile::encodeName(fichier).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct flock f = {};
        f.l_type = F_WRLCK;
        f.l_whence = SEEK_SET;
        const bool tenu = ::fcntl(fd, F_OFD_GETLK, &f) == 0 && f.l_type != F_UNLCK;
        ::close(fd);
        if (tenu)
            return true;
    }
    return false;
}

/// A document's lock held as another program holds it, while this lives: an
/// open description of the lock file of its own, with a write lock on it.
class TVerrouTiers
{
public:
    explicit TVerrouTiers(const QString& ADocument)
        : FFichier(QFile::encodeName(FichierVerrouDocument(ADocument))),
          FDescripteur(::open(FFichier.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        struct flock f = {};
        f.l_type = F_WRLCK;
        f.l_whence = SEEK_SET;
        FTenu = FDescripteur >= 0 && ::fcntl(FDescripteur, F_OFD_SETLK, &f) == 0;
    }
    /// Lets it go as the program does: the file goes first.
    ~TVerrouTiers()
    {
        if (FDescripteur < 0)
            return;
        if (FTenu)
            ::unlink(FFichier.constData());
        ::close(FDescripteur);
    }
    TVerrouTiers(const TVerrouTiers&) = delete;
    TVerrouTiers& operator=(const TVerrouTiers&) = delete;

    /// The lock was had (no one held it).
    bool Tenu() const { return FTenu; }

private:
    QByteArray FFichier;
    int FDescripteur;
    bool FTenu = false;
};
