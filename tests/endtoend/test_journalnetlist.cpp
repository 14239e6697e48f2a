// The operation journal of the netlist commands, through the window: the
// texts that Windows-1252 changes in a netlist are named there, a netlist in
// which two names would become one is refused; and the header of a report
// starts the wait window's chronometer again.

#include "programme.h"

#include "foundation/ansi.h"
#include "foundation/journal.h"
#include "foundation/ui/htmljournal.h"
#include "foundation/ui/wait.h"
#include "model/folio.h"
#include "schematic/commandesnetlist.h"
#include "schematic/netlistcalay.h"
#include "support/horlogefixe.h"

#include "schematic/exportessai.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTextBrowser>

namespace {

using namespace e2e;

/// The divider of the export tests, written and opened through File > Open.
TChild* OuvrirDiviseur(const QString& ADossier)
{
    const QString doc = NouveauDossier(ADossier) + QStringLiteral("/diviseur.dv5");
    {
        exportessai::TDoc d;
        exportessai::Diviseur(d);
        d.S.ListFo.Add(new TFolio(QStringLiteral("Feuille 1"), QStringLiteral("01"), 0, 0));
        d.S.FileName = doc;
        d.S.EcrireFichier();
    }
    Exterieur().Scripts.push_back([doc](QDialog& d) { ChoisirFichier(d, doc); });
    if (!Cliquer(QStringLiteral("ComFichierOuvrir")))
        return nullptr;
    return Editeur();
}

/// The text of the journal page the window shows.
QString PageJournal()
{
    auto* journal = qobject_cast<THTMLJournal*>(HTMLJournal);
    auto* page = journal ? journal->findChild<QTextBrowser*>() : nullptr;
    return page ? page->toPlainText() : QString();
}

TEST_F(ProgrammeTest, LesTextesQueWindows1252ChangeSontNommesAuJournal)
{
    TChild* c = OuvrirDiviseur(QStringLiteral("ansi"));
    ASSERT_NE(c, nullptr);
    // As typed in the symbol's and the label's dialogs.
    c->Sch->ListS.GetSymbole(0)->Champ[2].Text = QStringLiteral("10kΩ");
    c->Sch->ListLa.Label(0)->Text = QStringLiteral("OUTα");
    c->FichierSale();

    ASSERT_TRUE(CliquerMenu(QStringLiteral("M460")));
    const QString cir = NomFichierCIR(*c->Sch);
    EXPECT_TRUE(Octets(cir).contains("R1 VCC OUT? 10k?")) << Octets(cir).constData();
    QString page = PageJournal();
    EXPECT_TRUE(page.contains(QStringLiteral("« 10kΩ » devient « 10k? »"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("« OUTα » devient « OUT? »"))) << page.toStdString();
    EXPECT_TRUE(Exterieur().Textes().join(u'|').contains(QStringLiteral("Nombre d'avertissements: 1")))
        << Exterieur().Textes().join(u'|').toStdString();

    ASSERT_TRUE(CliquerMenu(QStringLiteral("M450")));
    EXPECT_TRUE(Octets(NomFichierTRA(*c->Sch)).contains(EnAnsi(QStringLiteral("·10k?·"))));
    page = PageJournal();
    EXPECT_TRUE(page.contains(QStringLiteral("« 10kΩ » devient « 10k? »"))) << page.toStdString();
    HTMLJournal->hide();
}

TEST_F(ProgrammeTest, DeuxNomsQueWindows1252ConfondraitRefusentLaNetlist)
{
    TChild* c = OuvrirDiviseur(QStringLiteral("confondus"));
    ASSERT_NE(c, nullptr);
    c->Sch->ListS.GetSymbole(0)->Champ[1].Text = QStringLiteral("RΩ");
    c->Sch->ListS.GetSymbole(1)->Champ[1].Text = QStringLiteral("Rψ");
    c->FichierSale();

    // The netlist folder is shared with the other tests' dividers.
    const QString net = NomFichierCalayNet(*c->Sch);
    for (const QString& f : {net, NomFichierCalayCmp(net), NomFichierTRA(*c->Sch)})
        QFile::remove(f);

    const QString refus = QStringLiteral("« RΩ » et « Rψ » y deviennent tous deux « R? »");
    ASSERT_TRUE(CliquerMenu(QStringLiteral("dxBB455")));
    EXPECT_FALSE(QFileInfo::exists(net));
    EXPECT_FALSE(QFileInfo::exists(NomFichierCalayCmp(net)));
    EXPECT_TRUE(Exterieur().Textes().contains(QStringLiteral("Erreur lors de la création de la netlist Callay.\r"
                                                             "Consulter le Journal pour plus de détails.")))
        << Exterieur().Textes().join(u'|').toStdString();
    EXPECT_TRUE(PageJournal().contains(refus)) << PageJournal().toStdString();

    ASSERT_TRUE(CliquerMenu(QStringLiteral("M450")));
    EXPECT_FALSE(QFileInfo::exists(NomFichierTRA(*c->Sch)));
    EXPECT_TRUE(PageJournal().contains(QStringLiteral("Le fichier TRA n'est donc pas créé.")));

    Exterieur().Vider();
    ASSERT_TRUE(CliquerMenu(QStringLiteral("M460")));
    EXPECT_FALSE(QFileInfo::exists(NomFichierCIR(*c->Sch)));
    EXPECT_TRUE(PageJournal().contains(refus)) << PageJournal().toStdString();
    EXPECT_TRUE(Exterieur().Textes().join(u'|').contains(QStringLiteral("Nombre d'erreurs fatales: 1")))
        << Exterieur().Textes().join(u'|').toStdString();
    HTMLJournal->hide();
}

TEST_F(ProgrammeTest, LEnTeteDUnRapportRedemarreLeChronometreDAttente)
{
    ASSERT_NE(Wait, nullptr);
    TChild* c = OuvrirDiviseur(QStringLiteral("chronometre"));
    ASSERT_NE(c, nullptr);
    THorlogeFixe horloge(QDateTime(QDate(2024, 3, 1), QTime(10, 0, 0)));

    // The rule check heads its report: the wait window counts from there.
    ASSERT_TRUE(CliquerMenu(QStringLiteral("M420")));
    EXPECT_EQ(Wait->TimeDebut, horloge.Quand);
    horloge.Quand = horloge.Quand.addSecs(3723);
    Wait->Tic();
    EXPECT_EQ(Wait->Label2->text(), QStringLiteral("01h02mn03s"));

    // The journal's elapsed time is the wait window's, which counts from its
    // Init.
    Wait->Init();
    horloge.Quand = horloge.Quand.addSecs(7);
    Journal.StopTime();
    EXPECT_EQ(Journal.HTML.value(Journal.HTML.size() - 2),
              QStringLiteral("<p style=\"color:#000000\">Dur&eacute;e du calcul: 00h00mn07s</p>"));
    HTMLJournal->hide();
}

}  // namespace
