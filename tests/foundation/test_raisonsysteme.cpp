// The reasons of the system and of the libraries, as the program's messages
// show them: in French, the unknown ones with their number.

#include "foundation/raisonsysteme.h"

#include <cerrno>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <zip.h>

TEST(RaisonSysteme, LesRaisonsSontEnFrancais)
{
    struct TCas
    {
        QString Obtenue;
        const char* Attendue;
    };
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
    };
    for (const TCas& c : table)
        EXPECT_EQ(c.Obtenue, QString::fromUtf8(c.Attendue));
    EXPECT_TRUE(RaisonSysteme(12345).startsWith(QStringLiteral("Erreur système n° 12345")));
    EXPECT_EQ(RaisonCurl(9999), QStringLiteral("Erreur réseau n° 9999"));
    EXPECT_EQ(RaisonZip(9999), QStringLiteral("Erreur d'archive n° 9999"));
}
