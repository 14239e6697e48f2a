// The starter library and templates the program carries, copied into the data
// folders of a fresh account, never over a user's file.

#include "shell/donneesdepart.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString Source = QStringLiteral(DRAVOLIN_TEST_DATA "/../../resources/bibliotheque/");

/// The files under a folder, as paths relative to it.
QStringList Fichiers(const QString& ADossier)
{
    QStringList l;
    QDirIterator it(ADossier, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        l << it.next().mid(ADossier.size() + 1);
    l.sort();
    return l;
}

QByteArray Octets(const QString& AChemin)
{
    QFile f(AChemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(DonneesDepart, CopieeDansUnDossierAbsentOuVide)
{
    for (const char* quoi : {"symboles", "modeles"}) {
        SCOPED_TRACE(quoi);
        const QString source = Source + QString::fromLatin1(quoi);
        const QStringList attendus = Fichiers(source);
        ASSERT_FALSE(attendus.isEmpty());
        QTemporaryDir racine;
        for (const QString& cible :
             {racine.filePath(QStringLiteral("absent/sous")), racine.filePath(QStringLiteral("vide"))}) {
            QDir().mkpath(racine.filePath(QStringLiteral("vide")));
            EXPECT_EQ(InstallerDossierDepart(QStringLiteral(":/bibliotheque/") + QString::fromLatin1(quoi),
                                             cible + u'/'),
                      attendus.size());
            ASSERT_EQ(Fichiers(cible), attendus);
            for (const QString& f : attendus) {
                // The files as they are in the source tree, and the user's to change.
                EXPECT_EQ(Octets(cible + u'/' + f), Octets(source + u'/' + f)) << f.toStdString();
                EXPECT_TRUE(QFileInfo(cible + u'/' + f).isWritable()) << f.toStdString();
            }
        }
    }
}

TEST(DonneesDepart, RienDansUnDossierQuiTientDejaQuelqueChose)
{
    QTemporaryDir racine;
    const QString cible = racine.path() + u'/';
    // The user's own resistor where the starter one would go, and nothing else.
    const QString dossier = cible + QStringLiteral("Ostrune - Générique/");
    QDir().mkpath(dossier);
    QFile f(dossier + QStringLiteral("R (Résistance).xsy"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("mon symbole");
    f.close();
    EXPECT_EQ(InstallerDossierDepart(QStringLiteral(":/bibliotheque/symboles"), cible), 0);
    EXPECT_EQ(Octets(dossier + QStringLiteral("R (Résistance).xsy")), QByteArray("mon symbole"));
    EXPECT_EQ(Fichiers(racine.path()).size(), 1);

    // A library once installed is not installed again over the user's edits.
    QTemporaryDir autre;
    ASSERT_GT(InstallerDossierDepart(QStringLiteral(":/bibliotheque/modeles"), autre.path()), 0);
    QFile n(autre.filePath(QStringLiteral("normal.dm5")));
    ASSERT_TRUE(n.open(QIODevice::WriteOnly | QIODevice::Truncate));
    n.write("modifié");
    n.close();
    QFile::remove(autre.filePath(QStringLiteral("A3 paysage.dm5")));
    EXPECT_EQ(InstallerDossierDepart(QStringLiteral(":/bibliotheque/modeles"), autre.path()), 0);
    EXPECT_EQ(Octets(autre.filePath(QStringLiteral("normal.dm5"))), QByteArray("modifié"));
    EXPECT_FALSE(QFileInfo::exists(autre.filePath(QStringLiteral("A3 paysage.dm5"))));
}

}  // namespace
