// The reasons of the system and of the libraries, as the program's messages
// show them: in French, the unknown ones with their number.

#include "foundation/raisonsysteme.h"

#include "foundation/erreurs.h"

#include "support/texteanglais.h"

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <curl/curl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <xlsxwriter/common.h>
#include <zip.h>

// Each row pairs a call's result with the French text expected: system errno values, Qt
// file-device kinds, and the curl, libzip and xlsxwriter codes; a second errno argument is added
// after a colon, as in "Connexion impossible: Connexion refusée".
TEST(RaisonSysteme, LesRaisonsSontEnFrancais)
{
    struct TCas
    {
        QString Obtenue;
        // UTF-8 bytes, turned into a QString with fromUtf8 at comparison time, since most texts
        // hold accented letters.
        const char* Attendue;
    };
    // Every Obtenue is computed while the table is built, so all calls run before the first check.
    const TCas table[] = {
        {RaisonSysteme(ENOSPC), "Plus de place sur le disque"},
        {RaisonSysteme(EACCES), "Accès refusé"},
        {RaisonSysteme(EROFS), "Support en lecture seule"},
        {RaisonSysteme(EDQUOT), "Quota de disque dépassé"},
        // The device's kind when the system gave no number.
        {RaisonFichier(QFileDevice::ResourceError), "Plus de place sur le disque ou ressource épuisée"},
        {RaisonFichier(QFileDevice::WriteError, EFBIG), "Fichier trop grand"},
        {RaisonFichier(QFileDevice::NoError), ""},
        {RaisonCurl(CURLE_COULDNT_CONNECT, ECONNREFUSED), "Connexion impossible: Connexion refusée"},
        {RaisonCurl(CURLE_OPERATION_TIMEDOUT), "Délai d'attente dépassé"},
        {RaisonCurl(CURLE_PEER_FAILED_VERIFICATION), "Le certificat du serveur n'est pas reconnu"},
        {RaisonCurl(CURLE_WRITE_ERROR, ENOSPC), "Ecriture impossible: Plus de place sur le disque"},
        {RaisonZip(ZIP_ER_NOZIP), "Ce n'est pas une archive zip"},
        {RaisonZip(ZIP_ER_CRC), "Données altérées (somme de contrôle fausse)"},
        {RaisonZip(ZIP_ER_WRITE, ENOSPC), "Erreur d'écriture: Plus de place sur le disque"},
        {RaisonClasseur(LXW_ERROR_ZIP_FILE_OPERATION, ENOSPC),
         "Erreur d'écriture de l'archive du classeur: Plus de place sur le disque"},
        {RaisonClasseur(LXW_ERROR_CREATING_TMPFILE, EFBIG),
         "Fichier temporaire impossible à créer: Fichier trop grand"},
        {RaisonClasseur(LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED),
         "Texte trop long pour une cellule (32767 caractères au plus)"},
        {RaisonClasseur(LXW_ERROR_MEMORY_MALLOC_FAILED), "Mémoire insuffisante"},
        // A number without a French text: its symbolic name, not the
        // system's English sentence ("Protocol error").
        {RaisonSysteme(EPROTO), "Erreur système n° 71 (EPROTO)"},
    };
    for (const TCas& c : table)
        EXPECT_EQ(c.Obtenue, QString::fromUtf8(c.Attendue));
    // A number with no symbolic name gives the number alone, unlike EPROTO above, which also shows
    // its name in parentheses.
    EXPECT_EQ(RaisonSysteme(12345), QStringLiteral("Erreur système n° 12345"));
    EXPECT_EQ(RaisonClasseur(9999), QStringLiteral("Erreur du classeur n° 9999"));
    // Each number from 1 to 133 must give a text in which TexteAnglais finds nothing English,
    // whether it is translated or falls back to its number.
    for (int e = 1; e < 134; ++e)
        EXPECT_EQ(TexteAnglais(RaisonSysteme(e)), QString()) << e;
    // Each xlsxwriter code, from LXW_NO_ERROR up to but not including LXW_MAX_ERRNO, is checked
    // with ENOSPC attached, so the combined texts are covered too.
    for (int e = LXW_NO_ERROR; e < LXW_MAX_ERRNO; ++e)
        EXPECT_EQ(TexteAnglais(RaisonClasseur(e, ENOSPC)), QString()) << e;
    // Unknown curl and zip codes also fall back to a numbered text, each with its own kind of
    // error.
    EXPECT_EQ(RaisonCurl(9999), QStringLiteral("Erreur réseau n° 9999"));
    EXPECT_EQ(RaisonZip(9999), QStringLiteral("Erreur d'archive n° 9999"));
}

// Why a path is no file to read, the reason of a failed open, and the reason
// an error carries for a message that names its file already.
TEST(RaisonSysteme, LaRaisonDUnCheminEtDUneErreur)
{
    QTemporaryDir d;
    const QString fichier = d.filePath(QStringLiteral("f.txt"));
    QFile f(fichier);
    // An empty regular file that can be opened has no reason against it, so the result is an empty
    // string.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(RaisonPasUnFichier(fichier), QString());
    EXPECT_EQ(RaisonPasUnFichier(d.filePath(QStringLiteral("absent"))), u"Fichier ou dossier introuvable");
    // The path goes through a regular file as if it were a folder.
    EXPECT_EQ(RaisonPasUnFichier(fichier + QStringLiteral("/sous")), u"Un élément du chemin n'est pas un dossier");
    EXPECT_EQ(RaisonPasUnFichier(d.path()), u"Le chemin désigne un dossier");
    // /dev/null exists but is a device, not a regular file.
    EXPECT_EQ(RaisonPasUnFichier(QStringLiteral("/dev/null")), u"Ce n'est pas un fichier ordinaire");

    // Qt refuses to open a folder as a file without a system error.
    QFile dossier(d.path());
    // errno is cleared so that the value passed on is the one open left, which for a folder may
    // still be 0; the reason then comes from the path itself.
    errno = 0;
    EXPECT_FALSE(dossier.open(QIODevice::ReadOnly));
    EXPECT_EQ(RaisonFichierLu(dossier, errno), u"Le chemin désigne un dossier");
    QFile absent(d.filePath(QStringLiteral("absent")));
    errno = 0;
    EXPECT_FALSE(absent.open(QIODevice::ReadOnly));
    EXPECT_EQ(RaisonFichierLu(absent, errno), u"Fichier ou dossier introuvable");

    // The cause holds a sentence, then '\r', then the reason; the 0 is passed as the constructor's
    // second argument.
    const EErreurFichier e(fichier, 0, QStringLiteral("Impossible d'écrire ce fichier.\rAccès refusé"));
    // Asked about the same file, the error gives its cause without the file name; asked about
    // another file or none, it gives its full Message().
    EXPECT_EQ(RaisonErreur(e, fichier), u"Impossible d'écrire ce fichier.\rAccès refusé");
    EXPECT_EQ(RaisonErreur(e, QStringLiteral("/autre")), e.Message()) << "another file is named";
    EXPECT_EQ(RaisonErreur(e), e.Message());
    EXPECT_EQ(RaisonErreur(EDravolin(QStringLiteral("Archive vide"))), u"Archive vide");
    // The reason is taken from the error_code, so ENOSPC reads as RaisonSysteme(ENOSPC) does.
    EXPECT_EQ(RaisonErreur(
                  std::filesystem::filesystem_error("rename", std::error_code(ENOSPC, std::generic_category()))),
              u"Plus de place sur le disque");
    EXPECT_EQ(RaisonErreur(std::bad_alloc()), u"Mémoire insuffisante");
    // Any other standard exception gets one generic text, whatever its what() holds.
    EXPECT_EQ(RaisonErreur(std::logic_error("vector::at")), u"Erreur inattendue");
}
