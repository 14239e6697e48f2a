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
#include "foundation/dossiers.h"
#include "foundation/ui/htmljournal.h"
#include "foundation/ui/scrollboxpaint.h"
#include "schematic/filbus.h"
#include "schematic/labele.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"
#include "schematic/vre.h"
#include "shell/dlg119.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBrowser>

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
        GTEST_SKIP() << "ngspice is not installed";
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

}  // namespace
