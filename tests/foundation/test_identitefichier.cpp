/*
 * Tests that FichierRemplaceDepuis, given what IdentiteFichier recorded, reports a replacement
 * only when the inode, the size or the modification time differs. A permission change, a removal
 * or a rename away must not count. Each case starts from a fresh ten-byte file in its own
 * temporary folder, applies one change, and then gives the owner back read and write rights.
 */
#include "foundation/identitefichier.h"

#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

// What tells a file another program wrote from the one a window knows: each
// change below keeps every other mark as it was, so the one it touches must
// tell it alone.

namespace {

// Also checks that the whole buffer was written; a failing ASSERT ends only this helper.
void Ecrire(const QString& AFichier, const QByteArray& AOctets, QIODevice::OpenMode AMode = QIODevice::WriteOnly)
{
    QFile f(AFichier);
    ASSERT_TRUE(f.open(AMode));
    ASSERT_EQ(f.write(AOctets), AOctets.size());
}

/// The file's modification time set back to that of AIdentite.
void RemettreDate(const QString& AFichier, const TIdentiteFichier& AIdentite)
{
    // UTIME_OMIT keeps the access time, and the modification time gets the recorded seconds and
    // nanoseconds, so no mark differs except the one a case targets.
    const struct timespec temps[2] = {{0, UTIME_OMIT}, {time_t(AIdentite.ModifieS), long(AIdentite.ModifieNs)}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(AFichier).constData(), temps, 0), 0);
}

struct TCas
{
    const char* Nom;
    std::function<void(const QString& AFichier, const TIdentiteFichier& AConnue)> Changer;
    bool Remplace;
};

TEST(IdentiteFichier, CeQuiDitQuUnAutreAEcritLeFichier)
{
    const TCas cas[] = {
        {"rien", [](const QString&, const TIdentiteFichier&) {}, false},
        {"droits changés",
         [](const QString& f, const TIdentiteFichier&) { QFile::setPermissions(f, QFile::ReadOwner); }, false},
        {"enlevé", [](const QString& f, const TIdentiteFichier&) { QFile::remove(f); }, false},
        {"renommé ailleurs", [](const QString& f, const TIdentiteFichier&) { QFile::rename(f, f + ".ailleurs"); },
         false},
        {"mêmes octets et date, autre inode",
         [](const QString& f, const TIdentiteFichier& connue) {
             Ecrire(f + ".tmp", "0123456789");
             RemettreDate(f + ".tmp", connue);
             // Renaming over the original swaps in a new inode that holds the same ten bytes and
             // the same date.
             ASSERT_EQ(::rename(QFile::encodeName(f + ".tmp").constData(), QFile::encodeName(f).constData()), 0);
         },
         true},
        {"en place, même taille, autre date",
         [](const QString& f, const TIdentiteFichier& connue) {
             Ecrire(f, "9876543210");
             TIdentiteFichier autre = connue;
             // One nanosecond later, wrapped by the modulo so that the value stays below one
             // second.
             autre.ModifieNs = (connue.ModifieNs + 1) % 1000000000;
             RemettreDate(f, autre);
         },
         true},
        {"en place, même date, autre taille",
         [](const QString& f, const TIdentiteFichier& connue) {
             // Twelve bytes instead of ten, with the old date put back.
             Ecrire(f, "0123456789ab");
             RemettreDate(f, connue);
         },
         true},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // A fresh folder for each case, so a removed or renamed file leaves nothing behind for the
        // next case.
        QTemporaryDir dossier;
        const QString f = dossier.filePath(QStringLiteral("plan.dv5"));
        Ecrire(f, "0123456789");
        const TIdentiteFichier connue = IdentiteFichier(f);
        ASSERT_TRUE(connue.Existe);
        c.Changer(f, connue);
        EXPECT_EQ(FichierRemplaceDepuis(connue, f), c.Remplace);
        QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner);
    }
    // A window that knows no file (a new document) asks nothing.
    QTemporaryDir dossier;
    const QString f = dossier.filePath(QStringLiteral("neuf.dv5"));
    Ecrire(f, "x");
    EXPECT_FALSE(FichierRemplaceDepuis(TIdentiteFichier(), f));
}

}  // namespace
