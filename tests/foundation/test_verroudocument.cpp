#include "foundation/verroudocument.h"
#include "support/gardevaleur.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(VerrouDocument, UnFichierSousSesDifferentsChemins)
{
    QTemporaryDir d;
    const QString vrai = QFileInfo(d.path()).canonicalFilePath();
    const QString doc = d.filePath(QStringLiteral("plan.dv5"));
    QFile(doc).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QDir(d.path()).mkdir(QStringLiteral("sous")));
    ASSERT_TRUE(QFile::link(doc, d.filePath(QStringLiteral("lien.dv5"))));
    ASSERT_TRUE(QFile::link(d.filePath(QStringLiteral("sous")), d.filePath(QStringLiteral("dossierlie"))));
    const struct
    {
        QString Chemin;
        QString Canonique;
    } cas[] = {
        {doc, vrai + QStringLiteral("/plan.dv5")},
        {d.filePath(QStringLiteral("lien.dv5")), vrai + QStringLiteral("/plan.dv5")},
        {d.filePath(QStringLiteral("sous/../plan.dv5")), vrai + QStringLiteral("/plan.dv5")},
        // Not there yet (a Save As target): its folder resolved.
        {d.filePath(QStringLiteral("dossierlie/nouveau.dv5")), vrai + QStringLiteral("/sous/nouveau.dv5")},
        {d.filePath(QStringLiteral("absent/../absent/x.dv5")),
         QDir::cleanPath(d.filePath(QStringLiteral("absent/x.dv5")))},
    };
    for (const auto& c : cas)
        EXPECT_EQ(CheminCanonique(c.Chemin), c.Canonique) << c.Chemin.toStdString();
    EXPECT_EQ(FichierVerrouDocument(doc), FichierVerrouDocument(d.filePath(QStringLiteral("lien.dv5"))));
    EXPECT_NE(FichierVerrouDocument(doc), FichierVerrouDocument(d.filePath(QStringLiteral("sous/nouveau.dv5"))));
}

TEST(VerrouDocument, DansUnDossierPriveQuelleQueSoitLaLongueurDuChemin)
{
    // A runtime folder whose path no socket could take still holds the
    // locks; one open to others is passed over, and left as it is.
    QTemporaryDir racine;
    const QString longue = racine.filePath(QString(150, u'r'));
    ASSERT_TRUE(QDir().mkpath(longue));
    ASSERT_EQ(::chmod(QFile::encodeName(longue).constData(), 0700), 0);
    {
        TGardeEnvironnement execution("XDG_RUNTIME_DIR", QFile::encodeName(longue));
        const QString dossier = DossierVerrousDocuments();
        EXPECT_EQ(dossier, longue + QStringLiteral("/dravolin-documents"));
        struct stat etat = {};
        ASSERT_EQ(::lstat(QFile::encodeName(dossier).constData(), &etat), 0);
        EXPECT_EQ(etat.st_mode & 0777, 0700u);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(longue).constData(), 0755), 0);
    TGardeEnvironnement execution("XDG_RUNTIME_DIR", QFile::encodeName(longue));
    TGardeEnvironnement temporaire("TMPDIR", QFile::encodeName(racine.path()));
    EXPECT_EQ(DossierVerrousDocuments(),
              racine.filePath(QStringLiteral("dravolin-%1/dravolin-documents").arg(::geteuid())));
    struct stat etat = {};
    ASSERT_EQ(::lstat(QFile::encodeName(longue).constData(), &etat), 0);
    EXPECT_EQ(etat.st_mode & 0777, 0755u);
}

TEST(VerrouDocument, PartageDansLeProgrammeEtTenuPourLesAutres)
{
    QTemporaryDir execution;
    TGardeEnvironnement xdg("XDG_RUNTIME_DIR", QFile::encodeName(execution.path()));
    QTemporaryDir d;
    const QString doc = d.filePath(QStringLiteral("plan.dv5"));
    QFile(doc).open(QIODevice::WriteOnly);
    const auto tenu = [&] {
        QLockFile essai(FichierVerrouDocument(doc));
        essai.setStaleLockTime(0);
        if (!essai.tryLock(0))
            return true;
        essai.unlock();
        return false;
    };
    auto a = std::make_unique<TVerrouDocument>(doc);
    EXPECT_TRUE(a->Tenu());
    EXPECT_TRUE(tenu());
    EXPECT_FALSE(DocumentOuvertAilleurs(doc)) << "held by this program, not another";
    auto b = std::make_unique<TVerrouDocument>(d.filePath(QStringLiteral("./plan.dv5")));
    EXPECT_TRUE(b->Tenu());
    a.reset();
    EXPECT_TRUE(tenu()) << "the other window still holds it";
    b.reset();
    EXPECT_FALSE(tenu());

    // Held by another (here a lock of its own on the same file): not taken.
    QLockFile autre(FichierVerrouDocument(doc));
    ASSERT_TRUE(autre.tryLock(0));
    EXPECT_TRUE(DocumentOuvertAilleurs(doc));
    EXPECT_FALSE(TVerrouDocument(doc).Tenu());
    autre.unlock();
    EXPECT_FALSE(DocumentOuvertAilleurs(doc));

    // Left by a program that is gone: no one holds it, and it is taken over.
    {
        QFile reste(FichierVerrouDocument(doc));
        ASSERT_TRUE(reste.open(QIODevice::WriteOnly));
        reste.write("999999999\ndravolin\n" + QSysInfo::machineHostName().toUtf8() + '\n');
    }
    EXPECT_FALSE(DocumentOuvertAilleurs(doc));
    EXPECT_TRUE(TVerrouDocument(doc).Tenu());
}

}  // namespace
