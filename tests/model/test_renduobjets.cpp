/*
 * Checks how contours, arcs, drawing zones and logo lists become calls on the recording canvas C
 * of the PasseDessin fixture, under the options in ParamCanvas. Each case draws one model object,
 * then compares either the text of C.Journal() or the pens, brushes and points kept in C.Appels(),
 * emptying C with Vider before the next case. The expectations show model lengths divided by ten
 * on the canvas: 1000 becomes 100 pixels and a width of 20 becomes a 2-pixel pen. Colours appear
 * in the journal as TColor hex values, so clBlue reads $FF0000 and clGreen $008000.
 */
#include "model/arc.h"
#include "model/contour.h"
#include "model/customlogo.h"
#include "model/rendu.h"
#include "model/zonedessin.h"
#include "passedessin.h"
#include "support/affichagetypes.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds a right triangle of three vertices with its own green colour (ColorDef false) and the
// given brush; the caller owns the returned object, as the unique_ptr below does.
TZoneDessin* Triangle(TBrushStyle style)
{
    auto* z = new TZoneDessin();
    z->LPt.AddPoint(0, 0);
    z->LPt.AddPoint(1000, 0);
    z->LPt.AddPoint(0, 1000);
    z->Style = style;
    z->ColorDef = false;
    z->Color = clGreen;
    return z;
}

}  // namespace

using RenduObjets = PasseDessin;

TEST_F(RenduObjets, ContoursDansChaqueMotif)
{
    // A 1000-unit horizontal contour becomes the 100-pixel line (10,20)-(110,20), which the dashed
    // styles below cut into pieces.
    TContour c(TPoint(100, 200), TPoint(1100, 200));
    c.Width = 20;
    c.Color = clBlue;
    DessinerContour(C, c);
    EXPECT_EQ(C.Journal(), QStringList{"Ligne (10,20) (110,20); stylo $FF0000 2 psSolid"});

    // Colour rule and policy.
    C.Vider();
    // With CouleurPropre false the contour's blue gives way to CouleurDefaut; the ngNB mode then
    // forces black over both.
    ParamCanvas.CouleurPropre = false;
    ParamCanvas.CouleurDefaut = clRed;
    DessinerContour(C, c);
    EXPECT_EQ(C.Appels()[0].Stylo.Couleur, clRed);
    C.Vider();
    ParamCanvas.Mode = ngNB;
    DessinerContour(C, c);
    EXPECT_EQ(C.Appels()[0].Stylo.Couleur, clBlack);
    ParamCanvas.Mode = ngColor;
    ParamCanvas.CouleurPropre = true;
    // FacteurTrait scales the pen: 2 pixels times 2.5 gives 5. It is put back to 1 because the
    // table below expects 2-pixel pens.
    ParamCanvas.FacteurTrait = 2.5;
    C.Vider();
    DessinerContour(C, c);
    EXPECT_EQ(C.Appels()[0].Stylo.Largeur, 5);
    ParamCanvas.FacteurTrait = 1;

    // Each dashed style is drawn as separate solid line calls, so the number of lines is what
    // tells the styles apart; only pDot uses one call with a dotted 1-pixel pen.
    const struct
    {
        TStyloStyle style;
        size_t lignes;
        TPenStyle stylo;
        int largeur;
    } cas[] = {
        {pPoint1, 7, psSolid, 2},      // dashes of 8: n = round(100 / 16) - 1 = 5, plus the half dash
        {pPoint2, 4, psSolid, 2},      // dashes of 16
        {pPoint3, 3, psSolid, 2},      // dashes of 24
        {pDot, 1, psDot, 1},           // the one-pixel dotted pen
        {pDashDot, 2, psSolid, 2},     // one period of 60: a dash and a dot
        {pPointPerso, 3, psSolid, 2},  // 2 mm dashes and gaps
        {pPointBiColor, 6, psSolid, 2},
    };
    for (const auto& k : cas) {
        C.Vider();
        c.Style = k.style;
        DessinerContour(C, c);
        // Appels(gaLigne) keeps only line calls; on failure the whole journal is printed to show
        // how the line was cut.
        ASSERT_EQ(C.Appels(gaLigne).size(), k.lignes) << int(k.style) << "\n" << C.Journal().join('\n').toStdString();
        EXPECT_EQ(C.Appels()[0].Stylo.Style, k.stylo);
        EXPECT_EQ(C.Appels()[0].Stylo.Largeur, k.largeur);
        // Every style starts its first piece exactly on A1.
        EXPECT_EQ(C.Appels().front().Points.front(), TPoint(10, 20));
    }
    C.Vider();
    c.Style = pDot;
    // For pDot the gaps between dots are filled with the background colour CouleurFond through a
    // solid brush.
    ParamCanvas.CouleurFond = 0xE1FFFF;
    DessinerContour(C, c);
    EXPECT_EQ(C.Appels()[0].Pinceau, (TPinceauCanvas{0xE1FFFF, bsSolid}));
    C.Vider();
    c.Style = static_cast<TStyloStyle>(9);  // read from a damaged file
    // An unknown style draws nothing at all instead of falling back to a plain line.
    DessinerContour(C, c);
    EXPECT_TRUE(C.Appels().empty());
}

TEST_F(RenduObjets, ArcsEtCercles)
{
    // Centre (1000, 1000), radius 500: the square [50, 150] at zoom 10; angle
    // 0 is (150, 100), 90 is (100, 50) (counter-clockwise on the page).
    TArc a(TPoint(1000, 1000), 500, 0, 90, 20, asExt);
    a.Color = clBlue;
    DessinerArc(C, a);
    EXPECT_EQ(C.Journal(), QStringList{"Arc [50,50,150,150] (150,100) (100,50); stylo $FF0000 2 psSolid"});
    // asExt only outlines the arc, so the brush is clear.
    EXPECT_EQ(C.Appels()[0].Pinceau.Style, bsClear);

    C.Vider();
    // asCam adds the two radii: from the start point (150,100) to the centre (100,100), then from
    // the centre to the end point (100,50).
    a.Style = asCam;
    DessinerArc(C, a);
    EXPECT_EQ(C.Journal(), (QStringList{"Arc [50,50,150,150] (150,100) (100,50); stylo $FF0000 2 psSolid",
                                        "Ligne (150,100) (100,100); stylo $FF0000 2 psSolid",
                                        "Ligne (100,100) (100,50); stylo $FF0000 2 psSolid"}));
    C.Vider();
    // asPle becomes a pie filled with a solid brush in the arc's colour.
    a.Style = asPle;
    DessinerArc(C, a);
    EXPECT_EQ(C.Journal(), QStringList{"Camembert [50,50,150,150] (150,100) (100,50); stylo $FF0000 2 psSolid; "
                                       "pinceau $FF0000 bsSolid"});
    C.Vider();
    // A hatch style is also a pie, with the hatch as brush style. Debut 200 above Fin 20 is still
    // drawn from start to end: 200° gives x = 100 + 50·cos 200 ≈ 53 and y = 100 − 50·sin 200 ≈
    // 117, and 20° gives (147,83).
    a.Style = asBDiagonal;
    a.Debut = 200;
    a.Fin = 20;
    DessinerArc(C, a);
    EXPECT_EQ(C.Journal(), QStringList{"Camembert [50,50,150,150] (53,117) (147,83); stylo $FF0000 2 psSolid; "
                                       "pinceau $FF0000 bsBDiagonal"});

    // Full circles: an ellipse, or a pie whose ends meet for the filled style.
    const struct
    {
        TArcStyle style;
        int debut, fin;
        const char* journal;
    } cercles[] = {
        {asExt, 0, 360, "Ellipse [50,50,150,150]; stylo $FF0000 2 psSolid; pinceau $FF0000 bsClear"},
        {asExt, 270, 270, "Ellipse [50,50,150,150]; stylo $FF0000 2 psSolid; pinceau $FF0000 bsClear"},
        {asCross, 0, 360, "Ellipse [50,50,150,150]; stylo $FF0000 2 psSolid; pinceau $FF0000 bsCross"},
        {asPle, 0, 360,
         "Camembert [50,50,150,150] (150,100) (150,100); stylo $FF0000 2 psSolid; pinceau $FF0000 bsSolid"},
    };
    // 0 to 360 and 270 to 270 both mean a whole circle; only asPle draws it as a pie, whose start
    // and end meet at (150,100).
    for (const auto& k : cercles) {
        C.Vider();
        a.Style = k.style;
        a.Debut = k.debut;
        a.Fin = k.fin;
        DessinerArc(C, a);
        // value(0) yields an empty string when nothing was drawn, so a missing call fails the
        // comparison instead of reading past the end.
        EXPECT_EQ(C.Journal().value(0), QString::fromUtf8(k.journal));
    }
    C.Vider();
    // An arc style out of range draws nothing.
    a.Style = static_cast<TArcStyle>(12);
    DessinerArc(C, a);
    EXPECT_TRUE(C.Appels().empty());
}

TEST_F(RenduObjets, ZonesPleinesVidesEtHachurees)
{
    // The polygon call closes the triangle by repeating its first vertex, giving four points.
    std::unique_ptr<TZoneDessin> z(Triangle(bsSolid));
    z->Width = 20;
    DessinerZoneDessin(C, *z);
    EXPECT_EQ(C.Journal(),
              QStringList{"Polygone (0,0) (100,0) (0,100) (0,0); stylo $008000 2 psSolid; pinceau $008000 bsSolid"});

    // The default colour applies only when the zone asks for it.
    ParamCanvas.CouleurPropre = false;
    ParamCanvas.CouleurDefaut = clRed;
    C.Vider();
    DessinerZoneDessin(C, *z);
    // The zone keeps its green because ColorDef is false, even with CouleurPropre off.
    EXPECT_EQ(C.Appels()[0].Pinceau.Couleur, clGreen);
    z->ColorDef = true;
    C.Vider();
    DessinerZoneDessin(C, *z);
    EXPECT_EQ(C.Appels()[0].Pinceau.Couleur, clRed);
    ParamCanvas.CouleurPropre = true;
    z->ColorDef = false;

    // Hatched: lines of LongueurEcran(10) every LongueurEcran(200) clipped to
    // the polygon, then the outline over a clear brush.
    z->Style = bsHorizontal;
    C.Vider();
    DessinerZoneDessin(C, *z);
    EXPECT_EQ(C.Journal(), (QStringList{
                               "Sauver",
                               "Decouper polygone (0,0) (100,0) (0,100) (0,0)",
                               "Ligne (0,0) (100,0); stylo $008000 1 psSolid",
                               "Ligne (0,20) (100,20); stylo $008000 1 psSolid",
                               "Ligne (0,40) (100,40); stylo $008000 1 psSolid",
                               "Ligne (0,60) (100,60); stylo $008000 1 psSolid",
                               "Ligne (0,80) (100,80); stylo $008000 1 psSolid",
                               "Restaurer",
                               "Polygone (0,0) (100,0) (0,100) (0,0); stylo $008000 2 psSolid; pinceau $008000 bsClear",
                           }));
    z->Style = bsClear;
    C.Vider();
    DessinerZoneDessin(C, *z);
    EXPECT_EQ(C.Appels()[0].Pinceau.Style, bsClear);

    // A zone of more than 100 vertices draws whole; an empty one draws
    // nothing.
    TZoneDessin grande;
    // Vertices alternate between y = 0 and y = 100; the 150 points come out as one polygon of 151,
    // the last repeating (0,0).
    for (int i = 0; i < 150; ++i)
        grande.LPt.AddPoint(i * 10, (i % 2) * 100);
    C.Vider();
    DessinerZoneDessin(C, grande);
    ASSERT_EQ(C.Appels().size(), 1u);
    EXPECT_EQ(C.Appels()[0].Points.size(), 151u);
    EXPECT_EQ(C.Appels()[0].Points.back(), TPoint(0, 0));
    C.Vider();
    DessinerZoneDessin(C, TZoneDessin());
    EXPECT_TRUE(C.Appels().empty());
}

TEST_F(RenduObjets, Images)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    // The pictures are saved as real files in a temporary folder so that TCustomLogo loads them
    // from disk; the PNG keeps an alpha channel.
    QImage png(20, 10, QImage::Format_ARGB32);
    png.fill(Qt::transparent);
    png.setPixelColor(0, 0, Qt::red);
    const QString chemin = dossier.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(png.save(chemin));
    QImage bmp(8, 8, QImage::Format_RGB32);
    bmp.fill(Qt::blue);
    const QString cheminBmp = dossier.filePath(QStringLiteral("plan.bmp"));
    ASSERT_TRUE(bmp.save(cheminBmp));

    // Size 3000 × 1500 at (1000,2000) gives the rectangle [100,200,400,350]: 1000/10, 2000/10,
    // (1000+3000)/10 and (2000+1500)/10.
    TCustomLogo logo(3000, 1500, chemin);
    ASSERT_TRUE(logo.FichierValide);
    logo.Pos = TPoint(1000, 2000);
    // A negative position is kept: (−100,0) with size 800 gives [−10,0,70,80].
    TCustomLogo plan(800, 800, cheminBmp);
    plan.Pos = TPoint(-100, 0);
    TCustomLogo absent(800, 800, dossier.filePath(QStringLiteral("absent.png")));
    EXPECT_FALSE(absent.FichierValide);

    // The missing file and the null entry are both skipped. The BMP follows MethodeBMP 2 (DIB),
    // and the PNG is drawn with its transparency.
    TListCustomLogo liste;
    liste.Add(&plan);
    liste.Add(&absent);
    liste.Add(nullptr);
    liste.Add(&logo);
    ParamCanvas.MethodeBMP = 2;
    DessinerListeLogo(C, liste);
    EXPECT_EQ(C.Journal(), (QStringList{"Image [-10,0,70,80] 8x8 DIB", "Image [100,200,400,350] 20x10 Transparent"}));
    liste.Clear();
}
