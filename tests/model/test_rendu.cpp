/*
 * Checks the rendering helpers: model-to-pixel conversion, colour policies, the pass parameter
 * builders, fonts and turned text, arrow heads, hatching, line patterns and their limiting to the
 * visible area, and the rounded-corner geometry of TCorners. DebuterPasseDessin copies a
 * TParamCanvas into the shared ParamCanvas, which PointEcran, LongueurEcran, CouleurSelonMode and
 * the drawing calls read, so each test either starts a pass or sets ParamCanvas fields directly.
 * Drawing goes to the recording canvas C, which is emptied with Vider between cases and checked
 * through its calls (Appels) or its text log (Journal).
 */
#include "foundation/erreurs.h"
#include "model/canvaspainter.h"
#include "model/corners.h"
#include "model/rendu.h"
#include "passedessin.h"
#include "support/affichagetypes.h"
#include "support/traitsvus.h"

#include <QImage>

#include <gtest/gtest.h>

using Rendu = PasseDessin;

TEST_F(Rendu, LongueursEtPointsAEcran)
{
    // A length becomes length × Zoom / 100, so zoom 100 is one pixel per unit, and at zoom 10 the
    // point (400, 400) gives (40, 40), moved by the offsets 7 and -3 to (47, 37).
    DebuterPasseDessin(ParamCanvasPasse(scImpression, 100, 0, 0));
    EXPECT_EQ(PointEcran(TPoint(1234, -50)), TPoint(1234, -50));
    DebuterPasseDessin(ParamCanvasPasse(scImpression, 10, 7, -3));
    EXPECT_EQ(LongueurEcran(400), 40);
    EXPECT_EQ(PointEcran(TPoint(400, 400)), TPoint(47, 37));
    // Halves go to the even neighbour.
    EXPECT_EQ(LongueurEcran(5), 0);
    EXPECT_EQ(LongueurEcran(15), 2);
    EXPECT_EQ(LongueurEcran(25), 2);
    // -15 becomes -1.5, rounded to -2, plus 7 gives 5; 25 becomes 2.5, rounded to 2, minus 3 gives
    // -1.
    EXPECT_EQ(PointEcran(TPoint(-15, 25)), TPoint(5, -1));
    // Out of range stays an error.
    EXPECT_THROW(LongueurEcran(3e10), ERangeError);
    DebuterPasseDessin(ParamCanvasPasse(scImpression, 1000, 0, 0));
    // INT_MAX × 1000 / 100 is out of range before any offset; in the next case the conversion fits
    // and only adding the offset INT_MAX overflows, which raises the other exception.
    EXPECT_THROW(PointEcran(TPoint(INT_MAX, 0)), ERangeError);
    DebuterPasseDessin(ParamCanvasPasse(scImpression, 100, INT_MAX, 0));
    EXPECT_THROW(PointEcran(TPoint(10, 0)), EIntOverflow);
}

TEST_F(Rendu, PolitiquesDeCouleur)
{
    // This colour's grey is its channel mean, (40 + 100 + 250) / 3 = 130; black and white makes it
    // black, and erasing gives white under every policy.
    const TColor bleuClair = RGBCouleur(40, 100, 250);
    struct
    {
        TNiveauGris mode;
        bool effacer;
        TColor attendu;
    } cas[] = {{ngColor, false, bleuClair}, {ngNG, false, RGBCouleur(130, 130, 130)},
               {ngNB, false, clBlack},      {ngColor, true, clWhite},
               {ngNG, true, clWhite},       {ngNB, true, clWhite}};
    for (const auto& c : cas) {
        ParamCanvas.Mode = c.mode;
        ParamCanvas.Effacer = c.effacer;
        EXPECT_EQ(CouleurSelonMode(bleuClair), c.attendu) << int(c.mode) << " " << c.effacer;
    }
    ParamCanvas.Effacer = false;
    ParamCanvas.Mode = ngNG;
    // Pure blue gives 255 / 3 = 85, that is 0x55 in each channel.
    EXPECT_EQ(CouleurSelonMode(0x0000FF), 0x555555);

    // Own colours or the default one; zones only when they ask for it.
    ParamCanvas.Mode = ngColor;
    // With CouleurPropre objects keep their own colour; without it they take CouleurDefaut, and so
    // do zones whose second argument is true, while false keeps the zone's colour.
    ParamCanvas.CouleurDefaut = clFuchsia;
    ParamCanvas.CouleurPropre = true;
    EXPECT_EQ(CouleurObjet(clRed), clRed);
    EXPECT_EQ(CouleurZone(clRed, true), clRed);
    ParamCanvas.CouleurPropre = false;
    EXPECT_EQ(CouleurObjet(clRed), clFuchsia);
    EXPECT_EQ(CouleurZone(clRed, true), clFuchsia);
    EXPECT_EQ(CouleurZone(clRed, false), clRed);
}

TEST_F(Rendu, ChaquePasseRemplitToutLEtat)
{
    // A print pass with its own image methods and offsets...
    TParamCanvas impression = ParamCanvasPasse(scImpression, 23.6, -120, -80);
    impression.MethodePNG = 2;
    impression.MethodePNGTransparent = 3;
    impression.MethodeSVG = 2;
    impression.Mode = ngNB;
    impression.Effacer = true;
    DebuterPasseDessin(impression);
    // DebuterPasseDessin installs the whole structure, every field compared.
    EXPECT_EQ(ParamCanvas, impression);
    // ...leaves nothing to the next pass, a clipboard picture here.
    DebuterPasseDessin(ParamCanvasPressePapiers(3.78, ngColor, 2.0, clBlue, TOptionJonction{true, 1.5}));
    // The clipboard builder resets the image methods to 1, clears Effacer and the offsets and
    // targets the screen, while the line factor and junction come from its arguments.
    EXPECT_EQ(ParamCanvas.MethodePNG, 1);
    EXPECT_EQ(ParamCanvas.MethodePNGTransparent, 1);
    EXPECT_EQ(ParamCanvas.MethodeSVG, 1);
    EXPECT_EQ(ParamCanvas.Mode, ngColor);
    EXPECT_FALSE(ParamCanvas.Effacer);
    EXPECT_EQ(ParamCanvas.DecalageX, 0);
    EXPECT_EQ(ParamCanvas.Sortie, scEcran);
    EXPECT_DOUBLE_EQ(ParamCanvas.FacteurTrait, 2.0);
    EXPECT_EQ(ParamCanvas.Jonction, (TOptionJonction{true, 1.5}));

    const TOptionImpression methodes{3, 2, 2, 2, 3, 2};
    // The print builder takes its text and image methods from methodes and keeps positive font
    // heights and a text factor of 1.
    const TParamCanvas imp = ParamCanvasImpression(23.6, -10, -20, ngNG, methodes, clGreen, TOptionJonction{});
    EXPECT_EQ(imp.MethodeTexteVertical, 3);
    EXPECT_EQ(imp.MethodePNGTransparent, 3);
    EXPECT_EQ(imp.MethodeSVG, 2);
    EXPECT_EQ(imp.Mode, ngNG);
    EXPECT_EQ(imp.CouleurDefaut, clGreen);
    EXPECT_FALSE(imp.HauteurNegative);
    EXPECT_DOUBLE_EQ(imp.FacteurTexte, 1.0);

    // The sheet preview puts the page corner (400, 400) at the pixel (0, 0).
    DebuterPasseDessin(ParamCanvasApercuFolio(2.5, clSilver, clBlue, TOptionJonction{}));
    // At zoom 2.5 the corner (400, 400) is 400 × 2.5 / 100 = 10 pixels in, so the preview's offset
    // is -10 on each axis.
    EXPECT_EQ(PointEcran(TPoint(400, 400)), TPoint(0, 0));
    EXPECT_EQ(ParamCanvas.CouleurFond, clSilver);
    EXPECT_EQ(ParamCanvas.Sortie, scApercu);
    // Each special builder fixes its own colours or output: no own colours and a fuchsia default
    // for the footprint, background 0xE1FFFF for the symbol preview, a blue default for the
    // library, printer output for block images.
    const TParamCanvas empreinte = ParamCanvasEmpreinte(4, 1, 2);
    EXPECT_FALSE(empreinte.CouleurPropre);
    EXPECT_EQ(empreinte.CouleurDefaut, clFuchsia);
    EXPECT_EQ(ParamCanvasApercuSymbole(4, 0, 0).CouleurFond, 0xE1FFFF);
    EXPECT_EQ(ParamCanvasBibliotheque(4, 0, 0).CouleurDefaut, clBlue);
    EXPECT_EQ(ParamCanvasImageBloc(4, 0, 0).Sortie, scImpression);

    const TParamCanvas pdf = ParamCanvasPasse(scPDF, 10, -40, -40);
    // Only the PDF output turns font heights negative and scales text by 0.882; a preview keeps
    // positive heights and a factor of 1.
    EXPECT_TRUE(pdf.HauteurNegative);
    EXPECT_DOUBLE_EQ(pdf.FacteurTexte, 0.882);
    EXPECT_DOUBLE_EQ(pdf.FacteurTrait, 1.0);
    EXPECT_EQ(pdf.CouleurFond, clWhite);
    EXPECT_TRUE(pdf.CouleurPropre);
    EXPECT_FALSE(ParamCanvasPasse(scApercu, 10, 0, 0).HauteurNegative);
    EXPECT_DOUBLE_EQ(ParamCanvasPasse(scApercu, 10, 0, 0).FacteurTexte, 1.0);
}

TEST_F(Rendu, PoliceDuCanvasAvecLeFacteurFixe)
{
    const TPolice p{QStringLiteral("Arial"), 400, 90, clRed, fsBold};
    ParamCanvas.Mode = ngNG;
    // 400 × 0.882 = 352.8, which at zoom 10 is 35.28, rounded to 35; the 90 degree orientation is
    // dropped and red follows the grey policy to 0x555555.
    AffecterPoliceCanvas(C, p);
    EXPECT_EQ(C.Police().Hauteur, 35);  // round(352.8 x 10 / 100)
    EXPECT_EQ(C.Police().Orientation, 0);
    EXPECT_EQ(C.Police().Couleur, 0x555555);
    EXPECT_EQ(C.Police().Style, fsBold);

    DebuterPasseDessin(ParamCanvasPasse(scPDF, 10, 0, 0));
    AffecterPoliceCanvas(C, p);
    // On a PDF pass the same font gets height -35; an already negative height passes
    // HauteurPoliceSortie unchanged, and without HauteurNegative a positive one does too.
    EXPECT_EQ(C.Police().Hauteur, -35);
    EXPECT_EQ(HauteurPoliceSortie(-20), -20);
    ParamCanvas.HauteurNegative = false;
    EXPECT_EQ(HauteurPoliceSortie(20), 20);
}

TEST_F(Rendu, TexteOrienteSelonLaSortie)
{
    // Printer and preview outputs use the method 3 set here, screen and PDF fall back to 1; the
    // logged height stays 35 although HauteurNegative is set, and clBlue is logged as $FF0000.
    ParamCanvas.MethodeTexteVertical = 3;
    const struct
    {
        TSortieCanvas sortie;
        int methode;
    } cas[] = {{scImpression, 3}, {scApercu, 3}, {scEcran, 1}, {scPDF, 1}};
    for (const auto& c : cas) {
        ParamCanvas.Sortie = c.sortie;
        ParamCanvas.HauteurNegative = true;
        C.Vider();
        DessinerTexteOriente(C, TPoint(50, 60), QStringLiteral("R12"), QStringLiteral("Arial"), fsItalic, 400, clBlue,
                             6);
        ASSERT_EQ(C.Appels().size(), 1u);
        EXPECT_EQ(C.Journal()[0],
                  QStringLiteral("TexteVertical (50,60) \"R12\" methode %1 align 6 $FF0000 hauteur 35 style 2 Arial")
                      .arg(c.methode));
    }
}

TEST_F(Rendu, Fleches)
{
    // Zoom 10: one millimetre is 10 pixels; the head is 20 long and 20 wide.
    const struct
    {
        TPoint a, b, p1, p2;
    } cas[] = {
        {{0, 0}, {0, 100}, {-10, 80}, {10, 80}},      // down
        {{0, 100}, {0, 0}, {-10, 20}, {10, 20}},      // up
        {{0, 0}, {100, 0}, {80, -10}, {80, 10}},      // right
        {{100, 0}, {0, 0}, {20, -10}, {20, 10}},      // left
        {{0, 0}, {100, 100}, {79, 93}, {93, 79}},     // 45 degrees: 0.707 x Zoom = 7
        {{100, 100}, {0, 0}, {21, 7}, {7, 21}},       // and backwards
        {{0, 0}, {100, -100}, {93, -79}, {79, -93}},  // slope -1
        {{0, 0}, {200, 100}, {178, 101}, {186, 83}},  // any other slope: cos, sin of arctan
    };
    // Red becomes 0x555555 for brush and pen; the head is one filled triangle whose first point is
    // the tip b. At 45 degrees the tip (100, 100) steps back 14 on both axes, then 7 either side:
    // (79, 93) and (93, 79).
    ParamCanvas.Mode = ngNG;
    for (const auto& c : cas) {
        C.Vider();
        DessinerFleche(C, c.a, c.b, clRed);
        ASSERT_EQ(C.Appels().size(), 1u);
        const TAppelCanvas& a = C.Appels()[0];
        EXPECT_EQ(a.Genre, gaPolygone);
        EXPECT_EQ(a.Points, (std::vector<TPoint>{c.b, c.p1, c.p2})) << C.Journal()[0].toStdString();
        EXPECT_EQ(a.Pinceau, (TPinceauCanvas{0x555555, bsSolid}));
        EXPECT_EQ(a.Stylo.Couleur, 0x555555);
        EXPECT_EQ(a.Stylo.Style, psSolid);
    }
    C.Vider();
    // A zero-length arrow has no direction and draws nothing.
    DessinerFleche(C, TPoint(5, 5), TPoint(5, 5), clRed);
    EXPECT_TRUE(C.Appels().empty());
    // The vertical head rounds 2 x Zoom for one corner and doubles the
    // rounded Zoom for the other.
    ParamCanvas.Zoom = 2.5;
    // round(2 × 2.5) = 5 gives Y 95, while round(2.5) = 2 doubled gives 4 and Y 96; that same half
    // width 2 puts the corners at X -2 and 2.
    DessinerFleche(C, TPoint(0, 0), TPoint(0, 100), clRed);
    EXPECT_EQ(C.Appels()[0].Points, (std::vector<TPoint>{{0, 100}, {-2, 95}, {2, 96}}));
}

TEST_F(Rendu, Hachures)
{
    C.SetStyleStylo(psSolid);
    const TPoint tri[] = {{0, 0}, {10, 0}, {0, 10}, {0, 0}, {99, 99}};
    // Only the first four points of tri are used, so (99, 99) never appears; the rectangle given
    // with swapped corners still spans 0 to 10, and lines every 4 pixels at Y 0, 4 and 8 are cut
    // to the triangle by the saved and restored clip.
    HachurerForme(C, 4, TRectPixel(10, 10, 0, 0), 4, tri, 0, 4, bsHorizontal);
    EXPECT_EQ(C.Journal(), (QStringList{
                               "Sauver",
                               "Decouper polygone (0,0) (10,0) (0,10) (0,0)",
                               "Ligne (0,0) (10,0); stylo $000000 1 psSolid",
                               "Ligne (0,4) (10,4); stylo $000000 1 psSolid",
                               "Ligne (0,8) (10,8); stylo $000000 1 psSolid",
                               "Restaurer",
                           }));
    // Diagonals run from x0 - h while below x1 + h; a cross gives both.
    const struct
    {
        TBrushStyle style;
        size_t lignes;
    } cas[] = {{bsVertical, 3},   {bsFDiagonal, 8}, {bsBDiagonal, 8}, {bsCross, 6},
               {bsDiagCross, 16}, {bsSolid, 0},     {bsClear, 0}};
    for (const auto& c : cas) {
        C.Vider();
        HachurerForme(C, 3, TRectPixel(0, 0, 10, 10), 0, {}, 0, 4, c.style);
        EXPECT_EQ(C.Appels(gaLigne).size(), c.lignes) << int(c.style);
        EXPECT_EQ(C.Appels().front().Genre, gaSauver);
        EXPECT_EQ(C.Appels().back().Genre, gaRestaurer);
    }
    C.Vider();
    // Spacing 0 steps by 1, so diagonal starts run from -10 to 19, thirty lines, under a clip that
    // is the rectangle with corner 6.
    HachurerForme(C, 2, TRectPixel(0, 0, 10, 10), 0, {}, 6, 0, bsFDiagonal);
    EXPECT_EQ(C.Journal()[1], QStringLiteral("Decouper rectangle arrondi [0,0,10,10] coin 6"));
    EXPECT_EQ(C.Appels(gaLigne).size(), 30u);  // spacing 0 counts as 1
    EXPECT_EQ(C.Appels(gaLigne)[0].Points, (std::vector<TPoint>{{-10, 0}, {0, 10}}));
}

TEST_F(Rendu, MotifsDeTrait)
{
    C.SetCouleurStylo(clBlue);
    C.SetLargeurStylo(2);
    C.SetStylePinceau(bsClear);
    ParamCanvas.CouleurFond = 0xE1FFFF;

    // The solid pattern keeps the pen width 2; the dotted one is drawn at width 1 with psDot.
    TracerLigneStyle(C, pSolid, TPoint(0, 0), TPoint(100, 0));
    TracerLigneStyle(C, pDot, TPoint(0, 0), TPoint(100, 0));
    EXPECT_EQ(C.Journal(), (QStringList{"Ligne (0,0) (100,0); stylo $FF0000 2 psSolid",
                                        "Ligne (0,0) (100,0); stylo $FF0000 1 psDot"}));
    // The gaps of the dotted pen take the background colour: the brush
    // became solid when it got the colour.
    EXPECT_EQ(C.Appels()[1].Pinceau, (TPinceauCanvas{0xE1FFFF, bsSolid}));

    C.Vider();
    C.SetLargeurStylo(1);
    TracerLigneStyle(C, pDashDot, TPoint(0, 0), TPoint(100, 0));
    EXPECT_EQ(C.Appels()[0].Stylo.Style, psDashDot);

    // Self-drawn dashes: width 2 x factor 4 gives dashes of 8.
    C.Vider();
    C.SetLargeurStylo(2);
    TracerLigneStyle(C, pPoint1, TPoint(0, 0), TPoint(40, 0));
    // The last dash starts at 36 and is cut at the line's end, 40.
    EXPECT_EQ(C.Journal(),
              (QStringList{"Ligne (0,0) (8,0); stylo $FF0000 2 psSolid", "Ligne (16,0) (24,0); stylo $FF0000 2 psSolid",
                           "Ligne (36,0) (40,0); stylo $FF0000 2 psSolid"}));
    C.Vider();
    TracerLigneStyle(C, pPoint3, TPoint(0, 0), TPoint(20, 0));  // shorter than a dash of 24: one plain line
    EXPECT_EQ(C.Appels(gaLigne).size(), 1u);
}

TEST_F(Rendu, PointillesPersonnalisesSurLesSorties)
{
    // The global dash settings are copied to show below that drawing leaves them as they were.
    const TReglagesPointille avant = ReglagesPointille;
    C.SetCouleurStylo(clBlue);
    C.SetLargeurStylo(3);
    // 2 mm dashes and gaps at 10 pixels per mm.
    TracerLigneStyle(C, pPointPerso, TPoint(0, 0), TPoint(100, 0));
    EXPECT_EQ(C.Journal(), (QStringList{"Ligne (0,0) (20,0); stylo $FF0000 3 psSolid",
                                        "Ligne (40,0) (60,0); stylo $FF0000 3 psSolid",
                                        "Ligne (80,0) (100,0); stylo $FF0000 3 psSolid"}));
    // The two-colour dash: the line's colour, then the second colour (red).
    C.Vider();
    // Two-colour dashes leave no gap: each 20 pixel piece swaps colour, and the last, from 60 to
    // 60, has zero length.
    TracerLigneStyle(C, pPointBiColor, TPoint(0, 0), TPoint(60, 0));
    EXPECT_EQ(C.Journal(), (QStringList{"Ligne (0,0) (20,0); stylo $FF0000 3 psSolid",
                                        "Ligne (20,0) (40,0); stylo $0000FF 3 psSolid",
                                        "Ligne (40,0) (60,0); stylo $FF0000 3 psSolid",
                                        "Ligne (60,0) (60,0); stylo $0000FF 3 psSolid"}));
    // Under a colour policy the second colour follows it too.
    C.Vider();
    ParamCanvas.Mode = ngNG;
    C.SetCouleurStylo(CouleurSelonMode(clBlue));
    TracerLigneStyle(C, pPointBiColor, TPoint(0, 0), TPoint(60, 0));
    EXPECT_EQ(C.Appels()[1].Stylo.Couleur, 0x555555);
    // The settings the editor uses are untouched.
    EXPECT_EQ(ReglagesPointille.Longueur1, avant.Longueur1);
    EXPECT_EQ(ReglagesPointille.Couleur1, avant.Couleur1);
}

TEST_F(Rendu, PointillesLimitesALaZoneVue)
{
    // A dotted line of four million pixels across an output of 200 x 100: only
    // the dashes near it are drawn, and they are those of the whole line.
    const TPoint a(-2000000, 50), b(2000000, 50);
    C.SetLargeurStylo(2);
    // The reference canvas tout has no visible zone, so it holds every dash of the whole line; C,
    // limited to the zone, must make fewer than 60 line calls.
    for (TStyloStyle style : {pPoint1, pPoint3, pDashDot, pPointPerso, pPointBiColor}) {
        SCOPED_TRACE(int(style));
        TCanvasEnregistreur tout;
        tout.SetLargeurStylo(2);
        TracerLigneStyle(tout, style, a, b);
        C.Vider();
        C.DefinirZoneVisible(TZoneVisible{0, 0, 200, 100});
        TracerLigneStyle(C, style, a, b);
        EXPECT_LT(C.Appels(gaLigne).size(), 60u);
        std::vector<TTrait> vus;
        for (const TAppelCanvas& l : C.Appels(gaLigne))
            vus.emplace_back(l.Points[0], l.Points[1]);
        std::vector<TTrait> tous;
        for (const TAppelCanvas& l : tout.Appels(gaLigne))
            tous.emplace_back(l.Points[0], l.Points[1]);
        // The pen's width widens the zone the walk keeps.
        essai::VerifierTraitsVus(tous, vus, TZoneVisible{-2, -2, 202, 102}, [](const TTrait& t) { return t; });
    }

    // Drawn on a picture, the canvas gives the picture's area.
    QImage image(200, 100, QImage::Format_RGB32);
    TCanvasPainter peintre(&image);
    TZoneVisible z;
    // The painter reports the image's 200 × 100 area as its visible zone.
    ASSERT_TRUE(peintre.ZoneVisible(z));
    EXPECT_EQ(z.Gauche, 0);
    EXPECT_EQ(z.Droite, 200);
    EXPECT_EQ(z.Bas, 100);
}

TEST_F(Rendu, HachuresLimiteesALaZoneVue)
{
    const TZoneVisible zone{0, 0, 200, 100};
    // Hatch lines are compared as their two end points.
    auto traits = [](const TCanvasEnregistreur& c) {
        std::vector<TTrait> t;
        for (const TAppelCanvas& l : c.Appels(gaLigne))
            t.emplace_back(l.Points[0], l.Points[1]);
        return t;
    };
    for (TBrushStyle style : {bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross}) {
        // One rectangle covers the zone, one starts inside it and runs far past, one lies wholly
        // to its left.
        for (const TRectPixel& r : {TRectPixel(-3000, -2000, 2500, 1800), TRectPixel(150, 50, 4000, 3000),
                                    TRectPixel(-900, 80, -100, 3000)}) {
            SCOPED_TRACE(testing::Message() << int(style) << " " << r.Left << "," << r.Top);
            TCanvasEnregistreur tout;
            HachurerForme(tout, 1, r, 0, {}, 0, 7, style);
            C.Vider();
            C.DefinirZoneVisible(zone);
            HachurerForme(C, 1, r, 0, {}, 0, 7, style);
            EXPECT_LT(C.Appels(gaLigne).size(), 150u);
            essai::VerifierTraitsVus(traits(tout), traits(C), TZoneVisible{-1, -1, 201, 101},
                                     [](const TTrait& t) { return t; });
            // The clipping is given back.
            EXPECT_EQ(C.Appels().back().Genre, gaRestaurer);
        }
    }
    // A hatched rectangle of four billion pixels: a few lines.
    C.Vider();
    C.DefinirZoneVisible(zone);
    // At spacing 4 the full rectangle would span about a billion line starts per direction; fewer
    // than 300 lines may be drawn.
    HachurerForme(C, 1, TRectPixel(-2000000000, -2000000000, 2000000000, 2000000000), 0, {}, 0, 4, bsDiagCross);
    EXPECT_LT(C.Appels(gaLigne).size(), 300u);
}

TEST(CoinsArrondis, RayonTropGrandDonneDesDemiCercles)
{
    // A radius of 1000 on a 600 × 2000 rectangle is cut to half the short side, 300, so each arc
    // is 600 wide, short sides shrink to 600 − 600 = 0 and long ones to 2000 − 600 = 1400.
    TCorners coins({{0, 0}, {600, 0}, {600, 2000}, {0, 2000}, {0, 0}}, 1000);
    QPainterPath chemin;
    coins.Execute(chemin);
    // Four sides and four arcs alternate, side first.
    ASSERT_EQ(coins.Items().size(), 8u);
    for (size_t i = 0; i < 8; i += 2) {
        const auto& cote = dynamic_cast<const TCornersLine&>(*coins.Items()[i]);
        const auto& arc = dynamic_cast<const TCornersArc&>(*coins.Items()[i + 1]);
        EXPECT_TRUE(arc.Visible());
        EXPECT_FLOAT_EQ(arc.Width(), 600);  // radius 300
        EXPECT_FLOAT_EQ(std::fabs(arc.SweepAngle()), 90);
        // Short sides vanish, long ones keep 1400.
        EXPECT_NEAR(cote.Longueur(), i % 4 == 0 ? 0 : 1400, 1e-3) << i;
    }
    // The closed path starts on the outline, not at the origin.
    const QPainterPath arrondi = CheminRectangleArrondi(100, 50, 600, 2000, 1000);
    EXPECT_EQ(arrondi.fillRule(), Qt::OddEvenFill);
    const QRectF boite = arrondi.boundingRect();
    EXPECT_NEAR(boite.left(), 100, 1e-3);
    EXPECT_NEAR(boite.top(), 50, 1e-3);
    EXPECT_NEAR(boite.right(), 700, 1e-3);
    EXPECT_NEAR(boite.bottom(), 2050, 1e-3);
    EXPECT_TRUE(arrondi.contains(QPointF(400, 1000)));
}

TEST(CoinsArrondis, CoinsOrdinairesEtCoinsPlats)
{
    // A radius of 100 trims the top side to X 100 to 500; the first arc's box starts at (400, 0)
    // with width 200, twice the radius.
    TCorners coins({{0, 0}, {600, 0}, {600, 400}, {0, 400}, {0, 0}}, 100);
    QPainterPath chemin;
    coins.Execute(chemin);
    const auto& haut = dynamic_cast<const TCornersLine&>(*coins.Items()[0]);
    EXPECT_FLOAT_EQ(haut.NewX1(), 100);
    EXPECT_FLOAT_EQ(haut.NewX2(), 500);
    const auto& arc = dynamic_cast<const TCornersArc&>(*coins.Items()[1]);
    EXPECT_FLOAT_EQ(arc.X(), 400);
    EXPECT_FLOAT_EQ(arc.Y(), 0);
    EXPECT_FLOAT_EQ(arc.Width(), 200);
    EXPECT_NEAR(arc.StartAngle(), -90, 1e-4);  // from the top tangent point, clockwise on the screen
    EXPECT_NEAR(arc.SweepAngle(), 90, 1e-4);
    EXPECT_TRUE(chemin.contains(QPointF(300, 200)));
    EXPECT_FALSE(chemin.contains(QPointF(2, 2)));  // the corner is cut

    // Collinear sides have no corner; an open outline has no closing arc.
    TCorners droit({{0, 0}, {100, 0}, {200, 0}}, 50);
    QPainterPath p2;
    droit.Execute(p2);
    ASSERT_EQ(droit.Items().size(), 3u);
    EXPECT_FALSE(droit.Items()[1]->Visible());
    EXPECT_EQ(TCorners({{0, 0}, {10, 10}}, 5).Items().size(), 1u);
}
