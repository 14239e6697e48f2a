#include "shell/archivezip.h"

#include "foundation/dossiers.h"
#include "support/dossierstemporaires.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"
#include "support/lecturezip.h"
#include "support/texteanglais.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class ArchiveZip : public TEtatProgrammeTest
{
protected:
    /// A file of the given content under the temporary tree.
    QString Fichier(const QString& chemin, const QByteArray& contenu)
    {
        const QString complet = Dossiers.Racine() + chemin;
        QDir().mkpath(QFileInfo(complet).path());
        QFile f(complet);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        return complet;
    }

    /// The entries of an archive, in order.
    static std::vector<TEntreeZip> Lire(const QString& zip)
    {
        std::vector<TEntreeZip> entrees;
        QString raison;
        EXPECT_TRUE(LireArchiveZip(zip, entrees, raison)) << raison.toStdString();
        return entrees;
    }

    TDossiersTemporaires Dossiers;
    TEnregistreurMessages Messages;
};

}  // namespace

// The archive takes the document's name, lies in a folder only the user can
// enter, and replaces the previous one.
TEST_F(ArchiveZip, OneFileInAPrivateFolderReplacingTheOldArchive)
{
    const QByteArray document = QByteArray("<< Schéma Dravolin >>\r\n").repeated(200);
    const QString plan = Fichier(QStringLiteral("docs/plan.dv5"), document);
    const QString attendu = Dossiers.Special(dsDonneesLocales) + QStringLiteral("Ferolane/Temp/plan.zip");
    QDir().mkpath(QFileInfo(attendu).path());
    Fichier(QStringLiteral("special28/Ferolane/Temp/plan.zip"), "ancienne archive");

    QString zip;
    ASSERT_TRUE(ZipperFichier(plan, zip));
    EXPECT_EQ(zip, attendu);
    EXPECT_EQ(DossierTemporaire(), QFileInfo(attendu).path() + u'/');
    struct stat etat = {};
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(attendu).path()).constData(), &etat), 0);
    EXPECT_EQ(etat.st_mode & 0777, 0700u);

    const auto entrees = Lire(zip);
    ASSERT_EQ(entrees.size(), 1u);
    EXPECT_EQ(entrees[0].Nom, u"plan.dv5");
    EXPECT_EQ(entrees[0].Contenu, document);
    EXPECT_EQ(entrees[0].Methode, ZIP_CM_DEFLATE);
    EXPECT_TRUE(Messages.Messages.empty());
}

// A link planted under the archive's name is replaced, never written through;
// a folder that is a link is refused.
TEST_F(ArchiveZip, PlantedLinksAreNotFollowed)
{
    const QString plan = Fichier(QStringLiteral("plan.dv5"), "document");
    const QString victime = Fichier(QStringLiteral("victime.txt"), "intact");
    const QString temp = DossierTemporaire();
    ASSERT_TRUE(QFile::link(victime, temp + QStringLiteral("plan.zip")));
    QString zip;
    ASSERT_TRUE(ZipperFichier(plan, zip));
    EXPECT_FALSE(QFileInfo(zip).isSymLink());
    QFile v(victime);
    ASSERT_TRUE(v.open(QIODevice::ReadOnly));
    EXPECT_EQ(v.readAll(), "intact");

    // The folder itself replaced by a link to someone else's.
    const QString ailleurs = Dossiers.Racine() + QStringLiteral("ailleurs");
    QDir().mkpath(ailleurs);
    ASSERT_TRUE(QDir(temp).removeRecursively());
    ASSERT_TRUE(QFile::link(ailleurs, QDir::cleanPath(temp)));
    EXPECT_FALSE(ZipperFichier(plan, zip));
    EXPECT_TRUE(QDir(ailleurs).isEmpty());
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte,
              zip + QStringLiteral(":\rErreur lors de la création du fichier ZIP\rFichier \"") + temp
                  + QStringLiteral("\" :\rCe dossier n'appartient pas à l'utilisateur"));
}

// Images of one name from two folders become two entries; a path listed twice
// is packed once; names keep their accents (UTF-8 flag).
TEST_F(ArchiveZip, AListOfFilesWithNamesInCommon)
{
    const QString plan = Fichier(QStringLiteral("schéma.dv5"), "document");
    const QString logo1 = Fichier(QStringLiteral("a/Logo.png"), "premier");
    const QString logo2 = Fichier(QStringLiteral("b/logo.png"), "second");
    const QString logo3 = Fichier(QStringLiteral("c/logo.png"), "troisième");
    QString zip;
    ASSERT_TRUE(ZipperListeFichiers(plan, {plan, logo1, logo2, logo1, logo3}, zip));
    EXPECT_TRUE(zip.endsWith(u"/schéma.zip"));
    const auto entrees = Lire(zip);
    ASSERT_EQ(entrees.size(), 4u);
    EXPECT_EQ(entrees[0].Nom, u"schéma.dv5");
    EXPECT_EQ(entrees[1].Nom, u"Logo.png");
    EXPECT_EQ(entrees[1].Contenu, "premier");
    EXPECT_EQ(entrees[2].Nom, u"logo (2).png");
    EXPECT_EQ(entrees[2].Contenu, "second");
    EXPECT_EQ(entrees[3].Nom, u"logo (3).png");
}

// A file that cannot be read: the box, false, and no archive under the name.
TEST_F(ArchiveZip, AMissingFileLeavesNoArchive)
{
    const QString plan = Fichier(QStringLiteral("plan.dv5"), "document");
    QString zip;
    ASSERT_TRUE(ZipperFichier(plan, zip));
    const QString absent = Dossiers.Racine() + QStringLiteral("absent.png");
    EXPECT_FALSE(ZipperListeFichiers(plan, {plan, absent}, zip));
    EXPECT_FALSE(QFileInfo::exists(zip));
    EXPECT_EQ(QDir(DossierTemporaire()).entryList(QDir::Files | QDir::Hidden), QStringList());
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte,
              zip + QStringLiteral(":\rErreur lors de la création du fichier ZIP\rFichier \"") + absent
                  + QStringLiteral("\" :\rImpossible de lire ce fichier.\r"
                                   "Fichier ou dossier introuvable"));
    EXPECT_EQ(Messages.Messages[0].Kind, mtWarning);
}

// Every way the archive can fail says why, in French, whoever runs it (root
// included): the box ends with the system's reason, never its English text,
// and no archive is left.
TEST_F(ArchiveZip, EveryFailureSaysWhyInFrench)
{
    const QString plan = Fichier(QStringLiteral("plan.dv5"), "document");
    const QString famille = Dossiers.Special(dsDonneesLocales) + QStringLiteral("Ferolane");
    struct TCas
    {
        const char* Nom;
        std::function<QString()> Preparer;  // the extra file to pack, if any
        const char* Raison;
    };
    const TCas table[] = {
        {"a path through a file", [&] { return plan + QStringLiteral("/logo.png"); },
         "Impossible de lire ce fichier.\rUn élément du chemin n'est pas un dossier"},
        {"a folder to pack", [&] { return Dossiers.Racine(); },
         "Impossible de lire ce fichier.\rLe chemin désigne un dossier"},
        {"the archive's name taken by a folder",
         [&] {
             Fichier(QStringLiteral("special28/Ferolane/Temp/plan.zip/dedans"), "x");
             return QString();
         },
         "Suppression impossible: Le chemin désigne un dossier"},
        {"the private folder cannot be made",
         [&] {
             QDir(famille).removeRecursively();
             Fichier(QStringLiteral("special28/Ferolane"), "un fichier");
             return QString();
         },
         "Création du dossier impossible: Un élément du chemin n'est pas un dossier"},
    };
    for (const TCas& c : table) {
        SCOPED_TRACE(c.Nom);
        Messages.Messages.clear();
        const QString autre = c.Preparer();
        QStringList liste{plan};
        if (!autre.isEmpty())
            liste << autre;
        QString zip;
        EXPECT_FALSE(ZipperListeFichiers(plan, liste, zip));
        ASSERT_EQ(Messages.Messages.size(), 1u);
        const QString m = Messages.Messages[0].Texte;
        EXPECT_TRUE(m.startsWith(zip + QStringLiteral(":\rErreur lors de la création du fichier ZIP\r")))
            << m.toStdString();
        EXPECT_TRUE(m.endsWith(QString::fromUtf8(c.Raison))) << m.toStdString();
        EXPECT_EQ(TexteAnglais(m), QString()) << m.toStdString();
        EXPECT_FALSE(QFileInfo(zip).isFile());
        // Back to a clean private folder for the next case.
        QFile::remove(famille);
        QDir(famille).removeRecursively();
    }
}
