// A new user's first session on a fresh account: the program has installed
// its starter library and templates; a document from the default template;
// R and C from the quick-symbol buttons, a DC source from the placement
// dialog, two grounds; the RC low-pass wired with a label on its output; the
// rule check passed on the page's one sheet; the SPICE netlist written beside
// the document and run by ngspice; the document saved and read back
// unchanged.

#include "programme.h"

#include "../schematic/lanceurngspice.h"
#include "dialogs/dlg100.h"
#include "dialogs/dlg103.h"
#include "dialogs/dlg114.h"
#include "dialogs/dlg118.h"
#include "foundation/dossiers.h"
#include "foundation/inifile.h"
#include "foundation/ui/htmljournal.h"
#include "foundation/ui/scrollboxpaint.h"
#include "schematic/filbus.h"
#include "schematic/labele.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"
#include "schematic/vre.h"
#include "shell/dlg119.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTreeWidget>
#include <functional>

namespace {

using namespace e2e;

TDlg100* DialoguePlacement()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<TDlg100*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

void CliquerElement(QListWidget* AListe, const QString& ATexte)
{
    ASSERT_NE(AListe, nullptr);
    const auto trouves = AListe->findItems(ATexte, Qt::MatchContains);
    QStringList vus;
    for (int i = 0; i < AListe->count(); ++i)
        vus << AListe->item(i)->text();
    ASSERT_FALSE(trouves.isEmpty()) << ATexte.toStdString() << " not in " << vus.join(u'|').toStdString();
    AListe->scrollToItem(trouves.first());
    QTest::mouseClick(AListe->viewport(), Qt::LeftButton, {}, AListe->visualItemRect(trouves.first()).center());
}

/// A straight wire from A to B, drawn with the wire tool.
void Fil(TZone& AZone, TPoint A, TPoint B)
{
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB400")));
    AZone.Clic(A);
    AZone.Aller(B);
    AZone.Clic(B);
    Touche(Qt::Key_Escape);
}

struct TEtat
{
    QStringList Symboles;
    QStringList Fils;
    QStringList Labels;
    bool operator==(const TEtat&) const = default;
};

TEtat Etat(const TSchema& S)
{
    TEtat e;
    for (int i = 0; i < S.ListS.Count(); ++i) {
        const TSymbole* s = S.ListS.GetSymbole(i);
        e.Symboles << QStringLiteral("%1 %2 %3,%4 %5/%6")
                          .arg(s->Champ[1].Text, s->Champ[2].Text)
                          .arg(s->Origine.X)
                          .arg(s->Origine.Y)
                          .arg(s->Divers.Fichier.Dossier, s->Divers.Fichier.Fichier);
    }
    for (int i = 0; i < S.ListF.Count(); ++i) {
        const TFilBus* f = S.ListF.FilBus(i);
        e.Fils << QStringLiteral("%1,%2-%3,%4").arg(f->A1.X).arg(f->A1.Y).arg(f->A2.X).arg(f->A2.Y);
    }
    for (int i = 0; i < S.ListLa.Count(); ++i)
        e.Labels << S.ListLa.Label(i)->Text;
    e.Fils.sort();
    return e;
}

TEST_F(ProgrammeTest, PremierDemarrageCircuitRCSimule)
{
    // Installed on start: the folders were empty.
    ASSERT_TRUE(
        QFileInfo(OptionDossier.DV_RepSym1 + QStringLiteral("Ostrune - Générique/R (Résistance).xsy")).isFile());
    ASSERT_TRUE(QFileInfo(OptionDossier.DV_RepMod + QStringLiteral("normal.dm5")).isFile());

    // The new-file dialog: the templates listed, the default one present.
    Exterieur().Scripts.push_back([](QDialog& d) {
        auto& dlg = dynamic_cast<TDlg119&>(d);
        EXPECT_EQ(dlg.Label5b->text(), QStringLiteral("Modèle présent"));
        EXPECT_TRUE(dlg.RB2->isEnabled());
        QStringList modeles;
        for (int i = 0; i < dlg.FLB->count(); ++i)
            modeles << dlg.FLB->item(i)->text();
        EXPECT_EQ(modeles, (QStringList{"A3 paysage.dm5", "A4 portrait.dm5", "normal.dm5"}));
        EXPECT_FALSE(dlg.LabMod->text().contains(QStringLiteral("Erreur")));
        QTest::mouseClick(dlg.RB2, Qt::LeftButton);
        Capturer(QStringLiteral("premier_nouveau"), &d);
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    });
    ASSERT_TRUE(Cliquer(QStringLiteral("ComFichierNouveau")));
    TChild* c = Editeur();
    ASSERT_NE(c, nullptr);
    TSchema* s = c->Sch.get();
    ASSERT_EQ(s->ListFo.Count(), 1);
    EXPECT_EQ(s->ListFo.Folio(0)->DimPage, TPoint(29700, 21000)) << "A4 landscape";
    EXPECT_GT(s->ListFo.Folio(0)->LCartoucheTex.Count(), 0) << "the title block";
    ASSERT_TRUE(c->ChangerZoom(1, true, false));
    c->SB->horizontalScrollBar()->setValue(0);
    c->SB->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    TZone zone(*c);

    // R and C from their quick-symbol buttons.
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB301")));
    ASSERT_EQ(c->GetMode(), mSymboleNew) << Exterieur().Textes().join(u'|').toStdString();
    zone.Clic(TPoint(5200, 6000));
    Touche(Qt::Key_Escape);
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB303")));
    ASSERT_EQ(c->GetMode(), mSymboleNew) << Exterieur().Textes().join(u'|').toStdString();
    zone.Clic(TPoint(8000, 6000));
    Touche(Qt::Key_Escape);
    ASSERT_EQ(s->ListS.Count(), 2);

    // The DC source from the placement dialog, on the starter library.
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB300")));
    TDlg100* placement = nullptr;
    ASSERT_TRUE(Attendre([&] { return (placement = DialoguePlacement()) != nullptr; }));
    auto* dossiers = placement->findChild<QListWidget*>(QStringLiteral("LBDir"));
    CliquerElement(dossiers, QStringLiteral("Ostrune - Sources"));
    CliquerElement(placement->findChild<QListWidget*>(QStringLiteral("FLB")),
                   QStringLiteral("V continue (Source de tension)"));
    Capturer(QStringLiteral("premier_placement"), placement);
    auto* ok = placement->findChild<QPushButton*>(QStringLiteral("BtnOK"));
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_EQ(c->GetMode(), mSymboleNew);
    zone.Clic(TPoint(4000, 6800));
    Touche(Qt::Key_Escape);
    // Two grounds from their button.
    for (const TPoint p : {TPoint(4000, 8400), TPoint(10400, 6000)}) {
        ASSERT_TRUE(Cliquer(QStringLiteral("dxBB307")));
        zone.Clic(p);
        Touche(Qt::Key_Escape);
    }
    ASSERT_EQ(s->ListS.Count(), 5) << Exterieur().Textes().join(u'|').toStdString();

    // The wires, pin to pin, and the label OUT between R and C.
    Fil(zone, TPoint(4000, 6000), TPoint(5200, 6000));
    Fil(zone, TPoint(6800, 6000), TPoint(8000, 6000));
    Fil(zone, TPoint(9600, 6000), TPoint(10400, 6000));
    Fil(zone, TPoint(4000, 7600), TPoint(4000, 8400));
    EXPECT_EQ(s->ListF.Count(), 4);
    Exterieur().Scripts.push_back([](QDialog& d) {
        auto& dlg = dynamic_cast<TDlg103&>(d);
        dlg.Edit1->setFocus();
        QTest::keyClicks(dlg.Edit1, QStringLiteral("OUT"));
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    });
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB403")));
    zone.Clic(TPoint(7400, 6000));
    Touche(Qt::Key_Escape);
    ASSERT_EQ(s->ListLa.Count(), 1);
    Capturer(QStringLiteral("premier_circuit"));

    QStringList noms;
    for (int i = 0; i < s->ListS.Count(); ++i)
        noms << s->ListS.GetSymbole(i)->Champ[1].Text;
    EXPECT_EQ(noms, (QStringList{"R1", "C1", "V1", "GND", "GND"}));

    // Saved under a name, then the SPICE netlist beside it.
    const QString dossier = NouveauDossier(QStringLiteral("premier"));
    const QString doc = dossier + QStringLiteral("/rc.dv5");
    Exterieur().Scripts.push_back([doc](QDialog& d) { ChoisirFichier(d, doc); });
    Touche(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QFileInfo(doc).isFile()) << Exterieur().Textes().join(u'|').toStdString();
    s = c->Sch.get();
    const TEtat avant = Etat(*s);

    // The rule check as it comes (before a netlist): no fatal error, on the
    // page's one sheet.
    ASSERT_TRUE(CliquerMenu(QStringLiteral("M420")));
    QStringList erreurs;
    for (int i = 0; i < c->ListVRE.Count(); ++i)
        if (const auto* m = static_cast<const TVRE*>(c->ListVRE[i]); m->Tipe == stop)
            erreurs << m->Msg() + QStringLiteral(" : ") + m->InfoJournal;
    EXPECT_EQ(erreurs, QStringList());
    EXPECT_TRUE(c->Sch->ParamT.VerifOK);
    auto* journal = qobject_cast<THTMLJournal*>(HTMLJournal);
    ASSERT_NE(journal, nullptr);
    auto* page = journal->findChild<QTextBrowser*>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->toPlainText().contains(QStringLiteral("Feuille concernée: 01")))
        << page->toPlainText().toStdString();
    EXPECT_FALSE(page->toPlainText().contains(QStringLiteral("PRESENCE D'ERREURS FATALES")));
    Capturer(QStringLiteral("premier_verification"), journal);
    journal->hide();

    ASSERT_TRUE(Cliquer(QStringLiteral("M460")));
    const QString cir = dossier + QStringLiteral("/rc.cir");
    ASSERT_TRUE(QFileInfo(cir).isFile()) << Exterieur().Textes().join(u'|').toStdString();
    if (ngspice::Programme().isEmpty())
        FAIL() << "ngspice is missing (scripts/install-deps.sh installs it)";
    // Charged from 0 V through R = 10 kOhm into C = 100 nF from 5 V: after
    // one time constant (1 ms) 5 (1 - 1/e) = 3.16 V; at rest 5 V.
    const ngspice::TResultat r = ngspice::Executer(cir, {QStringLiteral("tran 10u 5m uic"),
                                                         QStringLiteral("meas tran v1ms find v(out) at=1m"),
                                                         QStringLiteral("meas tran v5ms find v(out) at=5m"),
                                                         QStringLiteral("echo RESULTAT $&v1ms $&v5ms")});
    ASSERT_TRUE(r.Accepte()) << r.Sortie.toStdString() << Octets(cir).toStdString();
    EXPECT_NEAR(r.Resultat(0), 3.16, 0.03) << r.Sortie.toStdString();
    EXPECT_NEAR(r.Resultat(1), 4.97, 0.03) << r.Sortie.toStdString();

    // The whole page with its title block, and the library browser on the
    // starter library's main folder, for the pictures.
    ASSERT_TRUE(c->ChangerZoom(0.5, true, false));
    c->SB->horizontalScrollBar()->setValue(0);
    c->SB->verticalScrollBar()->setValue(0);
    Capturer(QStringLiteral("premier_page"));
    Exterieur().Scripts.push_back([](QDialog& d) {
        CliquerElement(d.findChild<QListWidget*>(QStringLiteral("LBDir")), QStringLiteral("Ostrune - Générique"));
        Capturer(QStringLiteral("premier_navigateur"), &d);
        d.reject();
    });
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB340")));
    Touche(Qt::Key_Escape);

    // Read back as saved.
    FermerTout();
    Exterieur().Scripts.push_back([doc](QDialog& d) { ChoisirFichier(d, doc); });
    ASSERT_TRUE(Cliquer(QStringLiteral("ComFichierOuvrir")));
    ASSERT_NE(Editeur(), nullptr);
    EXPECT_EQ(Etat(*Editeur()->Sch).Symboles, avant.Symboles);
    EXPECT_EQ(Etat(*Editeur()->Sch).Fils, avant.Fils);
    EXPECT_EQ(Etat(*Editeur()->Sch).Labels, avant.Labels);
    FermerTout();
}

/// A press on a dialog's button as a user makes it.
void Clic(QAbstractButton* AB)
{
    ASSERT_NE(AB, nullptr);
    QTest::mouseClick(AB, Qt::LeftButton, {}, QPoint(AB->width() / 2, AB->height() / 2));
}

/// A file dialog of the program and the dialogs that lead to it: the
/// command, then a script for each dialog shown before the file dialog.
struct TRouteFichier
{
    const char* Nom;
    QString TOptionDossier::*Reglage;
    std::function<void()> Avant;
    const char* Commande;
};

/// The folder the route's file dialog shows first; the dialogs are then
/// closed.
QString DossierDuDialogue(const TRouteFichier& ARoute)
{
    QString dossier = QStringLiteral("(pas de dialogue)");
    if (ARoute.Avant)
        ARoute.Avant();
    Exterieur().Scripts.push_back([&dossier](QDialog& d) {
        auto* f = qobject_cast<QFileDialog*>(&d);
        ASSERT_NE(f, nullptr) << d.metaObject()->className();
        dossier = f->directory().absolutePath();
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_TRUE(Cliquer(QString::fromLatin1(ARoute.Commande)));
    EXPECT_TRUE(Exterieur().Scripts.empty()) << Exterieur().Dialogues.join(u' ').toStdString();
    Exterieur().Scripts.clear();
    return dossier;
}

/// The route to a list's save dialog: "Editer tous les symboles", its list
/// page, the save button.
std::function<void()> Liste(QPushButton* TDlg118::*ABouton)
{
    return [ABouton] {
        Exterieur().Scripts.push_back([ABouton](QDialog& d) {
            auto& dlg = dynamic_cast<TDlg118&>(d);
            QTreeWidgetItem* liste = dlg.TV->topLevelItem(1);
            ASSERT_NE(liste, nullptr);
            QTest::mouseClick(dlg.TV->viewport(), Qt::LeftButton, {}, dlg.TV->visualItemRect(liste).center());
            Clic(dlg.*ABouton);
            Clic(dlg.BitBtn2);
        });
    };
}

// The first start made the folders of the documents, blocks, backups,
// netlists and footprints its settings name, and the file dialogs start in
// them: Open and, for a new document, which has no folder yet, Save As, the
// PDF and the lists in the schematics folder, the blocks in theirs. Folders
// set elsewhere and missing are not made: the dialogs then start in the data
// folder, never in the working folder (the source tree, after ./run.sh).
TEST_F(ProgrammeTest, PremierDemarrageFaitLesDossiersOuPartentLesDialogues)
{
    const QString donnees = Racine() + QStringLiteral("/maison/.local/share/Ferolane/");
    const std::pair<QString TOptionDossier::*, const char*> dossiers[] = {{&TOptionDossier::DV_RepSch, "dv-schema"},
                                                                          {&TOptionDossier::DV_RepBlo, "dv-bloc"},
                                                                          {&TOptionDossier::DV_RepBak, "sauvegarde"},
                                                                          {&TOptionDossier::MK_RepNet, "netlist"},
                                                                          {&TOptionDossier::MK_RepEmp1, "empreinte"}};
    for (const auto& [membre, nom] : dossiers) {
        EXPECT_EQ(OptionDossier.*membre, donnees + QString::fromLatin1(nom) + u'/');
        EXPECT_TRUE(QFileInfo(OptionDossier.*membre).isDir()) << nom;
    }

    const TRouteFichier routes[] = {
        {"ouvrir", &TOptionDossier::DV_RepSch, {}, "ComFichierOuvrir"},
        {"sauver sous", &TOptionDossier::DV_RepSch, {}, "M04"},
        {"ouvrir un bloc", &TOptionDossier::DV_RepBlo, {}, "dxBB704"},
        {"PDF", &TOptionDossier::DV_RepSch,
         [] {
             Exterieur().Scripts.push_back([](QDialog& d) {
                 auto& dlg = dynamic_cast<TDlg114&>(d);
                 Clic(dlg.BtnPDF);
                 Clic(dlg.BitBtn2);
             });
         },
         "M12"},
        {"liste CSV", &TOptionDossier::DV_RepSch, Liste(&TDlg118::BitBtn8), "M350"},
        // Not yet exported from this account: the dialog would keep the last
        // export's folder.
        {"liste XLS", &TOptionDossier::DV_RepSch,
         [] {
             TIniFile(NomFichierIni(4)).DeleteKey(QStringLiteral("Dlg118"), QStringLiteral("ExportXLS"));
             Liste (&TDlg118::BitBtn9)();
         },
         "M350"},
    };
    // The settings and Open's folder as they were, for the tests after.
    const TOptionDossier reglages = OptionDossier;
    const QString dernier = Fenetre().DernierDossierOuvert;
    const auto remettre = qScopeGuard([&] {
        FermerTout();
        OptionDossier = reglages;
        Fenetre().DernierDossierOuvert = dernier;
    });
    // Open starts where the start left it (the tests before may have opened
    // files elsewhere since).
    Fenetre().DernierDossierOuvert = OptionDossier.DV_RepSch;
    ASSERT_NE(NouveauDocument(), nullptr);
    for (const TRouteFichier& r : routes)
        EXPECT_EQ(DossierDuDialogue(r), QDir::cleanPath(OptionDossier.*r.Reglage)) << r.Nom;
    FermerTout();

    const QString ailleurs = NouveauDossier(QStringLiteral("reglages_ailleurs"));
    OptionDossier.DV_RepSch = ailleurs + QStringLiteral("/schemas/");
    OptionDossier.DV_RepBlo = ailleurs + QStringLiteral("/blocs/");
    Fenetre().DernierDossierOuvert = OptionDossier.DV_RepSch;
    ASSERT_NE(NouveauDocument(), nullptr);
    const QString travail = QDir::currentPath();
    for (const TRouteFichier& r : routes) {
        const QString vu = DossierDuDialogue(r);
        EXPECT_EQ(vu, QDir::cleanPath(donnees)) << r.Nom;
        EXPECT_NE(vu, travail) << r.Nom;
    }
    EXPECT_EQ(QDir(ailleurs).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

}  // namespace
