// Saves past a file-size limit (ulimit -f, limits.conf, a batch job), through
// the window. The system refuses the write and sends its signal, whose
// default action ends the process: the program, started as the desktop starts
// it (main() leaves the signal at its default), must still be there to say
// why, with the window, the work and the old file as they were. The same
// for Save As, which keeps the window on its own file, and for the
// auto-save, which says it once in the journal. The programs the
// editor starts get the signal's default action back: past the limit they
// are stopped, rather than going on with a cut output.

#include "programme.h"

#include "foundation/dossiers.h"
#include "foundation/fichiers.h"
#include "foundation/journal.h"
#include "foundation/option.h"
#include "foundation/ui/htmljournal.h"
#include "model/folio.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"
#include "support/echecsecriture.h"
#include "support/gardevaleur.h"

#include "schematic/exportessai.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QTimer>

#include <csignal>

namespace {

using namespace e2e;

// The ladder's first resistor and a rectangle that holds it alone (see
// test_integrite.cpp).
constexpr TPoint R1(2000, 2400);
constexpr TPoint CoinR1a(1700, 1600);
constexpr TPoint CoinR1b(3500, 3100);

class TailleLimiteeTest : public EchelleTest
{
protected:
    TailleLimiteeTest() : EchelleTest(QStringLiteral("taillelimitee")) {}
};

TEST_F(TailleLimiteeTest, SauverEtSauverSousAuDelaDeLaLimite)
{
    TChild* c = Ouvrir(QStringLiteral("plan"));
    ASSERT_NE(c, nullptr);
    const QString doc = c->Sch->FileName;
    const QByteArray avant = Octets(doc);
    const QString titre = c->windowTitle();
    ASSERT_GT(avant.size(), 1024);

    // R1 moved 50 mm down with the block tool.
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB701")));
    Rectangle(*c, CoinR1a, CoinR1b);
    TZone zone(*c);
    zone.Aller(TPoint(CoinR1b.X, CoinR1b.Y + 5000));
    zone.Clic(TPoint(CoinR1b.X, CoinR1b.Y + 5000));
    Touche(Qt::Key_Escape);
    ASSERT_TRUE(c->Dirty);
    Exterieur().Messages.clear();

    {
        TTailleLimitee limite(1024, false);
        ASSERT_TRUE(limite.Active());
        Touche(Qt::Key_S, Qt::ControlModifier);
    }
    ASSERT_EQ(Exterieur().Messages.size(), 1u) << Exterieur().Textes().join(u'|').toStdString();
    EXPECT_EQ(Exterieur().Messages[0].Kind, mtError);
    EXPECT_TRUE(Exterieur().Messages[0].Texte.contains(doc)) << Exterieur().Messages[0].Texte.toStdString();
    EXPECT_TRUE(Exterieur().Messages[0].Texte.contains(QStringLiteral("Fichier trop grand")))
        << Exterieur().Messages[0].Texte.toStdString();
    ASSERT_EQ(Editeur(), c);
    EXPECT_TRUE(c->Dirty);
    EXPECT_EQ(Octets(doc), avant);
    EXPECT_EQ(QDir(Dossier).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("plan.dv5")});

    // Save As elsewhere under the same limit: the window keeps its file.
    const QString cible = NouveauDossier(QStringLiteral("taillelimitee-cible"));
    const QString copie = cible + QStringLiteral("/copie.dv5");
    Exterieur().Messages.clear();
    Exterieur().Scripts.push_back([copie](QDialog& d) { ChoisirFichier(d, copie); });
    {
        TTailleLimitee limite(1024, false);
        ASSERT_TRUE(CliquerMenu(QStringLiteral("M04")));
    }
    ASSERT_EQ(Exterieur().Messages.size(), 1u) << Exterieur().Textes().join(u'|').toStdString();
    EXPECT_TRUE(Exterieur().Messages[0].Texte.contains(QStringLiteral("Fichier trop grand")))
        << Exterieur().Messages[0].Texte.toStdString();
    ASSERT_EQ(Editeur(), c);
    EXPECT_EQ(c->Sch->FileName, doc);
    EXPECT_EQ(c->windowTitle(), titre);
    EXPECT_TRUE(c->Dirty);
    EXPECT_TRUE(QDir(cible).isEmpty());

    // Without the limit, Ctrl+S writes the window's own file.
    Touche(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(c->Dirty);
    EXPECT_NE(Octets(doc), avant);
    EXPECT_TRUE(QDir(cible).isEmpty());
    TSchema relu;
    relu.FileName = doc;
    relu.LireFichier(false);
    bool deplace = false;
    for (int i = 0; i < relu.ListS.Count(); ++i)
        deplace |= relu.ListS.GetSymbole(i)->Origine == TPoint(R1.X, R1.Y + 5000);
    EXPECT_TRUE(deplace) << "the file holds the moved resistor";
}

/// The text of the journal page the window shows.
QString PageJournal()
{
    auto* journal = qobject_cast<THTMLJournal*>(HTMLJournal);
    auto* page = journal ? journal->findChild<QTextBrowser*>() : nullptr;
    return page ? page->toPlainText() : QString();
}

TEST_F(TailleLimiteeTest, LaSauvegardeAutomatiqueAuDelaDeLaLimiteLeDitUneFois)
{
    // The auto-save's ticks past the limit (as on a full disk): no box, the
    // journal says why once, the file and the change in the window stay.
    // The ticks go on trying: once the limit is gone, the next one saves.
    Options.Bak.Auto = true;
    Options.Bak.Minutes = 1;
    Options.Bak.Confirmer = false;
    TChild* c = Ouvrir(QStringLiteral("auto"));
    ASSERT_NE(c, nullptr);
    const QString doc = c->Sch->FileName;
    const QByteArray avant = Octets(doc);
    ASSERT_GT(avant.size(), 1024);
    ASSERT_TRUE(AjouterFeuilleParLeMenu());
    ASSERT_TRUE(c->Dirty);
    Exterieur().Messages.clear();
    Journal.EffacerTout();
    HTMLJournal->hide();
    const QString fin = QStringLiteral("La sauvegarde automatique n'a rien écrit: le document reste modifié.");

    const auto deuxTops = [] {
        TTailleLimitee limite(1024, false);
        ASSERT_TRUE(limite.Active());
        Fenetre().Timer2Timer();
        Fenetre().Timer2Timer();
    };
    deuxTops();
    EXPECT_EQ(Exterieur().Textes(), QStringList());
    ASSERT_TRUE(Attendre([&] { return PageJournal().contains(fin); })) << PageJournal().toStdString();
    EXPECT_EQ(PageJournal().count(fin), 1);
    EXPECT_TRUE(PageJournal().contains(doc)) << PageJournal().toStdString();
    EXPECT_TRUE(PageJournal().contains(QStringLiteral("Fichier trop grand"))) << PageJournal().toStdString();
    EXPECT_EQ(Octets(doc), avant);
    EXPECT_TRUE(c->Dirty);

    Journal.EffacerTout();
    HTMLJournal->hide();
    deuxTops();
    bool tour = false;
    QTimer::singleShot(0, [&tour] { tour = true; });
    ASSERT_TRUE(Attendre([&tour] { return tour; }));
    EXPECT_EQ(Exterieur().Textes(), QStringList());
    EXPECT_FALSE(HTMLJournal->isVisible());
    EXPECT_FALSE(PageJournal().contains(fin));
    EXPECT_EQ(Octets(doc), avant);
    EXPECT_EQ(QDir(Dossier).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("auto.dv5")});

    Fenetre().Timer2Timer();
    EXPECT_EQ(Exterieur().Textes(), QStringList());
    EXPECT_FALSE(c->Dirty);
    EXPECT_NE(Octets(doc), avant);
}

// "Transfert vers Ostrune" under a file-size limit, with a simulator of the
// test's own that writes past it and notes how its writer ended: stopped by
// the signal (128 + its number, as the shell tells it), not ended with a
// write error while the editor passed the signal on ignored.
TEST_F(ProgrammeTest, LeSimulateurEstArreteAuDelaDeLaLimite)
{
    const QString dossier = NouveauDossier(QStringLiteral("simulateur"));
    exportessai::TDoc d;
    exportessai::Diviseur(d);
    d.S.ListFo.Add(new TFolio(QStringLiteral("Feuille 1"), QStringLiteral("01"), 0, 0));
    d.S.FileName = dossier + QStringLiteral("/diviseur.dv5");
    d.S.EcrireFichier();

    const QString bin = dossier + QStringLiteral("/bin/");
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString sortie = dossier + QStringLiteral("/sortie");
    const QString etat = dossier + QStringLiteral("/etat");
    QFile simulateur(bin + QStringLiteral("ostrune"));
    ASSERT_TRUE(simulateur.open(QIODevice::WriteOnly));
    simulateur.write("#!/bin/sh\nhead -c 1048576 /dev/zero > '" + QFile::encodeName(sortie) + "'\necho $? > '"
                     + QFile::encodeName(etat) + ".tmp'\nmv '" + QFile::encodeName(etat) + ".tmp' '"
                     + QFile::encodeName(etat) + "'\n");
    simulateur.close();
    simulateur.setPermissions(simulateur.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    TGardeValeur<QString> dossierSimulateur(OptionDossier.DV_Ostrune, bin);
    // The real start, not the recorder of the suite.
    TGardeService demarrer(ServiceDemarrerProgramme(), nullptr);

    Exterieur().Scripts.push_back([&](QDialog& dlg) { ChoisirFichier(dlg, d.S.FileName); });
    ASSERT_TRUE(Cliquer(QStringLiteral("ComFichierOuvrir")));
    ASSERT_NE(Editeur(), nullptr);
    Exterieur().Messages.clear();
    {
        // The simulator inherits the limit as it starts; the editor's own
        // files (netlist, journal) stay well below it.
        TTailleLimitee limite(64 * 1024, false);
        ASSERT_TRUE(limite.Active());
        ASSERT_TRUE(CliquerMenu(QStringLiteral("M470")));
    }
    EXPECT_TRUE(Exterieur().Messages.empty()) << Exterieur().Textes().join(u'|').toStdString();
    ASSERT_TRUE(Attendre([&] { return QFileInfo::exists(etat); }, 60000)) << "the simulator never ended";
    QFile f(etat);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().trimmed(), QByteArray::number(128 + SIGXFSZ));
    EXPECT_EQ(QFileInfo(sortie).size(), 64 * 1024);
}

}  // namespace
