#include "foundation/erreurs.h"
#include "foundation/fichieratomique.h"
#include "foundation/inifile.h"
#include "foundation/stringlistfile.h"
#include "support/echecsecriture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

// Every save goes to a temporary file that replaces the old one only when
// complete. A full disk must never leave an empty file reported as saved: small
// contents stay in Qt's write buffer until the last flush, and it is that flush
// that fails.

namespace {

QByteArray Lire(const QString& fichier)
{
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<absent>");
    return f.readAll();
}

/// An INI text of about `octets` bytes whose [S] k reads "ancien".
QByteArray TexteIni(int octets, const char* valeur)
{
    QByteArray t = QByteArray("[S]\r\nk=") + valeur + "\r\n";
    for (int i = 0; t.size() < octets; ++i)
        t += "p" + QByteArray::number(i) + "=" + QByteArray(60, 'a' + char(i % 26)) + "\r\n";
    return t;
}

enum class TPanne { DisquePlein, TailleLimitee };

void PrintTo(TPanne p, std::ostream* os)
{
    *os << (p == TPanne::DisquePlein ? "DisquePlein" : "TailleLimitee");
}

struct TSauveur
{
    const char* Nom;
    /// Saves about `octets` bytes into `fichier`, the old [S] k being "ancien".
    std::function<void(const QString& fichier, int octets)> Sauver;
};

const TSauveur Sauveurs[] = {
    {"ListeDeLignes",
     [](const QString& fichier, int octets) {
         TStringListFile l;
         l.SetText(QString::fromLatin1(TexteIni(octets, "nouveau")));
         l.SaveToFile(fichier);
     }},
    {"IniImmediat",
     [](const QString& fichier, int octets) {
         TIniFile ini(fichier);
         const QString avant = ini.ReadString(QStringLiteral("S"), QStringLiteral("k"), QString());
         try {
             ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QString(octets, u'n'));
         } catch (...) {
             // What could not be written is not kept in memory either.
             EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("k"), QString()), avant);
             throw;
         }
     }},
    {"IniDiffere",
     [](const QString& fichier, int octets) {
         TIniFile ini(fichier, TEcritureIni::Differee);
         ini.EraseSection(QStringLiteral("S"));
         ini.WriteString(QStringLiteral("T"), QStringLiteral("k"), QString(octets, u'n'));
         ini.UpdateFile();
     }},
};

using TCas = std::tuple<TPanne, int, int>;  // failure, saver, size of the new content

class SauvegardeEnEchec : public ::testing::TestWithParam<TCas>
{
};

}  // namespace

TEST_P(SauvegardeEnEchec, SignaleLaRaisonEtGardeLAncienFichier)
{
    const auto [panne, sauveur, taille] = GetParam();
    std::optional<TPetitDisque> disque;
    QTemporaryDir temp;
    QString dossier = temp.path();
    if (panne == TPanne::DisquePlein) {
        disque.emplace(64);
        if (!disque->Monte())
            GTEST_SKIP() << "no tmpfs can be mounted here (needs root with the right to mount)";
        dossier = disque->Dossier();
    }
    const QString fichier = QDir(dossier).filePath(QStringLiteral("document.txt"));
    const QByteArray ancien = TexteIni(3700, "ancien");
    {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(ancien), ancien.size());
    }
    if (disque)
        disque->Remplir();
    const QStringList avant = QDir(dossier).entryList(QDir::Files);

    QString message = QStringLiteral("<aucune erreur>");
    auto sauver = [&] {
        try {
            Sauveurs[sauveur].Sauver(fichier, taille);
        } catch (const EErreurFichier& e) {
            message = e.Message();
        }
    };
    if (disque) {
        sauver();
    } else {
        TTailleLimitee limite(16);
        ASSERT_TRUE(limite.Active());
        sauver();
    }

    const QString raison = panne == TPanne::DisquePlein ? QStringLiteral("Plus de place sur le disque")
                                                        : QStringLiteral("Fichier trop grand");
    EXPECT_TRUE(message.contains(raison)) << message.toStdString();
    EXPECT_TRUE(message.contains(fichier)) << message.toStdString();
    EXPECT_EQ(Lire(fichier), ancien);
    // No temporary file left behind.
    EXPECT_EQ(QDir(dossier).entryList(QDir::Files), avant);
}

INSTANTIATE_TEST_SUITE_P(, SauvegardeEnEchec,
                         ::testing::Combine(::testing::Values(TPanne::DisquePlein, TPanne::TailleLimitee),
                                            ::testing::Values(0, 1, 2),
                                            // a line, a small document, more than the 16 KiB write buffer
                                            ::testing::Values(48, 3600, 48000)),
                         [](const ::testing::TestParamInfo<TCas>& info) {
                             return std::string(std::get<0>(info.param) == TPanne::DisquePlein ? "DisquePlein"
                                                                                               : "TailleLimitee")
                                    + "_" + Sauveurs[std::get<1>(info.param)].Nom + "_"
                                    + std::to_string(std::get<2>(info.param));
                         });

TEST(EcrireFichierAtomique, RemplaceLeFichierEntierOuDitPourquoiNon)
{
    QTemporaryDir temp;
    const QString fichier = temp.filePath(QStringLiteral("f.bin"));
    const QByteArray octets("\x00\r\n\xFF", 4);
    EcrireFichierAtomique(fichier, octets);
    EXPECT_EQ(Lire(fichier), octets);
    EcrireFichierAtomique(fichier, QByteArray());
    EXPECT_EQ(Lire(fichier), QByteArray());

    const QString absent = temp.filePath(QStringLiteral("absent/f.bin"));
    try {
        EcrireFichierAtomique(absent, octets);
        ADD_FAILURE() << "no error";
    } catch (const EErreurFichier& e) {
        EXPECT_EQ(e.Fichier(), absent);
        EXPECT_EQ(e.Cause(), QStringLiteral("Impossible d'écrire ce fichier.\rFichier ou dossier introuvable"));
    }
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList{QStringLiteral("f.bin")});
}

TEST(EcrireFichierAtomique, UnLienResteUnLienEtLesDroitsDuFichierRestent)
{
    // A link is written through, here two links the first of which leads on
    // by a relative path: both stay links, and the file they lead to holds
    // the new bytes and keeps its permission bits. A new file gets those the
    // umask leaves. Nothing else is left in the folder.
    QTemporaryDir temp;
    const QString vrai = temp.filePath(QStringLiteral("vrai.txt"));
    {
        QFile f(vrai);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ancien");
    }
    const auto mode = [](const QString& fichier) {
        struct stat st;
        return ::stat(QFile::encodeName(fichier).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(07777);
    };
    ASSERT_EQ(::chmod(QFile::encodeName(vrai).constData(), 0640), 0);
    const QString lien1 = temp.filePath(QStringLiteral("lien1"));
    const QString lien2 = temp.filePath(QStringLiteral("lien2"));
    ASSERT_EQ(::symlink("vrai.txt", QFile::encodeName(lien1).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(lien1).constData(), QFile::encodeName(lien2).constData()), 0);

    EcrireFichierAtomique(lien2, "nouveau");
    EXPECT_TRUE(QFileInfo(lien2).isSymLink());
    EXPECT_TRUE(QFileInfo(lien1).isSymLink());
    EXPECT_EQ(Lire(vrai), QByteArray("nouveau"));
    EXPECT_EQ(mode(vrai), mode_t(0640));

    const QString neuf = temp.filePath(QStringLiteral("neuf.txt"));
    const mode_t umaskAvant = ::umask(027);
    EcrireFichierAtomique(neuf, "neuf");
    ::umask(umaskAvant);
    EXPECT_EQ(Lire(neuf), QByteArray("neuf"));
    EXPECT_EQ(mode(neuf), mode_t(0640));
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("lien1"), QStringLiteral("lien2"), QStringLiteral("neuf.txt"),
                           QStringLiteral("vrai.txt")}));
}

TEST(EcrireFichierAtomique, LaRaisonDuRefusEstEnFrancais)
{
    QTemporaryDir temp;
    const QString dossier = temp.filePath(QStringLiteral("dossier"));
    QDir().mkpath(dossier + QStringLiteral("/sous"));
    const QString existant = dossier + QStringLiteral("/f.txt");
    {
        QFile f(existant);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ancien");
    }
    const auto cause = [](const QString& fichier) {
        try {
            EcrireFichierAtomique(fichier, "nouveau");
        } catch (const EErreurFichier& e) {
            return e.Cause();
        }
        return QStringLiteral("<aucune erreur>");
    };
    EXPECT_EQ(cause(dossier + QStringLiteral("/sous")),
              QStringLiteral("Impossible d'écrire ce fichier.\rLe chemin désigne un dossier"));
    {
        // A folder that refuses new files, to root too once he cannot pass
        // over its mode.
        QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        TSansPasseDroits sansDroits;
        EXPECT_TRUE(sansDroits.Actif()) << "the folder cannot be made read-only here";
        EXPECT_EQ(cause(existant), QStringLiteral("Impossible d'écrire ce fichier.\rAccès refusé"));
        QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    EXPECT_EQ(Lire(existant), QByteArray("ancien"));

    // A copy (the backup copy after a save) whose source cannot be read.
    const auto causeCopie = [&](const QString& source) {
        try {
            CopierFichierAtomique(source, existant);
        } catch (const EErreurFichier& e) {
            EXPECT_EQ(e.Fichier(), source);
            return e.Cause();
        }
        return QStringLiteral("<aucune erreur>");
    };
    EXPECT_EQ(causeCopie(dossier + QStringLiteral("/absent")),
              QStringLiteral("Impossible de lire ce fichier.\rFichier ou dossier introuvable"));
    EXPECT_EQ(causeCopie(dossier + QStringLiteral("/sous")),
              QStringLiteral("Impossible de lire ce fichier.\rLe chemin désigne un dossier"));
    EXPECT_EQ(Lire(existant), QByteArray("ancien"));
}

// A new file in a folder that refuses it, for a user who may not pass over
// the folder's mode (root loses that right in a child process): each way of
// writing gives the reason of the creation that failed, not what a look at
// the still missing file says afterwards ("introuvable").
TEST(EcrireFichierAtomique, UnNouveauFichierDansUnDossierEnLectureSeuleDitPourquoi)
{
    QTemporaryDir temp;
    const QString dossier = temp.filePath(QStringLiteral("lecture_seule"));
    ASSERT_TRUE(QDir().mkpath(dossier));
    const QString source = temp.filePath(QStringLiteral("source.txt"));
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("source");
    }
    const QString cible = dossier + QStringLiteral("/nouveau.txt");
    const std::pair<const char*, std::function<void()>> ecritures[] = {
        {"EcrireFichierAtomique", [&] { EcrireFichierAtomique(cible, "nouveau"); }},
        {"CopierFichierAtomique", [&] { CopierFichierAtomique(source, cible); }},
        {"TFichierNeuf", [&] { TFichierNeuf f(cible); }},
    };
    ASSERT_TRUE(QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QString ecarts = DansUnFilsSansPasseDroits([&] {
        QStringList e;
        for (const auto& [nom, ecrire] : ecritures) {
            try {
                ecrire();
                e << QString::fromLatin1(nom) + QStringLiteral(": written");
            } catch (const EErreurFichier& erreur) {
                if (erreur.Fichier() != cible
                    || erreur.Cause() != QStringLiteral("Impossible d'écrire ce fichier.\rAccès refusé"))
                    e << QString::fromLatin1(nom) + QStringLiteral(": ") + erreur.Fichier() + QStringLiteral(": ")
                             + erreur.Cause();
            }
        }
        return e.join(u'\n');
    });
    QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(ecarts, QString());
    EXPECT_TRUE(QDir(dossier).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(EcrireFichierAtomique, UnFichierDeReglagesAvecMarqueGardeSonContenu)
{
    // A settings file in UTF-8 or UTF-16 (behind its byte-order mark): one key
    // written on a full disk is an error and the file keeps every byte.
    struct TCas
    {
        const char* Nom;
        QByteArray Marque;
        QStringEncoder::Encoding Codage;
    };
    const TCas table[] = {
        {"utf-8", "\xEF\xBB\xBF", QStringEncoder::Utf8},
        {"utf-16le", "\xFF\xFE", QStringEncoder::Utf16LE},
        {"utf-16be", "\xFE\xFF", QStringEncoder::Utf16BE},
    };
    for (const TCas& c : table) {
        SCOPED_TRACE(c.Nom);
        QTemporaryDir temp;
        const QString fichier = temp.filePath(QStringLiteral("reglages.ini"));
        QStringEncoder codeur(c.Codage);
        const QByteArray ancien = c.Marque + QByteArray(codeur.encode(QString::fromLatin1(TexteIni(600, "ancien"))));
        {
            QFile f(fichier);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(ancien), ancien.size());
        }
        TIniFile ini(fichier);
        QString message = QStringLiteral("<aucune erreur>");
        {
            TTailleLimitee limite(16);
            ASSERT_TRUE(limite.Active());
            try {
                ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("nouveau"));
            } catch (const EErreurFichier& e) {
                message = e.Message();
            }
        }
        EXPECT_TRUE(message.contains(QStringLiteral("Fichier trop grand"))) << message.toStdString();
        EXPECT_EQ(Lire(fichier), ancien);
        EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList{QStringLiteral("reglages.ini")});
    }
}
