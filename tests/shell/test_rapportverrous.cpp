// The journal's report on the documents another program has open too: a
// look of the program's watch may find any number of them, on either side
// (held here first, or held first by the other program), and each is named
// and counted, with no error in the way. It stays in the journal until the
// user closes it, whatever document opens meanwhile.

#include "foundation/journal.h"
#include "foundation/verroudocument.h"
#include "model/folio.h"
#include "model/logodv.h"
#include "schematic/schema.h"
#include "shell/instanceunique.h"
#include "support/affichagejournal.h"
#include "support/dossierstemporaires.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"
#include "support/fauxouvreur.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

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

// Documents read while the journal shows the report: each one's image check
// leaves the report as it is. With its images all there, it adds nothing;
// with one missing, its box and its page come once the user has closed the
// journal, unless its window closed first.
TEST_F(RapportVerrous, UnDocumentOuvertLaisseLeRapportMontre)
{
    TFenetreJournal fenetre;
    Journal.DefinirAffichage(&fenetre);
    TInstanceUnique programme{TNomsInstance()};
    InstallerAvisVerrouImpossible(programme);
    const QString double_ = QStringLiteral("/home/u/plans/double.dv5");
    emit programme.DocumentsOuvertsDeuxFois({double_}, {});
    ASSERT_TRUE(AttendreQue([&] { return fenetre.Visible; }));
    const QStringList rapport = Journal.HTML;
    ASSERT_TRUE(rapport.join(u'\n').contains(TexteEnHTML(double_)));

    QTemporaryDir d;
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(d.filePath(QStringLiteral("present.png")), "PNG"));
    const auto document = [&](const QString& nom, const QString& imageNom) {
        auto s = std::make_unique<TSchema>();
        s->FileName = d.filePath(nom + QStringLiteral(".dv5"));
        s->ListFo.Add(new TFolio(QStringLiteral("A"), QStringLiteral("01"), 0, 0));
        s->ListLo.Add(new TLogoDV(1000, 1000, d.filePath(imageNom), 0));
        return s;
    };
    QObject fenetreManque;
    auto fenetreFermee = std::make_unique<QObject>();
    document(QStringLiteral("complet"), QStringLiteral("present.png"))->VerifierFichierImage(&fenetreManque);
    document(QStringLiteral("manque"), QStringLiteral("absente.png"))->VerifierFichierImage(&fenetreManque);
    document(QStringLiteral("ferme"), QStringLiteral("partie.png"))->VerifierFichierImage(fenetreFermee.get());
    fenetreFermee.reset();
    const QDeadlineTimer pause(400);
    while (!pause.hasExpired())
        TournerBoucle(1);
    EXPECT_EQ(Journal.HTML, rapport) << "the report shown was replaced";
    EXPECT_TRUE(Boites.Messages.empty()) << Boites.Messages.front().Texte.toStdString();

    // The user closes the journal: the missing image is told.
    fenetre.Visible = false;
    ASSERT_TRUE(AttendreQue([&] { return fenetre.Visible || !Boites.Messages.empty(); }));
    ASSERT_EQ(Boites.Messages.size(), 1u);
    EXPECT_TRUE(Boites.Messages[0].Texte.startsWith(QStringLiteral("Nombre de fichiers images introuvables: 1\r")))
        << Boites.Messages[0].Texte.toStdString();
    ASSERT_TRUE(AttendreQue([&] { return fenetre.Visible; }));
    const QString page = Journal.HTML.join(u'\n');
    EXPECT_TRUE(page.contains(TexteEnHTML(d.filePath(QStringLiteral("absente.png"))))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("partie.png")));

    // Nothing more: the document whose window closed is not told.
    fenetre.Visible = false;
    const QDeadlineTimer fin(400);
    while (!fin.hasExpired())
        TournerBoucle(1);
    EXPECT_FALSE(fenetre.Visible) << Journal.HTML.join(u'\n').toStdString();
    EXPECT_EQ(Boites.Messages.size(), 1u);
}

}  // namespace
