// Painting the active sheet on the drawing area's picture: background, grid,
// page and margin frames, cross markers, and the feedback kept across a
// repaint.

#include "childessai.h"

#include "editor/dessinecran.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/folio.h"

#include <QPainter>
#include <QScrollBar>

namespace {

constexpr TColor Fond = 0xFFFFFF;
constexpr TColor Grille = 0x0000FF;

class Peinture : public ChildTest
{
protected:
    void SetUp() override
    {
        ChildTest::SetUp();
        Options.Couleur[0] = Fond;
        Options.Couleur[7] = Grille;
        Document = Chemin(QStringLiteral("plan.dv5"));
        EcrireDocument(Document);
    }
    static const QImage& Peindre(TChild& c)
    {
        c.SB->Invalider();
        QApplication::processEvents();
        return c.SB->Image();
    }
    static QRgb Rgb(TColor c) { return CouleurVersQColor(c).rgb(); }
    QString Document;
};

TEST_F(Peinture, GrilleSelonLeZoom)
{
    auto c = Creer(3, Document);
    c->ChangerZoom(1, false, false);
    {
        // Zoom 1: one pixel every 4 mm (20 pixels), from the corner.
        const QImage& i = Peindre(*c);
        for (int y : {0, 20, 40, 200})
            EXPECT_EQ(i.pixel(0, y), Rgb(Grille)) << y;
        EXPECT_EQ(i.pixel(0, 10), Rgb(Fond));
        EXPECT_EQ(i.pixel(1, 20), Rgb(Fond));
    }
    {
        // Zoom 1.5: 30 pixels, small crosses without their centre.
        c->ChangerZoom(1.5, false, false);
        const QImage& i = Peindre(*c);
        EXPECT_EQ(i.pixel(1, 60), Rgb(Grille));
        EXPECT_EQ(i.pixel(0, 59), Rgb(Grille));
        EXPECT_EQ(i.pixel(0, 61), Rgb(Grille));
        EXPECT_EQ(i.pixel(0, 60), Rgb(Fond));
        EXPECT_EQ(i.pixel(0, 45), Rgb(Fond));
    }
    {
        // Discs: radius round(0.3) raised to 1 at zoom 1.
        const auto pixelsDeGrille = [&](const QImage& i) {
            int n = 0;
            for (int y = 39; y <= 41; ++y)
                for (int x = 0; x <= 1; ++x)
                    n += i.pixel(x, y) == Rgb(Grille);
            return n;
        };
        c->ChangerZoom(1, false, false);
        EXPECT_EQ(pixelsDeGrille(Peindre(*c)), 1);
        Options.Grille_Zo = true;
        EXPECT_GT(pixelsDeGrille(Peindre(*c)), 2);
    }
    {
        // Zoom 0.1: 2 pixels apart, over the page and 8 steps more only.
        Options.Grille_Zo = false;
        c->ChangerZoom(0.1, false, false);
        const QImage& i = Peindre(*c);
        EXPECT_EQ(i.pixel(2, 0), Rgb(Grille));
        EXPECT_EQ(i.pixel(3, 0), Rgb(Fond));
        const int fin = c->GetPageEcran().Dim.X + 8 * c->GetPas() + 6;
        ASSERT_LT(fin, i.width());
        EXPECT_EQ(i.pixel(fin, 0), Rgb(Fond));
    }
}

TEST_F(Peinture, CadresDeLaPageEtDesMarges)
{
    auto c = Creer(3, Document);
    TFolio* f = c->Sch->FolioActif();
    // Away from the reference frames' lines.
    f->MargeG = f->MargeH = f->MargeD = f->MargeB = 1500;
    c->ChangerZoom(1, false, false);
    const QImage avec = Peindre(*c).copy();
    // The page frame: black, 2 pixels, from the page's corner (4 mm in).
    EXPECT_EQ(avec.pixel(200, 20), Rgb(clBlack));
    EXPECT_EQ(avec.pixel(20, 200), Rgb(clBlack));
    EXPECT_NE(avec.pixel(200, 18), Rgb(clBlack));

    Options.Marge = false;
    const QImage sans = Peindre(*c).copy();
    // Only the dotted printable-area frame goes.
    const TPageEcran& p = c->GetPageEcran();
    int differents = 0;
    for (int y = 0; y < avec.height(); ++y)
        for (int x = 0; x < avec.width(); ++x)
            if (avec.pixel(x, y) != sans.pixel(x, y)) {
                ++differents;
                const bool surLeCadre = std::abs(x - p.MaHG.X) <= 1 || std::abs(x - p.MaBD.X) <= 1
                                        || std::abs(y - p.MaHG.Y) <= 1 || std::abs(y - p.MaBD.Y) <= 1;
                EXPECT_TRUE(surLeCadre) << x << "," << y;
                EXPECT_EQ(avec.pixel(x, y), Rgb(clBlack));
            }
    EXPECT_GT(differents, 100);
}

TEST_F(Peinture, DocumentSansFeuille)
{
    // No opening gives one any more; a window made with another Param does.
    auto c = Creer(0, QStringLiteral("Schéma 0"));
    ASSERT_EQ(c->Sch->FolioActif(), nullptr);
    {
        // Whatever the picture held before goes.
        TScrollBoxPaint::TCanvas canvas = c->SB->Canvas();
        canvas->fillRect(0, 0, 50, 50, Qt::red);
    }
    const QImage& i = Peindre(*c);
    for (QPoint p : {QPoint(0, 0), QPoint(25, 25), QPoint(i.width() - 1, i.height() - 1)})
        EXPECT_EQ(i.pixel(p), Rgb(Fond));
}

TEST_F(Peinture, LeRetourSurvitAuRafraichissement)
{
    auto c = Creer(3, Document);
    c->ChangerZoom(1, false, false);
    const QImage propre = Peindre(*c).copy();
    c->Retour = [](TCanvasEcran& E) {
        AffecterStylo(E, 0, clBlack);
        E->SetLargeurStylo(3);
        E->Ligne(TPoint(0, 0), TPoint(400, 300));
        E->SetStylePinceau(bsClear);
        E->Rectangle(TRectPixel(30, 25, 300, 200));
        E->Ellipse(TRectPixel(100, 100, 260, 180));
    };
    c->DessinerRetour();
    const QImage montre = c->SB->Image().copy();
    EXPECT_NE(montre, propre);
    // A repaint draws the sheet, then the feedback again.
    EXPECT_EQ(Peindre(*c), montre);
    c->DessinerRetour();
    EXPECT_EQ(c->SB->Image(), propre);
}

TEST_F(Peinture, MarqueursEnCroix)
{
    auto c = Creer(3, Document);
    c->ChangerZoom(1, false, false);
    c->ChangerAccro(0, false);
    Peindre(*c);
    // The cursor at (101, 99) snaps to (2000, 2000): pixel (100, 100).
    c->BasculerCroix(101, 99);
    ASSERT_EQ(c->GetCroix().LPoint.Count(), 1);
    const QImage& i = c->SB->Image();
    const QRgb croix = Rgb(Options.Couleur[11]);
    EXPECT_EQ(i.pixel(100, 5), croix);
    EXPECT_EQ(i.pixel(i.width() - 1, 100), croix);
    EXPECT_TRUE(c->GetCroix().Visible);
    EXPECT_EQ(Peindre(*c).pixel(100, 5), croix);
    // The same point again removes it.
    c->BasculerCroix(100, 100);
    EXPECT_EQ(c->GetCroix().LPoint.Count(), 0);
}

}  // namespace
