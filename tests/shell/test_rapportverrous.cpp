// The journal's report on the documents another program has open too: a
// look of the program's watch may find any number of them, on either side
// (held here first, or held first by the other program), and each is named
// and counted, with no error in the way.

#include "foundation/journal.h"
#include "foundation/verroudocument.h"
#include "shell/instanceunique.h"
#include "support/affichagejournal.h"
#include "support/dossierstemporaires.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"
#include "support/fauxouvreur.h"

#include <gtest/gtest.h>

namespace {

class RapportVerrous : public TEtatProgrammeTest
{
protected:
    RapportVerrous() { Journal.DefinirAffichage(&Affichage); }

    TDossiersTemporaires Dossiers;
    TAffichageJournalCompte Affichage;
    TEnregistreurMessages Boites;
};

QStringList Documents(const char* cote, int n)
{
    QStringList documents;
    for (int i = 1; i <= n; ++i)
        documents << QStringLiteral("/home/u/plans/%1-%2.dv5").arg(QLatin1String(cote)).arg(i);
    return documents;
}

TEST_F(RapportVerrous, ChaqueDocumentOuvertDeuxFoisEstNommeEtCompte)
{
    const QString ensuite = TexteEnHTML(QStringLiteral("Ce document a été ouvert dans un autre programme Dravolin "
                                                       "pendant que son verrou dans celui-ci était invisible aux "
                                                       "autres programmes:"));
    const QString deja = TexteEnHTML(QStringLiteral("Ce document était déjà ouvert dans un autre programme "
                                                    "Dravolin quand celui-ci l'a ouvert, et le verrou de l'autre "
                                                    "programme lui était invisible:"));
    const struct
    {
        int OuvertsEnsuite;
        int DejaOuverts;
    } cas[] = {{1, 0}, {0, 1}, {2, 1}, {5, 0}, {3, 4}};
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.OuvertsEnsuite << " opened since elsewhere, " << c.DejaOuverts
                                        << " open elsewhere before");
        TInstanceUnique programme{TNomsInstance()};
        InstallerAvisVerrouImpossible(programme);
        Journal.HTML.clear();
        const int montre = Affichage.Montre;
        const QStringList ouvertsEnsuite = Documents("ensuite", c.OuvertsEnsuite);
        const QStringList dejaOuverts = Documents("deja", c.DejaOuverts);
        emit programme.DocumentsOuvertsDeuxFois(ouvertsEnsuite, dejaOuverts);
        ASSERT_TRUE(AttendreQue([&] { return Affichage.Montre > montre || !Boites.Messages.empty(); }));
        ASSERT_TRUE(Boites.Messages.empty()) << Boites.Messages.front().Texte.toStdString();

        // Each document in a message of its own, with what it is for this
        // program, and counted.
        const QString page = Journal.HTML.join(u'\n');
        EXPECT_TRUE(page.contains(TexteEnHTML(QStringLiteral("Documents ouverts deux fois"))));
        EXPECT_EQ(page.count(ensuite), c.OuvertsEnsuite);
        EXPECT_EQ(page.count(deja), c.DejaOuverts);
        for (const QString& document : ouvertsEnsuite + dejaOuverts)
            EXPECT_EQ(page.count(TexteEnHTML(document)), 1) << document.toStdString();
        EXPECT_EQ(Erreur.Nombre.Importante, c.OuvertsEnsuite + c.DejaOuverts);
        EXPECT_TRUE(page.contains(
            TexteEnHTML(QStringLiteral("Nombre de points à vérifier: %1").arg(c.OuvertsEnsuite + c.DejaOuverts))));
    }
}

}  // namespace
