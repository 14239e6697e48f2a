// The view of an editor window: model and screen coordinates, snapping, the
// zoom and its limits, the scroll ranges and fitting the view.

#include "childessai.h"

#include "foundation/arith.h"
#include "foundation/erreurs.h"
#include "foundation/police.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/folio.h"
#include "schematic/listsym.h"
#include "schematic/symbole.h"

#include <QScrollBar>
#include <QWheelEvent>
#include <climits>

namespace {

class Vue : public ChildTest
{
protected:
    void SetUp() override
    {
        ChildTest::SetUp();
        Document = Chemin(QStringLiteral("plan.dv5"));
        EcrireDocument(Document);
    }
    QString Document;
};

TEST_F(Vue, ConversionsAZoom1)
{
    auto c = Creer(3, Document);
    c->ChangerZoom(1, false, false);
    c->ChangerAccro(0, false);
    ASSERT_EQ(c->PositionH(), 0);
    ASSERT_EQ(c->PositionV(), 0);
    EXPECT_EQ(c->GetPas(), 5);
    EXPECT_DOUBLE_EQ(c->GetPasReal(), 5.0);

    TPoint r;
    c->SchemaVersEcran(TPoint(400, 400), r);
    EXPECT_EQ(r, TPoint(20, 20));

    struct Cas
    {
        int x;
        uint8_t kind;
        int attendu;
    };
    const Cas cas[] = {
        {9, 0, 0},                              // 1.8 mm
        {10, 0, 400},                           // 2 mm: half a step rounds up
        {-29, 0, 0},                            // truncated toward zero after adding half a step
        {-30, 0, -400},                         // -6 mm
        {10, 1, 400},   {1, 2, 0}, {2, 2, 50},  // 0.4 mm, step 0.5 mm
        {1, 3, 20},                             // step 0.1 mm
        {80, 9, 1600},                          // any other kind: the snap step
    };
    for (const Cas& k : cas) {
        TPoint p;
        c->EcranVersSchema(k.x, k.x, p, k.kind);
        EXPECT_EQ(p, TPoint(k.attendu, k.attendu)) << k.x << " kind " << int(k.kind);
    }
}

TEST_F(Vue, TailleEcran)
{
    auto c = Creer(3, Document);
    struct Cas
    {
        double zoom;
        int v, attendu;
    };
    const Cas cas[] = {
        {1, 400, 20},  {0.5, 50, 1},  // 1.25
        {0.5, 20, 0},                 // 0.5: ties to even
        {0.5, 60, 2},                 // 1.5: ties to even
        {8, 800, 320},
    };
    for (const Cas& k : cas) {
        c->ChangerZoom(k.zoom, false, false);
        EXPECT_EQ(c->TailleEcran(k.v), k.attendu) << k.zoom << " " << k.v;
    }
    EXPECT_THROW(c->TailleEcran(INT_MAX / 4), EIntOverflow);
}

TEST_F(Vue, LimitesDuZoom)
{
    auto c = Creer(3, Document);
    c->ChangerZoom(2, false, false);
    MDI.Panneaux.clear();
    for (double z : {0.09, 300.5}) {
        EXPECT_FALSE(c->ChangerZoom(z, true, false)) << z;
        EXPECT_DOUBLE_EQ(c->Zoom, 2.0);
        EXPECT_EQ(MDI.Panneaux[3], QStringLiteral("Limite de zoom atteinte"));
    }
    EXPECT_EQ(MDI.NbTimerMessage, 2);
    for (double z : {0.1, 300.0}) {
        EXPECT_TRUE(c->ChangerZoom(z, true, false)) << z;
        EXPECT_DOUBLE_EQ(c->Zoom, z);
        EXPECT_DOUBLE_EQ(MDI.Zooms.back(), z);
    }
    // At zoom 0.1 a millimetre is half a pixel and the scroll step round(2.5).
    c->ChangerZoom(0.1, false, false);
    EXPECT_EQ(c->GetPas(), 0);
    EXPECT_EQ(c->SB->horizontalScrollBar()->singleStep(), 2);
}

TEST_F(Vue, DefilementCouvreLaPage)
{
    auto c = Creer(3, Document);
    c->ChangerZoom(2, false, false);
    const TPageEcran& p = c->GetPageEcran();
    // A4 landscape: 297 x 210 mm at 10 pixels a millimetre, from 4 mm in.
    EXPECT_EQ(p.A1, TPoint(40, 40));
    EXPECT_EQ(p.Dim, TPoint(2970, 2100));
    QScrollBar* h = c->SB->horizontalScrollBar();
    QScrollBar* v = c->SB->verticalScrollBar();
    EXPECT_EQ(h->maximum(), 2970 + 80 - c->ClientWidth());
    EXPECT_EQ(v->maximum(), 2100 + 80 - c->ClientHeight());
    EXPECT_EQ(h->singleStep(), 50);

    // Scrolling moves the page on the screen.
    h->setValue(100);
    EXPECT_EQ(c->GetPageEcran().A1, TPoint(-60, 40));
}

TEST_F(Vue, ZoomCentreGardeLePointDuMilieu)
{
    auto c = Creer(3, Document);
    c->ChangerZoom(1, false, false);
    c->SB->horizontalScrollBar()->setValue(300);
    c->SB->verticalScrollBar()->setValue(200);
    TPoint avant;
    c->EcranVersSchema(c->ClientWidth() / 2, c->ClientHeight() / 2, avant, 2);
    ASSERT_TRUE(c->ChangerZoom(2, false, true));
    TPoint apres;
    c->EcranVersSchema(c->ClientWidth() / 2, c->ClientHeight() / 2, apres, 2);
    EXPECT_LE(std::abs(apres.X - avant.X), 50);
    EXPECT_LE(std::abs(apres.Y - avant.Y), 50);
}

TEST_F(Vue, AjusterAuxObjets)
{
    auto c = Creer(3, Document);
    c->Btn_VueEntier();
    TTaille t;
    ASSERT_TRUE(c->Sch->CalculerTaille(t, true));
    const double attendu = std::min(c->ClientWidth() * 100.0 / ((t.Xmax - t.Xmin + 100) * 5.0),
                                    c->ClientHeight() * 100.0 / ((t.Ymax - t.Ymin + 100) * 5.0));
    EXPECT_DOUBLE_EQ(c->Zoom, attendu);
    EXPECT_DOUBLE_EQ(MDI.Zooms.back(), attendu);
    // The objects lie in the drawing area, centred.
    TPoint hg, bd;
    c->SchemaVersEcran(t.Min(), hg);
    c->SchemaVersEcran(t.Max(), bd);
    EXPECT_GE(hg.X, 0);
    EXPECT_GE(hg.Y, 0);
    EXPECT_LE(bd.X, c->ClientWidth());
    EXPECT_LE(bd.Y, c->ClientHeight());
    EXPECT_LE(std::abs(hg.X - (c->ClientWidth() - bd.X)), 2);
    // The fit is recorded as the sheet's view.
    const TVuesFolio& v = c->Sch->FolioActif()->Vue;
    EXPECT_EQ(v.Act, (TVue{c->PositionH(), c->PositionV(), c->Zoom}));
    EXPECT_EQ(v.Index, 0);

    // Fitting the page shows it from the model's origin.
    c->Btn_VueFeu();
    EXPECT_EQ(c->PositionH(), 0);
    EXPECT_EQ(c->PositionV(), 0);
}

// The fit shows a symbol's visible fields, which lie outside its own box: a
// reference written above the first row stays in view. A hidden field does
// not count.
TEST_F(Vue, AjusterMontreLesChampsVisibles)
{
    auto s = GenererSchemaFeuillesA4(1, 0, 0);
    const TPoint o(20000, 20000);
    TSymbole* sym = NouveauSymboleGenere(0, o, 1, false);
    sym->Champ[1].Police.Haut = 500;
    sym->Champ[1].Pos = TPoint(o.X, o.Y - 1500);
    sym->Champ[3].Text = QStringLiteral("caché");
    sym->Champ[3].Visible = false;
    sym->Champ[3].Pos = TPoint(o.X, o.Y + 50000);
    s->ListS.Add(sym);
    const QString chemin = Chemin(QStringLiteral("champ.dv5"));
    s->FileName = chemin;
    s->EcrireFichier();

    auto c = Creer(3, chemin);
    c->ChangerZoom(1, false, false);
    c->SB->setFocus();
    QTest::keyClick(c->SB, '*');

    const TSymbole* lu = c->Sch->ListS.GetSymbole(0);
    for (int n : {1, 2}) {
        const TChamp& champ = lu->Champ[n];
        TPoint taille;
        LargeurTextePolice(champ.Text, champ.Police, taille);
        TPoint hg, bd;
        c->SchemaVersEcran(champ.Pos, hg);
        c->SchemaVersEcran(TPoint(champ.Pos.X + taille.X, champ.Pos.Y + taille.Y), bd);
        EXPECT_GE(hg.X, 0) << n;
        EXPECT_GE(hg.Y, 0) << n;
        EXPECT_LE(bd.X, c->ClientWidth()) << n;
        EXPECT_LE(bd.Y, c->ClientHeight()) << n;
    }
    // The hidden field 50 mm below would have made the view four times
    // smaller.
    TPoint bas;
    c->SchemaVersEcran(TPoint(o.X, o.Y + 800), bas);
    EXPECT_GT(bas.Y, c->ClientHeight() / 2);
}

TEST_F(Vue, CentrerUneBoiteSansEtendue)
{
    auto c = Creer(3, Document);
    const double zoom = c->Zoom;
    c->CentrerSchema(100, 0, 0, 100, 50);
    EXPECT_EQ(MDI.Panneaux[3], QStringLiteral("Impossible de centrer le circuit"));
    EXPECT_DOUBLE_EQ(c->Zoom, zoom);
}

TEST_F(Vue, ChangerAccro)
{
    auto c = Creer(3, Document);
    for (int i = 0; i < 4; ++i) {
        c->ChangerAccro(i, true);
        EXPECT_EQ(c->GetAccro(), PasAccro(i));
        EXPECT_EQ(c->MDIState.IndexAccro, i);
        EXPECT_EQ(MDI.Accros.back(), i);
    }
    EXPECT_THROW(c->ChangerAccro(4, true), ERangeError);
}

TEST_F(Vue, LaFeuilleEstPeinte)
{
    auto c = Creer(3, Document);
    c->Btn_VueEntier();
    c->SB->Invalider();
    QApplication::processEvents();
    const QImage& image = c->SB->Image();
    // Wires in the wire colour somewhere, the background elsewhere.
    const QColor fil = CouleurVersQColor(Options.Couleur[5]);
    bool filVu = false;
    for (int y = 0; y < image.height() && !filVu; ++y)
        for (int x = 0; x < image.width() && !filVu; ++x)
            filVu = image.pixelColor(x, y) == fil;
    EXPECT_TRUE(filVu);
    EXPECT_EQ(image.pixelColor(1, 1), CouleurVersQColor(Options.Couleur[0]));
}

/// A wheel turn over the drawing area, as Qt delivers it.
void Tourner(TChild& c, int angle, QPoint pos = QPoint(200, 150))
{
    QWidget* v = c.SB->viewport();
    QWheelEvent e(QPointF(pos), QPointF(v->mapToGlobal(pos)), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(v, &e);
}

TEST_F(Vue, RouletteZoomeAutourDUnPointFixe)
{
    auto c = Creer(3, Document);
    c->ChangerZoom(1, false, false);
    c->SB->horizontalScrollBar()->setValue(200);
    c->SB->verticalScrollBar()->setValue(100);
    TPoint centre;
    c->EcranVersSchema(c->ClientWidth() / 2, c->ClientHeight() / 2, centre, 2);
    const auto centreEcran = [&] {
        TPoint s;
        c->SchemaVersEcran(centre, s);
        return s;
    };
    const int positionH = c->PositionH();
    Tourner(*c, 120);
    EXPECT_DOUBLE_EQ(c->Zoom, 1.1);
    Tourner(*c, 120);
    EXPECT_DOUBLE_EQ(c->Zoom, 1.1 * 1.1);
    // The point taken at the first notch stays at the centre.
    EXPECT_LE(std::abs(centreEcran().X - c->ClientWidth() / 2), 1);
    EXPECT_LE(std::abs(centreEcran().Y - c->ClientHeight() / 2), 1);
    // A touchpad's fractions act once they make a notch.
    for (int i = 0; i < 3; ++i) {
        Tourner(*c, -40);
        EXPECT_DOUBLE_EQ(c->Zoom, i < 2 ? 1.21 : 1.1) << i;
    }
    Tourner(*c, -120);
    EXPECT_DOUBLE_EQ(c->Zoom, 1.0);
    // Back at the start, centred on the snapped point: no drift.
    EXPECT_EQ(centreEcran(), TPoint(c->ClientWidth() / 2, c->ClientHeight() / 2));
    EXPECT_LE(std::abs(c->PositionH() - positionH), 2);

    // Scrolling by the wheel: one increment back or forth.
    Options.Souris.Roulette = 2;
    const int v = c->PositionV();
    Tourner(*c, -120);
    EXPECT_EQ(c->PositionV(), v + c->SB->verticalScrollBar()->singleStep());
    Options.Souris.Roulette = 0;
    Tourner(*c, 120);
    EXPECT_EQ(c->PositionV(), v + c->SB->verticalScrollBar()->singleStep());
    EXPECT_DOUBLE_EQ(c->Zoom, 1.0);
}

TEST_F(Vue, VuesPrecedentes)
{
    auto c = Creer(3, Document);
    for (double z : {1.0, 2.0, 3.0, 4.0}) {
        c->ChangerZoom(z, false, false);
        c->MemoriserVueOld();
    }
    TFolio* f = c->Sch->FolioActif();
    // Back through the three views stored before the last one.
    for (double z : {3.0, 2.0, 1.0}) {
        c->Btn_VuePr();
        EXPECT_DOUBLE_EQ(c->Zoom, z);
        EXPECT_DOUBLE_EQ(MDI.Zooms.back(), z);
    }
    MDI.Panneaux.clear();
    c->Btn_VuePr();
    EXPECT_EQ(MDI.Panneaux[3], QStringLiteral("Plus de vue précédente"));
    EXPECT_DOUBLE_EQ(c->Zoom, 1.0);
    EXPECT_EQ(f->Vue.Index, 3);
    // Stepping back does not reorder the history.
    EXPECT_DOUBLE_EQ(f->Vue.Old[1].Zoom, 3.0);

    c->SB->horizontalScrollBar()->setValue(50);
    c->MemoriserVueAct();
    EXPECT_EQ(f->Vue.Act, (TVue{50, c->PositionV(), 1.0}));
}

TEST_F(Vue, RectangleDeZoom)
{
    auto c = Creer(3, Document);
    c->ChangerZoom(1, false, false);
    // A click: x 1.65 with the clicked point (snapped to 0.5 mm) centred.
    c->ZoomZoneDown(Qt::LeftButton, Qt::NoModifier, 300, 200);
    c->ZoomZoneUp(300, 200);
    EXPECT_DOUBLE_EQ(c->Zoom, 1.65);
    TPoint s;
    c->SchemaVersEcran(TPoint(6000, 4000), s);
    EXPECT_EQ(s, TPoint(c->ClientWidth() / 2, c->ClientHeight() / 2));
    EXPECT_DOUBLE_EQ(c->Sch->FolioActif()->Vue.Act.Zoom, 1.65);

    // A drag keeping the window's proportions: its width fills the window.
    c->ChangerZoom(1, false, false);
    c->SB->horizontalScrollBar()->setValue(0);
    c->SB->verticalScrollBar()->setValue(0);
    const QImage avant = c->SB->Image().copy();
    c->ZoomZoneDown(Qt::LeftButton, Qt::NoModifier, 100, 100);
    c->ZoomZoneMove(Qt::LeftButton, 300, 400);
    EXPECT_NE(c->SB->Image(), avant);
    c->ZoomZoneUp(300, 400);
    EXPECT_FALSE(c->Retour);
    EXPECT_DOUBLE_EQ(c->Zoom, c->ClientWidth() / 5.0 / 40);
    EXPECT_EQ(c->PositionH(), Round(2000 * c->GetPasReal() / 100));

    // Without the proportions, a rectangle without height changes nothing.
    Options.Souris.Proportions = false;
    const double zoom = c->Zoom;
    c->ZoomZoneDown(Qt::LeftButton, Qt::NoModifier, 100, 100);
    c->ZoomZoneMove(Qt::LeftButton, 300, 100);
    c->ZoomZoneUp(300, 100);
    EXPECT_DOUBLE_EQ(c->Zoom, zoom);
    // The width decides for a wide rectangle.
    c->ZoomZoneDown(Qt::LeftButton, Qt::NoModifier, 100, 100);
    c->ZoomZoneMove(Qt::LeftButton, 300, 110);
    c->ZoomZoneUp(300, 110);
    EXPECT_DOUBLE_EQ(c->Zoom, zoom * c->ClientWidth() / 200);
}

TEST_F(Vue, DeplacerLaVue)
{
    auto c = Creer(3, Document);
    c->ChangerZoom(2, false, false);
    c->SB->horizontalScrollBar()->setValue(300);
    c->SB->verticalScrollBar()->setValue(300);
    c->MainDown(Qt::RightButton, Qt::NoModifier, 100, 100);
    c->MainDown(Qt::LeftButton, Qt::NoModifier, 100, 100);
    c->MainMove(Qt::LeftButton, 60, 130);
    EXPECT_EQ(c->PositionH(), 340);
    EXPECT_EQ(c->PositionV(), 270);
    c->MainMove(Qt::NoButton, 0, 0);
    EXPECT_EQ(c->PositionH(), 340);
    c->MainUp();
}

TEST(AideSouris, Texte)
{
    EXPECT_EQ(TexteAideSouris(QStringLiteral("Placer"), QStringLiteral("Annuler"), QStringLiteral("Fin"), QString()),
              QStringLiteral("BG: Placer \\ BD: Annuler \\ ESC: Fin"));
    EXPECT_EQ(TexteAideSouris(QString(), QStringLiteral("Menu"), QString(), QStringLiteral("Ctrl: lien")),
              QStringLiteral(" \\ BD: Menu \\ Ctrl: lien"));
}

}  // namespace
