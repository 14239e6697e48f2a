// Sheets, the rule check and the transfer files through the window: a sheet
// added, the sheets renamed and sorted with the Sheet menu's dialogs; the rule
// check from the Transfer menu, then a click on a locate link of the journal
// shows the faulty object's sheet; the transfer, Calay and SPICE files
// written from the menu, and the SPICE one read by ngspice when it is
// installed.

#include "programme.h"

#include "foundation/dossiers.h"
#include "foundation/journal.h"
#include "foundation/ui/caogrid.h"
#include "foundation/ui/htmljournal.h"
#include "model/folio.h"
#include "schematic/commandesnetlist.h"
#include "schematic/netlistcalay.h"
#include "schematic/vre.h"

#include "../schematic/lanceurngspice.h"
#include "schematic/exportessai.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

namespace {

using namespace e2e;

/// The divider of the export tests; with ADoublon a second sheet holds
/// another "R1", a fatal error of the rule check.
QString EcrireDiviseur(const QString& AChemin, bool ADoublon)
{
    exportessai::TDoc d;
    exportessai::Diviseur(d);
    d.S.ListFo.Add(new TFolio(QStringLiteral("Feuille 1"), QStringLiteral("01"), 0, 0));
    if (ADoublon) {
        d.S.ListFo.Add(new TFolio(QStringLiteral("Feuille 2"), QStringLiteral("02"), 0, 0));
        exportessai::Dipole(d, QStringLiteral("R1"), QStringLiteral("1k"), TPoint(10000, 8000), TPoint(11000, 8000), 1);
        d.S.ParamT.FUnique = false;
        d.S.ParamT.SetF = d.S.ListFo.SetFolioTous();
    }
    d.S.FileName = AChemin;
    d.S.EcrireFichier();
    return AChemin;
}

TChild* Ouvrir(const QString& AChemin)
{
    Exterieur().Scripts.push_back([AChemin](QDialog& d) { ChoisirFichier(d, AChemin); });
    if (!Cliquer(QStringLiteral("ComFichierOuvrir")))
        return nullptr;
    return Editeur();
}

template <class T>
T* W(QWidget& d, const char* nom)
{
    T* w = d.findChild<T*>(QString::fromLatin1(nom));
    EXPECT_NE(w, nullptr) << nom;
    return w;
}

/// Clicks the locate link of a rule-check message (numbered from 1) where
/// the journal's page shows it.
bool CliquerLien(QTextBrowser& APage, const QString& ANumero)
{
    const QString lien = QStringLiteral("QV_VRED") + ANumero + QStringLiteral("QV_VREF");
    for (QTextBlock b = APage.document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid() || f.charFormat().anchorHref() != lien)
                continue;
            QTextCursor curseur(APage.document());
            curseur.setPosition(f.position() + f.length() / 2);
            APage.ensureCursorVisible();
            APage.setTextCursor(curseur);
            APage.ensureCursorVisible();
            const QPoint p = APage.cursorRect(curseur).center();
            QTest::mouseClick(APage.viewport(), Qt::LeftButton, {}, p);
            return true;
        }
    return false;
}

TEST_F(ProgrammeTest, FeuillesVerificationEtLienDuJournal)
{
    const QString doc = EcrireDiviseur(NouveauDossier(QStringLiteral("vre")) + QStringLiteral("/double.dv5"), true);
    TChild* c = Ouvrir(doc);
    ASSERT_NE(c, nullptr);

    // A new sheet, as proposed.
    Exterieur().Scripts.push_back([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Nouvelle feuille"));
        QTest::mouseClick(W<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
    });
    ASSERT_TRUE(CliquerMenu(QStringLiteral("dxBB510")));
    ASSERT_EQ(c->Sch->ListFo.Count(), 3);

    // Renamed C, A, B, then sorted by name.
    Exterieur().Scripts.push_back([](QDialog& d) {
        auto* g = W<TCAOGrid>(d, "CAOGrid");
        ASSERT_EQ(g->RowCount(), 4);
        g->SetCells(1, 1, QStringLiteral("C"));
        g->SetCells(1, 2, QStringLiteral("A"));
        g->SetCells(1, 3, QStringLiteral("B"));
        QTest::mouseClick(W<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
    });
    ASSERT_TRUE(CliquerMenu(QStringLiteral("dxBB511")));
    EXPECT_EQ(c->Sch->ListFo.Folio(0)->Nom, QStringLiteral("C"));
    Exterieur().Scripts.push_back([](QDialog& d) {
        QTest::mouseClick(W<QToolButton>(d, "SBAddTout"), Qt::LeftButton);
        QTest::mouseClick(W<QToolButton>(d, "SB4"), Qt::LeftButton);
        QTest::mouseClick(W<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
    });
    ASSERT_TRUE(CliquerMenu(QStringLiteral("dxBB516")));
    ASSERT_TRUE(Exterieur().Scripts.empty());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(c->Sch->ListFo.Folio(i)->Nom, QString(QChar(u'A' + i)));
    // "A" was the old second sheet, the one with the second R1.

    // The rule check from the Transfer menu: the journal comes with the
    // double R1.
    ASSERT_TRUE(CliquerMenu(QStringLiteral("M420")));
    ASSERT_EQ(Journal.Child, c);
    ASSERT_GT(c->ListVRE.Count(), 0);
    auto* journal = qobject_cast<THTMLJournal*>(HTMLJournal);
    ASSERT_NE(journal, nullptr);
    ASSERT_TRUE(Attendre([&] { return journal->isVisible(); }, 3000)) << "the journal shows";
    auto* page = journal->findChild<QTextBrowser*>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->toPlainText().contains(QStringLiteral("R1"))) << page->toPlainText().toStdString();
    Capturer(QStringLiteral("journal"), journal);

    // Sheet "C" in view; the link of a message on sheet "A" brings it.
    int surA = -1;
    for (int i = 0; i < c->ListVRE.Count(); ++i)
        if (static_cast<const TVRE*>(c->ListVRE[i])->Folio == 0)
            surA = i + 1;
    ASSERT_GT(surA, 0) << "a message on sheet A";
    c->ChangerFolio(2);
    ASSERT_EQ(c->Sch->Dive.FActif, 2);
    ASSERT_TRUE(CliquerLien(*page, QString::number(surA))) << page->toHtml().toStdString();
    EXPECT_EQ(c->Sch->Dive.FActif, 0);
    EXPECT_TRUE(c->TimerVRE->isActive());
    journal->hide();
}

TEST_F(ProgrammeTest, FichiersDeTransfertCalayEtSpice)
{
    const QString dossier = NouveauDossier(QStringLiteral("transfert"));
    const QString doc = EcrireDiviseur(dossier + QStringLiteral("/diviseur.dv5"), false);
    // As on a new account: the netlist folder is not there yet.
    QDir(OptionDossier.MK_RepNet).removeRecursively();
    TChild* c = Ouvrir(doc);
    ASSERT_NE(c, nullptr);

    ASSERT_TRUE(CliquerMenu(QStringLiteral("M450")));
    const QString tra = NomFichierTRA(*c->Sch);
    EXPECT_TRUE(QFileInfo(tra).isFile()) << tra.toStdString();
    EXPECT_TRUE(c->Sch->ParamT.VerifOK) << "the rule check ran first and passed";

    ASSERT_TRUE(CliquerMenu(QStringLiteral("dxBB455")));
    const QString net = NomFichierCalayNet(*c->Sch);
    EXPECT_TRUE(QFileInfo(net).isFile()) << net.toStdString();
    EXPECT_TRUE(QFileInfo(NomFichierCalayCmp(net)).isFile());

    ASSERT_TRUE(CliquerMenu(QStringLiteral("M460")));
    const QString cir = NomFichierCIR(*c->Sch);
    ASSERT_TRUE(QFileInfo(cir).isFile()) << cir.toStdString();
    EXPECT_TRUE(Octets(cir).contains("R1")) << Octets(cir).constData();
    EXPECT_TRUE(Exterieur().Messages.empty()) << Exterieur().Textes().join(u'|').toStdString();

    const QString ngspice = ngspice::Programme();
    if (ngspice.isEmpty()) {
        FAIL()
            << "ngspice is missing (scripts/install-deps.sh installs it): the SPICE file was not given to a simulator";
    }
    // The divider's operating point: ngspice reads the file, solves it, and
    // the output sits half way between 10 V and ground.
    QProcess p;
    p.setWorkingDirectory(dossier);
    p.setProcessEnvironment(ngspice::Environnement());
    p.start(ngspice, {QStringLiteral("-n"), QStringLiteral("-p"), cir});
    p.write("op\nprint v(out)\nquit\n");
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString sortie = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 0) << sortie.toStdString();
    EXPECT_TRUE(sortie.contains(QStringLiteral("v(out) = 5.000000e+00"))) << sortie.toStdString();
    EXPECT_FALSE(sortie.contains(QStringLiteral("rror"))) << sortie.toStdString();
}

}  // namespace
