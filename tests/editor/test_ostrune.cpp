// The start-up hand-over to the simulation program ("-ostrune" on the
// command line): the netlist beside the document, the program started with
// its arguments as a list, and the journal's report, also of a netlist that
// cannot be written.

#include "childessai.h"

#include "foundation/dossiers.h"
#include "foundation/ui/gardeslot.h"
#include "schematic/schema.h"

#include "schematic/exportessai.h"
#include "support/echecsecriture.h"
#include "support/ouvreurenregistreur.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

namespace {

class Ostrune : public ChildTest
{
protected:
    void SetUp() override
    {
        ChildTest::SetUp();
        FAncienDossiers = OptionDossier;
        OptionDossier.DV_Ostrune = Sortie.path() + QStringLiteral("/programmes/");
        QDir().mkpath(OptionDossier.DV_Ostrune);
        Document = Chemin(QStringLiteral("diviseur.dv5"));
        exportessai::TDoc d;
        exportessai::Diviseur(d);
        d.S.ListFo.Add(new TFolio(QStringLiteral("Feuille 1"), QStringLiteral("01"), 0, 0));
        d.S.FileName = Document;
        d.S.EcrireFichier();
    }
    void TearDown() override
    {
        OptionDossier = FAncienDossiers;
        ChildTest::TearDown();
    }

    /// A stand-in for the simulation program that writes each argument it
    /// received on a line of its own into "arguments.txt" beside it.
    QString ProgrammeFactice()
    {
        const QString programme = OptionDossier.DV_Ostrune + QStringLiteral("ostrune");
        QFile f(programme);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n"
                "d=$(dirname \"$0\")\n"
                "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$d/arguments.tmp\"\n"
                "mv \"$d/arguments.tmp\" \"$d/arguments.txt\"\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return programme;
    }
    QStringList ArgumentsRecus()
    {
        const QString fichier = OptionDossier.DV_Ostrune + QStringLiteral("arguments.txt");
        const QDeadlineTimer limite(20000);
        while (!QFileInfo::exists(fichier) && !limite.hasExpired())
            QTest::qWait(20);
        QFile f(fichier);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList l = QString::fromUtf8(f.readAll()).split(u'\n');
        l.removeLast();
        return l;
    }

    QString Document;

private:
    TOptionDossier FAncienDossiers;
};

TEST_F(Ostrune, ArgumentsApresLeCommutateur)
{
    struct Cas
    {
        QStringList parametres;
        QStringList attendus;
    };
    const Cas cas[] = {
        {{QStringLiteral("a.dv5"), QStringLiteral("-OSTRUNE"), QStringLiteral("x")}, {QStringLiteral("x")}},
        {{QStringLiteral("-ostrune")}, {}},
        {{QStringLiteral("-ostrune-auto"), QStringLiteral("a b")}, {QStringLiteral("-auto"), QStringLiteral("a b")}},
        {{QStringLiteral("a.dv5")}, {}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(ArgumentsApresOstrune(c.parametres), c.attendus) << c.parametres.join(u' ').toStdString();
}

TEST_F(Ostrune, ProgrammeDemarreAvecSesArguments)
{
    const QString programme = ProgrammeFactice();
    auto c = Creer(3, Document);
    const QStringList parametres{Document, QStringLiteral("-ostrune"), QStringLiteral("-auto"), QStringLiteral("a b"),
                                 QStringLiteral("c\"d;$(x)")};
    c->LancerSimulationDemarrage(parametres);

    const QString cir = Chemin(QStringLiteral("diviseur.cir"));
    EXPECT_TRUE(QFileInfo(cir).isFile());
    // One argument each, as given: no shell splits or joins them.
    EXPECT_EQ(ArgumentsRecus(),
              (QStringList{cir, QStringLiteral("-auto"), QStringLiteral("a b"), QStringLiteral("c\"d;$(x)")}));

    const QStringList textes = TextesJournal();
    const qsizetype titre = textes.indexOf(QStringLiteral("Lancement de Ostrune") + u'\n' + programme);
    ASSERT_GE(titre, 0) << textes.join(u'|').toStdString();
    QStringList suite = textes.mid(titre + 1, 4);
    suite.removeAll(QStringLiteral(" "));
    EXPECT_EQ(suite, (QStringList{QStringLiteral("Activation de Ostrune"), QStringLiteral("Ligne de commande: "),
                                  programme + QStringLiteral(" \"") + cir + QStringLiteral("\" -auto a b c\"d;$(x)")}));
    EXPECT_FALSE(textes.contains(QStringLiteral("ostrune: Exécution impossible")));
    // The document was never checked: the page is the rule check's, then
    // the netlist's lines.
    EXPECT_TRUE(textes.join(u'|').contains(QStringLiteral("Vérification des règles électriques (VRE)")))
        << textes.join(u'|').toStdString();
    EXPECT_EQ(Journal.Child, c.get());
}

TEST_F(Ostrune, ProgrammeAbsent)
{
    auto c = Creer(3, Document);
    Messages.Messages.clear();
    c->LancerSimulationDemarrage({QStringLiteral("-ostrune")});
    const QStringList textes = TextesJournal();
    EXPECT_TRUE(textes.contains(QStringLiteral("ostrune: Exécution impossible"))) << textes.join(u'|').toStdString();
    ASSERT_FALSE(Messages.Messages.empty());
    EXPECT_TRUE(Messages.Messages.back().Texte.contains(QStringLiteral("Ce fichier est introuvable")));
}

TEST_F(Ostrune, SansLiaisonRienNEstDemarre)
{
    // A document without a wire: no netlist, so no simulation program
    // started on it at start-up.
    ProgrammeFactice();
    const QString doc = Chemin(QStringLiteral("sansfil.dv5"));
    {
        exportessai::TDoc d;
        exportessai::Dipole(d, QStringLiteral("R1"), QStringLiteral("10k"), TPoint(1000, 1000), TPoint(2000, 1000));
        exportessai::Alim(d, QStringLiteral("GND"), QString(), TPoint(3000, 2500));
        d.S.ListFo.Add(new TFolio(QStringLiteral("Feuille 1"), QStringLiteral("01"), 0, 0));
        d.S.FileName = doc;
        d.S.EcrireFichier();
    }
    auto c = Creer(3, doc);
    const TOuvreurEnregistreur ouvreur;
    c->LancerSimulationDemarrage({doc, QStringLiteral("-ostrune")});
    EXPECT_FALSE(QFileInfo::exists(Chemin(QStringLiteral("sansfil.cir"))));
    EXPECT_TRUE(ouvreur.Demarrages.empty());
    const QStringList textes = TextesJournal();
    EXPECT_TRUE(textes.join(u'|').contains(QStringLiteral("Aucune liaison dans ce schéma")))
        << textes.join(u'|').toStdString();
    EXPECT_FALSE(textes.contains(QStringLiteral("Activation de Ostrune"))) << textes.join(u'|').toStdString();
}

TEST_F(Ostrune, UneNetlistQuiNePeutEtreEcriteLeDitAuJournal)
{
    // The document in a folder that cannot be written: the report is headed,
    // the netlist's write is a fatal error naming the file with the system's
    // reason, the summary says « PRESENCE D'ERREURS FATALES » and no line
    // after the error tells a success, the page file holds that report, and
    // no simulation program is started.
    ProgrammeFactice();
    const QString dossier = Chemin(QStringLiteral("lectureseule"));
    ASSERT_TRUE(QDir().mkpath(dossier));
    const QString doc = dossier + QStringLiteral("/diviseur.dv5");
    ASSERT_TRUE(QFile::copy(Document, doc));
    auto c = Creer(3, doc);
    // Checked once: the page then begins with the route's own header.
    c->MenuVRE();
    ASSERT_TRUE(c->Sch->ParamT.VerifOK);
    const TOuvreurEnregistreur ouvreur;
    const auto ouvert = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    ASSERT_TRUE(QFile(dossier).setPermissions(QFile::ReadOwner | QFile::ExeOwner));
    const auto remettre = qScopeGuard([&] { QFile(dossier).setPermissions(ouvert); });
    Messages.Messages.clear();
    {
        // Root too is refused: the folder's permissions hold for it.
        const TSansPasseDroits sansPasseDroits;
        ASSERT_TRUE(sansPasseDroits.Actif());
        // Run as the window runs it at its creation: an error that escaped
        // would be told in a box, and the journal left as it was.
        ExecuterGarde([&] { c->LancerSimulationDemarrage({doc, QStringLiteral("-ostrune")}); });
    }

    const QString cir = dossier + QStringLiteral("/diviseur.cir");
    EXPECT_FALSE(QFileInfo::exists(cir));
    EXPECT_TRUE(ouvreur.Demarrages.empty());
    const QStringList textes = TextesJournal();
    const QString page = textes.join(u'|');
    EXPECT_TRUE(page.contains(QStringLiteral("Dravolin: Création d'un fichier CIR et lancement de Ostrnue")))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Erreur fatale n° 1") + u'\n' + cir + u'\n'
                              + QStringLiteral("Impossible d'écrire ce fichier.\nAccès refusé")))
        << page.toStdString();
    const qsizetype bilan = page.lastIndexOf(QStringLiteral("Bilan des erreurs & avertissements"));
    ASSERT_GE(bilan, 0) << page.toStdString();
    EXPECT_TRUE(page.mid(bilan).contains(QStringLiteral("PRESENCE D'ERREURS FATALES"))) << page.toStdString();
    // Nothing after the error tells of a file made or a program started.
    const qsizetype fatale = page.indexOf(QStringLiteral("Erreur fatale n° 1"));
    ASSERT_GE(fatale, 0) << page.toStdString();
    for (const QString& succes :
         {QStringLiteral("Opération achevée avec SUCCES"), QStringLiteral("Processus terminé avec succès"),
          QStringLiteral("Le fichier CIR est toutefois créé."), QStringLiteral("Création du fichier:"),
          QStringLiteral("Activation de Ostrune")})
        EXPECT_FALSE(page.mid(fatale).contains(succes)) << succes.toStdString() << "\n" << page.toStdString();
    // The netlist's count of errors in a box, none naming the file: the
    // journal tells it.
    for (const auto& m : Messages.Messages)
        EXPECT_FALSE(m.Texte.contains(cir)) << m.Texte.toStdString();

    QFile fichierPage(Journal.FichierPage());
    ASSERT_TRUE(fichierPage.open(QIODevice::ReadOnly));
    EXPECT_EQ(fichierPage.readAll(), (Journal.HTML.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    EXPECT_TRUE(Journal.HTML.join(u'\n').contains(cir));
}

TEST_F(Ostrune, SansLeCommutateurRienNeSePasse)
{
    ProgrammeFactice();
    auto c = Creer(3, Document);
    Journal.EffacerTout();
    const QStringList avant = Journal.HTML;
    c->LancerSimulationDemarrage({Document, QStringLiteral("-auto")});
    EXPECT_EQ(Journal.HTML, avant);
    EXPECT_FALSE(QFileInfo::exists(Chemin(QStringLiteral("diviseur.cir"))));
}

}  // namespace
