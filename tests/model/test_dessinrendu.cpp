/*
 * Checks how the drawing model is rendered: DessinerDessinDsT and DessinerDessinDaT draw onto the
 * recording canvas C of the PasseDessin fixture, and each test compares the recorded calls (kind,
 * pen, brush, rectangle, points, text) with what the model should give. Model coordinates are
 * divided by 10, so (1000, 1000) becomes pixel (100, 100) and a width of 20 becomes a pen of 2.
 * Genres reduces a record to its sequence of call kinds, Style builds a full TTraitStyle, and
 * Fleche builds a fixed text drawing whose kind and font angle each test picks. C.Vider must be
 * called between cases, since the record keeps growing.
 */
#include "model/dessin.h"
#include "passedessin.h"
#include "support/affichagetypes.h"

#include <gtest/gtest.h>

#include <memory>

// The pass of the fixture: 10 pixels per mm, so a model length L is L / 10
// pixels; colour, line factor 1, text factor 1.

namespace {

// StyleR is the outline pen of closed shapes, and the line pattern StyleL keeps its default.
TTraitStyle Style(TColor trait, int largeur, TPenStyle contour, TBrushStyle remplissage, TColor fond)
{
    TTraitStyle s;
    s.ColorT = trait;
    s.Width = largeur;
    s.StyleR = contour;
    s.BrushInt = remplissage;
    s.ColorInt = fond;
    return s;
}

// Lets a test compare the whole order of calls in one assertion.
std::vector<TGenreAppel> Genres(const TCanvasEnregistreur& c)
{
    std::vector<TGenreAppel> r;
    for (const TAppelCanvas& a : c.Appels())
        r.push_back(a.Genre);
    return r;
}

// The drawing runs from (1000, 1000) to (5000, 1000) with its text at (3000, 700), so it lands at
// pixels (100, 100), (500, 100) and (300, 70).
std::unique_ptr<TDessinDaT> Fleche(TDessinAvecTexte tipe, int angle)
{
    auto p = std::make_unique<TDessinDaT>(0);
    TDessinDaT& d = *p;
    d.Tipe = tipe;
    d.A1 = TPoint(1000, 1000);
    d.A2 = TPoint(5000, 1000);
    d.PosT = TPoint(3000, 700);
    d.Text = QStringLiteral("U1");
    d.Police = PoliceDefaut;
    d.Police.Angle = angle;
    d.Police.Color = clBlue;
    d.Style = Style(clRed, 20, psSolid, bsClear, clWhite);
    return p;
}

}  // namespace

using DessinRendu = PasseDessin;

TEST_F(DessinRendu, RectanglePleinEtContour)
{
    // The fill is drawn first, with a one-pixel pen in the fill colour. The outline follows with a
    // clear brush and a pen of 20 / 10 = 2. Both use the ordered pixel rectangle (100, 100, 300,
    // 200).
    const TDessinDsT d(0, dst_rect, {3000, 2000}, {1000, 1000}, Style(clBlue, 20, psSolid, bsSolid, clRed));
    DessinerDessinDsT(C, d);
    ASSERT_EQ(Genres(C), (std::vector<TGenreAppel>{gaRectangle, gaRectangle}));
    const TAppelCanvas& fond = C.Appels()[0];
    EXPECT_EQ(fond.Rect, TRectPixel(100, 100, 300, 200));
    EXPECT_EQ(fond.Pinceau, (TPinceauCanvas{clRed, bsSolid}));
    EXPECT_EQ(fond.Stylo.Couleur, clRed);
    EXPECT_EQ(fond.Stylo.Largeur, 1);
    const TAppelCanvas& contour = C.Appels()[1];
    EXPECT_EQ(contour.Rect, TRectPixel(100, 100, 300, 200));
    EXPECT_EQ(contour.Pinceau.Style, bsClear);
    EXPECT_EQ(contour.Stylo.Couleur, clBlue);
    EXPECT_EQ(contour.Stylo.Largeur, 2);
}

TEST_F(DessinRendu, ContoursDesRectangles)
{
    struct Cas
    {
        TPenStyle contour;
        bool rectangle;  // one rectangle outline, else pieces of lines
        bool rien;       // no outline at all
    };
    const Cas cas[] = {{psSolid, true, false},
                       {psDot, false, false},
                       {psDashDot, false, false},
                       {psClear, false, true}};
    for (const Cas& c : cas) {
        C.Vider();
        // A solid outline is one rectangle, patterned outlines are pieces of lines lying on the
        // sides x 100/500 or y 100/300, and psClear with a clear brush draws nothing.
        DessinerDessinDsT(C, TDessinDsT(0, dst_rect, {1000, 1000}, {5000, 3000}, Style(0, 10, c.contour, bsClear, 0)));
        if (c.rien)
            EXPECT_TRUE(C.Appels().empty()) << int(c.contour);
        else if (c.rectangle)
            EXPECT_EQ(Genres(C), std::vector<TGenreAppel>{gaRectangle});
        else {
            ASSERT_GT(C.Appels().size(), 4u) << int(c.contour);
            for (const TAppelCanvas& a : C.Appels()) {
                EXPECT_EQ(a.Genre, gaLigne);
                for (TPoint p : a.Points)
                    EXPECT_TRUE(p.X == 100 || p.X == 500 || p.Y == 100 || p.Y == 300) << a.Description().toStdString();
            }
        }
    }
}

TEST_F(DessinRendu, RectanglesArrondisEtCercles)
{
    // 300 high: too small for corners of 4 mm, drawn as an ellipse.
    DessinerDessinDsT(C, TDessinDsT(0, dst_recA, {1000, 1000}, {5000, 1300}, Style(0, 10, psSolid, bsClear, 0)));
    EXPECT_EQ(Genres(C), std::vector<TGenreAppel>{gaEllipse});

    C.Vider();
    // When filled, the shape is drawn as two rounded rectangles, fill first, then outline.
    DessinerDessinDsT(C, TDessinDsT(0, dst_recA, {1000, 1000}, {5000, 3000}, Style(0, 10, psSolid, bsSolid, clLime)));
    ASSERT_EQ(Genres(C), (std::vector<TGenreAppel>{gaRectangleArrondi, gaRectangleArrondi}));
    EXPECT_EQ(C.Appels()[1].Entier1, 40);  // Zoom x 4 pixels
    EXPECT_EQ(C.Appels()[1].Entier2, 40);
    EXPECT_EQ(C.Appels()[0].Pinceau, (TPinceauCanvas{clLime, bsSolid}));

    // A dotted outline is a path with a dash pattern of pen widths.
    C.Vider();
    // A width of 30 gives a pen of 3, and the dot pattern is counted in pen widths.
    DessinerDessinDsT(C, TDessinDsT(0, dst_recA, {1000, 1000}, {5000, 3000}, Style(clBlue, 30, psDot, bsClear, 0)));
    ASSERT_EQ(Genres(C), std::vector<TGenreAppel>{gaChemin});
    EXPECT_EQ(C.Appels()[0].Stylo.Motif, (std::vector<double>{3, 3, 3, 3}));
    EXPECT_EQ(C.Appels()[0].Stylo.Largeur, 3);
    EXPECT_EQ(C.Appels()[0].Stylo.Couleur, clBlue);
    EXPECT_EQ(C.Appels()[0].Chemin.boundingRect(), QRectF(100, 100, 400, 200));
    EXPECT_TRUE(C.Stylo().Motif.empty());  // the pattern does not outlive the outline

    C.Vider();
    // For a circle with a dash-dot outline, the path takes the pattern {10, 3, 5, 3}; a solid
    // circle is a plain ellipse in the ordered pixel box.
    DessinerDessinDsT(C, TDessinDsT(0, dst_cerc, {1000, 1000}, {3000, 2000}, Style(0, 10, psDashDot, bsClear, 0)));
    ASSERT_EQ(Genres(C), std::vector<TGenreAppel>{gaChemin});
    EXPECT_EQ(C.Appels()[0].Stylo.Motif, (std::vector<double>{10, 3, 5, 3}));
    C.Vider();
    DessinerDessinDsT(C, TDessinDsT(0, dst_cerc, {1000, 1000}, {3000, 2000}, Style(0, 10, psSolid, bsClear, 0)));
    ASSERT_EQ(Genres(C), std::vector<TGenreAppel>{gaEllipse});
    EXPECT_EQ(C.Appels()[0].Rect, TRectPixel(100, 100, 300, 200));
}

TEST_F(DessinRendu, LignesSelonLeurMotif)
{
    struct Cas
    {
        TStyloStyle motif;
        int nbLignes;  // -1: several
    };
    // pSolid and pDot give one call, the dotted patterns and pDashDot give several segments, and
    // pPointPerso and pPointBiColor draw nothing. Every piece keeps the line colour.
    const Cas cas[] = {{pSolid, 1}, {pPoint1, -1},  {pPoint2, -1},    {pPoint3, -1},
                       {pDot, 1},   {pDashDot, -1}, {pPointPerso, 0}, {pPointBiColor, 0}};
    for (const Cas& c : cas) {
        C.Vider();
        TTraitStyle s = Style(clGreen, 20, psSolid, bsClear, 0);
        s.StyleL = c.motif;
        DessinerDessinDsT(C, TDessinDsT(0, dst_lign, {0, 0}, {10000, 0}, s));
        if (c.nbLignes >= 0)
            EXPECT_EQ(C.Appels().size(), size_t(c.nbLignes)) << int(c.motif);
        else
            EXPECT_GT(C.Appels().size(), 1u) << int(c.motif);
        for (const TAppelCanvas& a : C.Appels())
            EXPECT_EQ(a.Stylo.Couleur, clGreen);
    }
    C.Vider();
    TTraitStyle s = Style(clGreen, 20, psSolid, bsClear, 0);
    s.StyleL = pDot;
    // pDot is one line drawn with pen style psDot and a one-pixel pen, whatever the model width.
    DessinerDessinDsT(C, TDessinDsT(0, dst_lign, {0, 0}, {10000, 0}, s));
    EXPECT_EQ(C.Appels()[0].Stylo.Largeur, 1);
    EXPECT_EQ(C.Appels()[0].Stylo.Style, psDot);
    EXPECT_EQ(C.Appels()[0].Points, (std::vector<TPoint>{{0, 0}, {1000, 0}}));
}

TEST_F(DessinRendu, RemplissagesHachuresEtArcs)
{
    // The hatching is bracketed by a save and a restore of the canvas. Its lines use the fill
    // colour ColorInt, not the outline colour.
    DessinerDessinDsT(C, TDessinDsT(0, dst_rect, {1000, 1000}, {3000, 3000}, Style(0, 10, psClear, bsCross, clRed)));
    const auto genres = Genres(C);
    ASSERT_FALSE(genres.empty());
    EXPECT_EQ(genres.front(), gaSauver);
    EXPECT_EQ(genres.back(), gaRestaurer);
    for (const TAppelCanvas& a : C.Appels(gaLigne)) {
        EXPECT_EQ(a.Stylo.Couleur, clRed);
        EXPECT_EQ(a.Stylo.Largeur, 1);  // 0.1 mm
    }
    EXPECT_FALSE(C.Appels(gaLigne).empty());

    C.Vider();
    // The centre (2000, 2000) with radius 1000 gives the pixel box (100, 100, 300, 300).
    // dst_arcExt draws an arc and dst_arcPle a pie.
    TDessinDsT arc(0, dst_arcExt, {2000, 2000}, {0, 90}, Style(clBlue, 20, psSolid, bsClear, 1000));
    DessinerDessinDsT(C, arc);
    ASSERT_EQ(Genres(C), std::vector<TGenreAppel>{gaArc});
    EXPECT_EQ(C.Appels()[0].Rect, TRectPixel(100, 100, 300, 300));
    arc.Tipe = dst_arcPle;
    C.Vider();
    DessinerDessinDsT(C, arc);
    EXPECT_EQ(Genres(C), std::vector<TGenreAppel>{gaCamembert});
}

TEST_F(DessinRendu, PolitiqueDeCouleur)
{
    // In ngNB mode, every pen, text and arrow-head brush is black.
    ParamCanvas.Mode = ngNB;
    DessinerDessinDsT(C,
                      TDessinDsT(0, dst_rect, {1000, 1000}, {3000, 2000}, Style(clBlue, 20, psSolid, bsSolid, clRed)));
    for (const TAppelCanvas& a : C.Appels())
        EXPECT_EQ(a.Stylo.Couleur, clBlack);
    C.Vider();
    DessinerDessinDaT(C, *Fleche(dat_flV, 0), 0);
    ASSERT_EQ(C.Appels(gaTexte).size(), 1u);
    EXPECT_EQ(C.Appels(gaTexte)[0].Police.Couleur, clBlack);
    for (const TAppelCanvas& a : C.Appels(gaPolygone))
        EXPECT_EQ(a.Pinceau.Couleur, clBlack);
    // CouleurGDIPlus turns clBtnFace into black and passes clRed through.
    EXPECT_EQ(CouleurGDIPlus(clBtnFace), clBlack);
    EXPECT_EQ(CouleurGDIPlus(clRed), clRed);
}

TEST_F(DessinRendu, PartiesDUnDessinAvecTexte)
{
    struct Cas
    {
        int partie;
        int angle;
        bool texte, graphique;
    };
    // Part 0 draws everything, and part 1 draws only the text. Part 2 draws the text at font angle
    // 0 but not at 90, and part 3 does the reverse. Part 4 draws only the graphics (one line and
    // two heads for dat_flD), and part 5 draws nothing.
    const Cas cas[] = {
        {0, 0, true, true},   {1, 0, true, false},  {2, 0, true, false}, {2, 90, false, false},
        {3, 0, false, false}, {3, 90, true, false}, {4, 0, false, true}, {5, 0, false, false},
    };
    for (const Cas& c : cas) {
        C.Vider();
        DessinerDessinDaT(C, *Fleche(dat_flD, c.angle), c.partie);
        EXPECT_EQ(C.Appels(gaTexte).size(), c.texte ? 1u : 0u) << c.partie << "/" << c.angle;
        EXPECT_EQ(C.Appels(gaLigne).size(), c.graphique ? 1u : 0u) << c.partie << "/" << c.angle;
        EXPECT_EQ(C.Appels(gaPolygone).size(), c.graphique ? 2u : 0u) << c.partie << "/" << c.angle;
    }
    // Whole, the text comes last, over a filled function box.
    C.Vider();
    auto f = Fleche(dat_fct, 0);
    f->Style.BrushInt = bsSolid;
    DessinerDessinDaT(C, *f, 0);
    EXPECT_EQ(Genres(C), (std::vector<TGenreAppel>{gaRectangle, gaRectangle, gaTexte}));
}

TEST_F(DessinRendu, TexteEtGraphismeDesFlechesEtCotes)
{
    auto d = Fleche(dat_flCs, 90);
    d->Police.Style = fsBold;
    // The text is drawn at PosT / 10. The orientation is in tenths of a degree, so 90 becomes 900.
    DessinerDessinDaT(C, *d, 1);
    ASSERT_EQ(C.Appels().size(), 1u);
    const TAppelCanvas& t = C.Appels()[0];
    EXPECT_EQ(t.Texte, QStringLiteral("U1"));
    EXPECT_EQ(t.Points, std::vector<TPoint>{TPoint(300, 70)});
    EXPECT_EQ(t.Police.Orientation, 900);
    EXPECT_EQ(t.Police.Hauteur, 30);
    EXPECT_EQ(t.Police.Couleur, clBlue);
    EXPECT_EQ(t.Police.Style, fsBold);
    EXPECT_EQ(t.Police.Nom, QStringLiteral("Arial"));
    EXPECT_EQ(t.Alignement, 6);  // dimensions: centred on PosT
    EXPECT_EQ(t.Pinceau.Style, bsClear);

    C.Vider();
    // A function box aligns its text with 0.
    DessinerDessinDaT(C, *Fleche(dat_fct, 0), 1);
    EXPECT_EQ(C.Appels()[0].Alignement, 0);

    // Arrows: the line, then the heads.
    struct Cas
    {
        TDessinAvecTexte tipe;
        std::vector<TGenreAppel> genres;
    };
    // A current arrow is only a head, a double arrow and dat_flCs add a second head, dat_flCc
    // draws three lines before its heads, and a function box is one rectangle.
    const Cas cas[] = {
        {dat_flV, {gaLigne, gaPolygone}},
        {dat_flI, {gaPolygone}},
        {dat_flD, {gaLigne, gaPolygone, gaPolygone}},
        {dat_flCs, {gaLigne, gaPolygone, gaPolygone}},
        {dat_flCc, {gaLigne, gaLigne, gaLigne, gaPolygone, gaPolygone}},
        {dat_fct, {gaRectangle}},
    };
    for (const Cas& c : cas) {
        C.Vider();
        DessinerDessinDaT(C, *Fleche(c.tipe, 0), 4);
        EXPECT_EQ(Genres(C), c.genres) << int(c.tipe);
    }
    C.Vider();
    // The line runs from pixel (100, 100) to (500, 100) with a pen of 2.
    DessinerDessinDaT(C, *Fleche(dat_flV, 0), 4);
    EXPECT_EQ(C.Appels()[0].Points, (std::vector<TPoint>{{100, 100}, {500, 100}}));
    EXPECT_EQ(C.Appels()[0].Stylo.Largeur, 2);
    EXPECT_EQ(C.Appels()[1].Points.front(), TPoint(500, 100));  // the head's tip at A2
}

TEST_F(DessinRendu, ZoomNul)
{
    // A zoom of 0 (a view read without its section): nothing divides, the
    // text has no height and is left out.
    ParamCanvas.Zoom = 0;
    DessinerDessinDaT(C, *Fleche(dat_flCc, 0), 0);
    EXPECT_TRUE(C.Appels(gaTexte).empty());
    DessinerDessinDsT(C, TDessinDsT(0, dst_recA, {1000, 1000}, {5000, 3000}, Style(0, 10, psSolid, bsCross, 0)));
    DessinerDessinDsT(C, TDessinDsT(0, dst_arcCam, {1000, 1000}, {0, 90}, Style(0, 10, psSolid, bsClear, 500)));
    // Every recorded point collapses to (0, 0) instead of being divided by zero.
    for (const TAppelCanvas& a : C.Appels())
        for (TPoint p : a.Points)
            EXPECT_EQ(p, TPoint(0, 0));
}
