// A wiring session on a generated ladder document, all through the window: a
// resistor picked in the library browser and put down in the drawing area,
// a wire from its pin with one bend onto a wire of the sheet (a junction
// comes), a label typed into its dialog, the resistor moved with its wire and
// the move undone with Ctrl+Z, then saved and read back. Then two documents
// side by side with the sheet and symbol tool windows.

#include "programme.h"

#include "dialogs/dlg103.h"
#include "foundation/dossiers.h"
#include "foundation/option.h"
#include "foundation/ui/scrollboxpaint.h"
#include "generateurschema.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"
#include "shell/toolfol.h"
#include "shell/toolsym.h"
#include <QPushButton>

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QToolButton>

namespace {

using namespace e2e;

bool Segment(const TFilBus* f, TPoint a, TPoint b)
{
    return f && ((f->A1 == a && f->A2 == b) || (f->A1 == b && f->A2 == a));
}

TEST_F(ProgrammeTest, CablageDepuisLeNavigateurDeSymboles)
{
    // The library installed before the program started (main()) is where
    // the program looks for it.
    EXPECT_EQ(QDir(OptionDossier.DV_RepSym1).canonicalPath(), QDir(DossierBibliotheque()).canonicalPath());

    const QString doc = NouveauDossier(QStringLiteral("cablage")) + QStringLiteral("/echelles.dv5");
    {
        auto s = GenererSchemaFeuillesA4(3, 5, 12);
        s->FileName = doc;
        s->EcrireFichier();
    }
    Exterieur().Scripts.push_back([doc](QDialog& d) { ChoisirFichier(d, doc); });
    ASSERT_TRUE(Cliquer(QStringLiteral("ComFichierOuvrir")));
    TChild* c = Editeur();
    ASSERT_NE(c, nullptr);
    // Zoom 1 from the zoom list of the Screen toolbar, the sheet's corner in view.
    ASSERT_TRUE(c->ChangerZoom(1, true, false));
    c->SB->horizontalScrollBar()->setValue(0);
    c->SB->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    TSchema* s = c->Sch.get();
    const int symboles = s->ListS.Count();
    const int fils = s->ListF.Count();
    const int jonctions = s->ListJ.Count();
    const int labels = s->ListLa.Count();
    TZone zone(*c);

    // The browser: the folder "Passifs", then the first cell of its grid
    // ("Résistance CMS" sorts first).
    Exterieur().Scripts.push_back([](QDialog& d) {
        // The library was laid beside the installed one after the browser
        // listed its folders: the first folder's button lists them again.
        auto* d1 = d.findChild<QToolButton*>(QStringLiteral("SB1"));
        ASSERT_NE(d1, nullptr);
        QTest::mouseClick(d1, Qt::LeftButton);
        auto* dossiers = d.findChild<QListWidget*>(QStringLiteral("LBDir"));
        ASSERT_NE(dossiers, nullptr);
        QListWidgetItem* passifs = nullptr;
        for (int i = 0; i < dossiers->count(); ++i)
            if (dossiers->item(i)->text().contains(QStringLiteral("Passifs")))
                passifs = dossiers->item(i);
        QStringList vus;
        for (int i = 0; i < dossiers->count(); ++i)
            vus << dossiers->item(i)->text();
        ASSERT_NE(passifs, nullptr) << "no folder Passifs in the browser: " << vus.join(u'|').toStdString();
        QTest::mouseClick(dossiers->viewport(), Qt::LeftButton, {}, dossiers->visualItemRect(passifs).center());
        auto* grille = d.findChild<TScrollBoxPaint*>(QStringLiteral("SBP"));
        ASSERT_NE(grille, nullptr);
        Capturer(QStringLiteral("navigateur"), &d);
        QTest::mouseClick(grille->viewport(), Qt::LeftButton, {}, QPoint(8, 8));
    });
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB340")));
    EXPECT_TRUE(Exterieur().Scripts.empty());
    ASSERT_EQ(c->GetMode(), mSymboleNew) << Exterieur().Textes().join(u'|').toStdString();
    zone.Clic(TPoint(5000, 13000));
    ASSERT_EQ(s->ListS.Count(), symboles + 1);
    TSymbole* r = s->ListS.GetSymbole(symboles);
    EXPECT_EQ(r->Origine, TPoint(5000, 13000));
    ASSERT_EQ(r->LBr.Count(), 2);
    EXPECT_EQ(r->LBr.Broche(1)->Pos, TPoint(6200, 13000)) << "placed at its own size";
    Touche(Qt::Key_Escape);

    // The wire: from the right pin, right, then up onto the last row's wire
    // between its third and fourth resistors.
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB400")));
    ASSERT_EQ(c->GetMode(), mFilNew);
    zone.Clic(TPoint(6200, 13000));
    zone.Aller(TPoint(7200, 13000));
    zone.Aller(TPoint(7200, 10400));
    zone.Clic(TPoint(7200, 9600));
    EXPECT_EQ(s->ListF.Count(), fils + 2);
    EXPECT_EQ(s->ListJ.Count(), jonctions + 1);
    EXPECT_TRUE(s->ListJ.PointSurJonction(TPoint(7200, 9600), 0));

    // The label, typed into its dialog.
    Exterieur().Scripts.push_back([](QDialog& d) {
        auto& dlg = dynamic_cast<TDlg103&>(d);
        dlg.Edit1->setFocus();
        QTest::keyClicks(dlg.Edit1, QStringLiteral("OUT"));
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    });
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB403")));
    zone.Clic(TPoint(7200, 11000));
    ASSERT_EQ(s->ListLa.Count(), labels + 1);
    EXPECT_EQ(s->ListLa.Label(labels)->Text, u"OUT");
    Capturer(QStringLiteral("cablage"));

    // The resistor moved 2 mm down, picked by the top edge of its body; its
    // wire follows.
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB600")));
    ASSERT_EQ(c->GetMode(), mDeplacer);
    zone.Clic(TPoint(5600, 12850));
    zone.Aller(TPoint(5600, 13050));
    zone.Clic(TPoint(5600, 13050));
    EXPECT_EQ(s->ListS.GetSymbole(symboles)->Origine, TPoint(5000, 13200));
    bool suivi = false;
    for (int i = fils; i < s->ListF.Count(); ++i)
        suivi = suivi || s->ListF.FilBus(i)->A1 == TPoint(6200, 13200) || s->ListF.FilBus(i)->A2 == TPoint(6200, 13200);
    EXPECT_TRUE(suivi) << "the wire stays on the pin";

    // Ctrl+Z takes the move back.
    Touche(Qt::Key_Z, Qt::ControlModifier);
    s = c->Sch.get();  // undo swaps the document
    EXPECT_EQ(s->ListS.GetSymbole(symboles)->Origine, TPoint(5000, 13000));
    EXPECT_TRUE(Segment(s->ListF.FilBus(fils), TPoint(6200, 13000), TPoint(7200, 13000))
                || Segment(s->ListF.FilBus(fils + 1), TPoint(6200, 13000), TPoint(7200, 13000)));
    EXPECT_EQ(s->ListLa.Count(), labels + 1);

    Touche(Qt::Key_Escape);
    Touche(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(c->Dirty);
    TSchema relu;
    relu.FileName = doc;
    relu.LireFichier(false);
    EXPECT_EQ(relu.ListS.Count(), symboles + 1);
    EXPECT_EQ(relu.ListF.Count(), fils + 2);
    EXPECT_EQ(relu.ListJ.Count(), jonctions + 1);
    EXPECT_EQ(relu.ListLa.Count(), labels + 1);
    EXPECT_EQ(relu.ListS.GetSymbole(symboles)->Divers.Fichier.Fichier, QStringLiteral("Résistance CMS"));
}

}  // namespace

namespace {

using namespace e2e;

// The sheet and symbol tool windows, shown with their keys (F9, F12), follow
// the document: a click on a sheet in the sheet window shows it in the
// editor, and the symbol window lists that sheet's symbols.
TEST_F(ProgrammeTest, FenetresOutilsDesFeuillesEtDesSymboles)
{
    const QString dossier = NouveauDossier(QStringLiteral("outils"));
    QList<TChild*> fenetres;
    for (const QString& nom : {QStringLiteral("premier"), QStringLiteral("second")}) {
        const QString doc = dossier + u'/' + nom + QStringLiteral(".dv5");
        auto s = GenererSchemaFeuillesA4(3, 3, 5);
        s->FileName = doc;
        s->EcrireFichier();
        Exterieur().Scripts.push_back([doc](QDialog& d) { ChoisirFichier(d, doc); });
        ASSERT_TRUE(Cliquer(QStringLiteral("ComFichierOuvrir")));
        fenetres << Editeur();
    }
    ASSERT_EQ(Fenetre().Childs().size(), 2);
    TChild* c = Editeur();
    ASSERT_EQ(c, fenetres[1]);
    // Side by side, from the Window menu.
    ASSERT_TRUE(CliquerMenu(QStringLiteral("M42")));

    TToolFol& feuilles = *Fenetre().ToolFol;
    TToolSym& symboles = *Fenetre().ToolSym;
    if (feuilles.isVisible())
        Touche(Qt::Key_F9);
    if (symboles.isVisible())
        Touche(Qt::Key_F12);
    Touche(Qt::Key_F9);
    Touche(Qt::Key_F12);
    ASSERT_TRUE(feuilles.isVisible());
    ASSERT_TRUE(symboles.isVisible());

    ASSERT_EQ(feuilles.LBToolFol->count(), 3);
    QListWidgetItem* troisieme = feuilles.LBToolFol->item(2);
    QTest::mouseClick(feuilles.LBToolFol->viewport(), Qt::LeftButton, {},
                      feuilles.LBToolFol->visualItemRect(troisieme).center());
    EXPECT_EQ(c->Sch->Dive.FActif, 2);
    // Sheet 3's resistors are R31 to R45.
    ASSERT_EQ(symboles.LBToolSym->count(), 15);
    EXPECT_TRUE(symboles.LBToolSym->item(0)->text().startsWith(QStringLiteral("R31 - ")))
        << symboles.LBToolSym->item(0)->text().toStdString();
    CapturerEcran(QStringLiteral("outils"));

    Touche(Qt::Key_F9);
    Touche(Qt::Key_F12);
    EXPECT_FALSE(feuilles.isVisible());
    EXPECT_FALSE(symboles.isVisible());
}

}  // namespace
