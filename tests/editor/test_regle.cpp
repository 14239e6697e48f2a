// The rulers, the document's origin and the cursor position in the status
// panels.

#include "childessai.h"

#include "editor/annuler.h"
#include "foundation/arith.h"
#include "foundation/ui/regle.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/folio.h"

#include <QAction>
#include <QMenu>
#include <QScrollBar>

namespace {

// Fixture: each test writes a document and opens it with rulers enabled at a chosen zoom and snap
// setting.
class Regles : public ChildTest
{
protected:
    void SetUp() override
    {
        ChildTest::SetUp();
        // Must be set before the window is created.
        Options.Regle = true;
        Document = Chemin(QStringLiteral("plan.dv5"));
        EcrireDocument(Document);
    }
    // Zoom 2 gives 10 pixels per millimetre and zoom 1 gives 5, as the tests' spacings show.
    std::unique_ptr<TChild> Ouvrir(double zoom)
    {
        auto c = Creer(3, Document);
        c->ChangerZoom(zoom, false, false);
        c->ChangerAccro(1, true);
        return c;
    }
    // Path of the document that SetUp writes and every Ouvrir opens.
    QString Document;
};

TEST_F(Regles, MillimetresEtCentimetres)
{
    auto c = Ouvrir(2);
    // 40 pixels every 4 mm, labelled from the origin (4 mm, 4 mm).
    const int lv = c->RV->width();
    EXPECT_EQ(c->RH->TexteZoneLibre(), QStringLiteral("mm"));
    EXPECT_FLOAT_EQ(c->RH->Ecart, 40);
    // Pixel 0 of the view sits at the right edge of the vertical ruler, so horizontal offsets
    // start at its width.
    EXPECT_EQ(c->RH->Decalage(), lv);
    EXPECT_EQ(c->RH->NbDivSec(), 2);
    // The zero mark is 40 pixels (4 mm) into the view, past the vertical ruler.
    EXPECT_EQ(c->RH->PositionZ, lv + 40);
    EXPECT_EQ(c->RH->Texte.mid(0, 4), (QStringList{"-4", "0", "4", "8"}));
    // One label per graduation plus three extra: a client width of 800 gives 20 + 3 = 23.
    EXPECT_EQ(c->RH->Texte.size(), Round(c->ClientWidth() / 40.0) + 3);
    EXPECT_EQ(c->RV->Decalage(), 0);
    EXPECT_EQ(c->RV->PositionZ, 40);
    EXPECT_EQ(c->RV->Texte.mid(0, 3), (QStringList{"-4", "0", "4"}));

    c->MPopupregleClick(12);
    EXPECT_EQ(c->Unite, uCm);
    EXPECT_EQ(c->RH->TexteZoneLibre(), QStringLiteral("cm"));
    // Same graduations, so only the labels change, divided by ten.
    EXPECT_EQ(c->RH->Texte.mid(0, 4), (QStringList{"-0.4", "0", "0.4", "0.8"}));
    EXPECT_TRUE(c->PpMenuRegle->findChild<QAction*>(QStringLiteral("MPopupRegle12"))->isChecked());
    EXPECT_FALSE(c->PpMenuRegle->findChild<QAction*>(QStringLiteral("MPopupRegle11"))->isChecked());

    // Scrolled by 100 pixels: the graduations move with the view.
    c->MPopupregleClick(11);
    // 100 pixels is 10 mm, or 6 mm past the origin; the next multiple of 4 from the origin is 8,
    // at 12 mm on the sheet, or pixel 120.
    c->SB->horizontalScrollBar()->setValue(100);
    // The rulers are rebuilt explicitly after the scroll before they are read.
    c->DessinerGrilleEtRegles(false, true);
    EXPECT_EQ(c->RH->Decalage(), 20 + lv);  // the 12 mm graduation, 20 pixels in
    EXPECT_EQ(c->RH->Texte.mid(0, 2), (QStringList{"8", "12"}));
}

TEST_F(Regles, EtiquettesEspaceesAuxPetitsZooms)
{
    auto c = Ouvrir(1);
    // 20 pixels apart: one label in four.
    const QStringList t = c->RH->Texte;
    ASSERT_GT(t.size(), 10);
    for (int g = 0; g < 10; ++g)
        EXPECT_EQ(t[g].isEmpty(), g != 1 && g != 5 && g != 9) << g << " " << t[g].toStdString();
    EXPECT_EQ(t[5], QStringLiteral("16"));
    // An origin off the graduations: every fourth graduation from the first.
    c->ChangerOrigine(TPoint(450, 450));
    EXPECT_EQ(c->RH->Texte[0], QStringLiteral("-4.5"));
    EXPECT_TRUE(c->RH->Texte[1].isEmpty());
    EXPECT_EQ(c->RH->Texte[4], QStringLiteral("11.5"));
}

TEST_F(Regles, ZonesDuCadre)
{
    auto c = Ouvrir(1);
    TFolio* f = c->Sch->FolioActif();
    // Item 13 switches the ruler to the frame's zones: centred labels, no subdivisions.
    c->MPopupregleClick(13);
    EXPECT_EQ(c->RH->TexteZoneLibre(), QStringLiteral("rep."));
    EXPECT_EQ(c->RH->ModeGrad, mGCen);
    EXPECT_EQ(c->RH->NbDivSec(), 0);
    EXPECT_EQ(c->RH->Sens, srCroissant);
    EXPECT_FLOAT_EQ(c->RH->Ecart, f->CH.DimA * 5 / 100.0f);
    // From the frame's inner corner, first zone first.
    EXPECT_EQ(c->RH->Decalage(), c->GetPageEcran().CadreHG.X + c->RV->width());
    const QString premier = f->CH.Repere == tLettre ? QStringLiteral("A") : QStringLiteral("1");
    EXPECT_EQ(c->RH->Texte.value(0), premier);

    // Zones counted from the right: the ruler runs the other way.
    f->CH.Sens = sDecroissant;
    // The ruler takes the frame's direction only when the unit is applied again.
    c->ChangerUnite(uRe);
    EXPECT_EQ(c->RH->Sens, srDecroissant);
    EXPECT_FALSE(c->RH->Texte.isEmpty());
}

TEST_F(Regles, AfficherEtCacher)
{
    auto c = Ouvrir(1);
    QAction* item = c->PpMenuRegle->findChild<QAction*>(QStringLiteral("MPopupRegle15"));
    c->MPopupregleClick(15);
    EXPECT_TRUE(c->RH->isHidden());
    EXPECT_TRUE(c->RV->isHidden());
    // The item's text names the next action, so it reads "Afficher" while the rulers are hidden.
    EXPECT_EQ(item->text(), QStringLiteral("Afficher"));
    c->MPopupregleClick(15);
    EXPECT_FALSE(c->RH->isHidden());
    EXPECT_EQ(item->text(), QStringLiteral("Cacher"));
    c->MPopupregleClick(14);
    EXPECT_EQ(c->RH->StyleEtiquettes(), fsBold);
    c->MPopupregleClick(14);
    EXPECT_EQ(c->RV->StyleEtiquettes(), 0);
    // Through the menu: one click, one toggle.
    c->PpMenuRegle->findChild<QAction*>(QStringLiteral("MPopupRegle14"))->trigger();
    EXPECT_EQ(c->RH->StyleEtiquettes(), fsBold);
    c->PpMenuRegle->findChild<QAction*>(QStringLiteral("MPopupRegle12"))->trigger();
    EXPECT_EQ(c->Unite, uCm);
}

TEST_F(Regles, DeplacerLOrigine)
{
    auto c = Ouvrir(2);
    // Starting clean lets Dirty show that the move alone marked the document.
    c->FichierPropre();
    // A press snapped to 2 mm: (81, 41) pixels is (8.1 mm, 4.1 mm).
    c->ChangerOrigineDown(Qt::RightButton, Qt::NoModifier, 81, 41);
    // The right button leaves the origin where it was, at (4 mm, 4 mm).
    EXPECT_EQ(c->Sch->Dive.Origine, TPoint(400, 400));
    c->ChangerOrigineDown(Qt::LeftButton, Qt::NoModifier, 81, 41);
    EXPECT_EQ(c->Sch->Dive.Origine, TPoint(800, 400));
    // Saved with the document, without an undo step.
    EXPECT_TRUE(c->Dirty);
    EXPECT_TRUE(MDI.BoutonSauver);
    EXPECT_FALSE(c->GetAnnuler().Valide());
    // Pixel 0 is now 8 mm before the origin.
    EXPECT_EQ(c->RH->Texte.mid(0, 3), (QStringList{"-8", "-4", "0"}));
    EXPECT_EQ(c->RH->PositionZ, c->RV->width() + 80);
    // The mark moved: drawn at the new origin, gone from the old one.
    const QImage& i = c->SB->Image();
    // The mark is sampled 10 pixels (1 mm) past each origin in both directions.
    EXPECT_EQ(i.pixel(80 + 10, 40 + 10), CouleurVersQColor(Options.Couleur[4]).rgb());
    EXPECT_NE(i.pixel(40 + 10, 40 + 10), CouleurVersQColor(Options.Couleur[4]).rgb());
}

TEST_F(Regles, PositionDuCurseur)
{
    auto c = Ouvrir(1);
    const TPageEcran& p = c->GetPageEcran();
    // Halfway across the margins, on their top edge, which counts as inside.
    const int dedans = (p.MaHG.X + p.MaBD.X) / 2;
    c->AfficherPosition(TPoint(1634, 450), dedans, p.MaHG.Y, true);
    // Values are relative to the origin: 1634 - 400 = 1234 units, or 12.340 mm; 450 - 400 = 50, or
    // 0.500 mm.
    EXPECT_EQ(MDI.Panneaux[0], QStringLiteral("12.340 mm"));
    EXPECT_EQ(MDI.Panneaux[1], QStringLiteral("0.500 mm"));
    EXPECT_EQ(MDI.Couleurs[0], 1);
    EXPECT_EQ(MDI.Couleurs[1], 1);
    EXPECT_EQ(c->RH->ColorCurseur(), clLime);

    c->ChangerUnite(uCm);
    // One pixel outside the margins on both axes; X is -234 - 400 = -634 units, shown as -0.63 cm
    // with two decimals.
    c->AfficherPosition(TPoint(-234, 450), p.MaHG.X - 1, p.MaBD.Y + 1, true);
    EXPECT_EQ(MDI.Panneaux[0], QStringLiteral("-0.63 cm"));
    EXPECT_EQ(MDI.Panneaux[1], QStringLiteral("0.05 cm"));
    EXPECT_EQ(MDI.Couleurs[0], 3);
    EXPECT_EQ(MDI.Couleurs[1], 3);
    EXPECT_EQ(c->RH->ColorCurseur(), clRed);
    EXPECT_EQ(c->RV->ColorCurseur(), clRed);
    Options.Souris.FondRouge = false;
    // With FondRouge off, a point outside the margins gets colour 2 instead of 3.
    c->AfficherPosition(TPoint(0, 0), -5, -5, true);
    EXPECT_EQ(MDI.Couleurs[0], 2);
    // Without the check, the colours stay.
    c->AfficherPosition(TPoint(0, 0), dedans, p.MaHG.Y, false);
    EXPECT_EQ(MDI.Couleurs[0], 2);

    c->ChangerUnite(uRe);
    const TFolio* f = c->Sch->FolioActif();
    // In frame-zone units the panels show the sheet's own zone names for the point.
    c->AfficherPosition(TPoint(5000, 5000), 0, 0, false);
    EXPECT_EQ(MDI.Panneaux[0], f->PositionH(TPoint(5000, 5000)));
    EXPECT_EQ(MDI.Panneaux[1], f->PositionV(TPoint(5000, 5000)));
}

}  // namespace
