/*
 * Tests the drawing model: TDessinDsT for shapes without text (rectangles, lines, circles, rounded
 * rectangles, arcs), TDessinDaT for drawings with a text (function boxes, arrows, dimensions), and
 * the owning list TListDst. Each test builds drawings either from a file line, written with "|"
 * for the middle-dot separator and converted by L, or from a constructor with a style from StyleT.
 * It then checks round trips through EcrireFichier and Dupliquer, moves, turns and scales, boxes,
 * text placement, hit tests, info texts and list operations. Most tests are table-driven: a local
 * Cas struct holds the inputs and expected values, and the case name or kind is streamed into any
 * failure so the failing case can be identified.
 */
#include "foundation/erreurs.h"
#include "model/arc.h"
#include "model/dessin.h"
#include "support/affichagetypes.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

namespace {

// Swaps every "|" for U+00B7, so a field written through L can never hold a literal "|".
QString L(const char* texte)
{
    // The tests write "|" for the field separator.
    return QString::fromUtf8(texte).replace(u'|', QChar(0x00B7));
}

// Sets only the outline colour, width, inner colour and brush; every other field keeps its
// default. For an arc, ColorInt holds the radius, which the transformation, box and conversion
// tests rely on.
TTraitStyle StyleT(TColor ct, int w, TColor ci, TBrushStyle b = bsClear)
{
    TTraitStyle s;
    s.ColorT = ct;
    s.Width = w;
    s.ColorInt = ci;
    s.BrushInt = b;
    return s;
}

/// A list that frees its drawings, as the owner of a real list does.
class TListeDessins : public TListDst
{
public:
    // FreeObjetPointe releases the drawings added with new in ListeDeDessins when the list goes
    // out of scope.
    ~TListeDessins() override { FreeObjetPointe(); }
};

}  // namespace

// The first six fields are A1, A2, the kind and the folio. The twelfth field is ColorInt, so for
// kinds 4 to 6 it carries the arc radius.
TEST(Dessin, LignesSansTexteRelues)
{
    // Every kind, an odd nature and negative values: read then written back
    // byte for byte.
    const char* lignes[] = {
        "100|200|1100|900|0|0|255|20|0|0|1|16777215|0|0|",
        "-500|-400|300|-100|1|3|0|5|1|2|4|65280|0|0|",
        "0|0|0|0|2|12|0|40|5|0|1|0|0|0|",
        "100|100|900|500|3|1|32768|30|0|3|0|8421504|0|0|",
        "5000|6000|30|120|4|2|255|20|0|0|1|750|0|0|",  // arc: angles and radius
        "5000|6000|0|360|5|2|255|20|0|0|1|750|0|0|",
        "5000|6000|90|180|6|2|255|20|0|0|1|750|7|0|",  // a nature of the companion programs
    };
    // Each line must come back unchanged both when read directly and when read through a copy, so
    // Dupliquer must keep every field, including the non-zero thirteenth field of the last line.
    for (const char* t : lignes) {
        const TDessinDsT d(L(t));
        EXPECT_EQ(d.EcrireFichier(), L(t));
        std::unique_ptr<TDessinDsT> copie(d.Dupliquer());
        EXPECT_EQ(copie->EcrireFichier(), L(t));
    }
    // Kind 4 reads as an arc: A2 holds its angles (30, 120), the sixth field holds folio 2, and
    // ColorInt holds the radius 750.
    const TDessinDsT arc(L(lignes[4]));
    EXPECT_TRUE(arc.IsArc());
    EXPECT_EQ(arc.GetFolio(), 2);
    EXPECT_EQ(arc.Style.ColorInt, 750);
}

TEST(Dessin, LignesAvecTexteRelues)
{
    // Lines with a text have 22 fields. The text and the font name sit in fields 15 and 16, and
    // DAttache sits in field 21.
    const char* lignes[] = {
        // function box with a text, voltage arrow, dimension with attach lines
        "1000|1000|5000|3000|0|1100|1000|0|0|20|0|0|1|16777215|Alimentation 5 V|Arial|300|0|0|1|0|0|",
        "0|0|100|100|1|50|50|4|255|20|0|0|1|0|U1|Times New Roman|250|-45|255|3|0|0|",
        "-200|700|1050|700|5|425|200|1|0|10|0|0|1|0|12.5 mm|Arial|300|0|0|0|250|0|",
        "0|0|0|0|2|0|0|0|0|0|0|0|0|0|||0|0|0|0|0|0|",  // a drawing with an empty text and no font
    };
    for (const char* t : lignes) {
        const TDessinDaT d(L(t));
        EXPECT_EQ(d.EcrireFichier(), L(t));
        std::unique_ptr<TDessinDaT> copie(d.Dupliquer());
        EXPECT_EQ(copie->EcrireFichier(), L(t));
    }
    // In the second line, kind 1 is dat_flV, PosT is (50, 50) and the folio is 4, followed by the
    // text, the font name, the height 250, the angle -45, and a style field of 3 that must read as
    // fsBold | fsItalic.
    const TDessinDaT d(L(lignes[1]));
    EXPECT_EQ(d.Tipe, dat_flV);
    EXPECT_EQ(d.PosT, TPoint(50, 50));
    EXPECT_EQ(d.GetFolio(), 4);
    EXPECT_EQ(d.Text, QStringLiteral("U1"));
    EXPECT_EQ(d.Police.Nom, QStringLiteral("Times New Roman"));
    EXPECT_EQ(d.Police.Angle, -45);
    EXPECT_EQ(d.Police.Style, fsBold | fsItalic);
    EXPECT_EQ(TDessinDaT(L(lignes[2])).DAttache, 250);
}

TEST(Dessin, LignesMalFormees)
{
    // A short line and a field that is not a number both stop the reading.
    EXPECT_THROW(TDessinDsT(L("100|200|1100|900|0|0|255|20|0|0|1|16777215|")), EListError);
    // The field count is right here, so it is the letter in the third field that throws during
    // conversion.
    EXPECT_THROW(TDessinDsT(L("100|200|x|900|0|0|255|20|0|0|1|16777215|0|0|")), EConvertError);
    // This line has twenty fields instead of twenty-two.
    EXPECT_THROW(TDessinDaT(L("0|0|100|100|1|50|50|4|255|20|0|0|1|0|U1|Arial|250|0|0|0|")), EListError);
    // "2,5" in the height field is not taken as a number, so a comma decimal fails.
    EXPECT_THROW(TDessinDaT(L("0|0|100|100|1|50|50|4|255|20|0|0|1|0|U1|Arial|2,5|0|0|0|0|0|")), EConvertError);
    // A failed Lire leaves the drawing as it was.
    TDessinDsT d(3, dst_lign, TPoint(1, 2), TPoint(3, 4), StyleT(255, 20, 0));
    // The line parses eleven fields before "zz" throws, so Lire must not apply any field until the
    // whole line has been read; the snapshot taken before the call must still match.
    const QString avant = d.EcrireFichier();
    EXPECT_THROW(d.Lire(L("9|9|9|9|0|0|0|0|0|0|0|zz|0|0|")), EConvertError);
    EXPECT_EQ(d.EcrireFichier(), avant);
}

TEST(Dessin, TexteAvecCaracteresReservesRelu)
{
    // A text set by code may hold what a dialog would refuse: the line still
    // has its 22 fields and reads back.
    TDessinDaT d(1);
    d.Tipe = dat_fct;
    d.A2 = TPoint(1000, 500);
    // The text holds the field separator, U+00A4, and a CR LF pair.
    d.Text = QStringLiteral("a\u00B7b\u00A4c\r\nd");
    d.Police = PoliceDefaut;
    d.Police.Nom = QStringLiteral("Po\u00B7lice");
    const QString ligne = d.EcrireFichier();
    const TDessinDaT relu(ligne);
    // Each reserved character becomes one space, so CR LF gives two spaces. The re-written line
    // equals the first one, which shows the replacement is made when the line is written.
    EXPECT_EQ(relu.Text, QStringLiteral("a b c  d"));
    EXPECT_EQ(relu.Police.Nom, QStringLiteral("Po lice"));
    EXPECT_EQ(relu.DAttache, 0);
    EXPECT_EQ(relu.EcrireFichier(), ligne);
}

TEST(Dessin, Transformations)
{
    // Every case starts from a style whose ColorInt is 7, so rayonAttendu shows whether the
    // operation scaled an arc's radius.
    struct Cas
    {
        const char* nom;
        TDessinSansTexte tipe;
        TPoint a1, a2;
        std::function<void(TDessinDsT&)> operation;
        TPoint a1Attendu, a2Attendu;
        int rayonAttendu;
    };
    // A turn of 90 about (0, 0) sends (100, 0) to (0, 100) and adds 270 to both arc angles (0, 90
    // becomes 270, 360). Agrandir(2, false, dirH) halves x alone, so 100 becomes 50 and the radius
    // 7 comes out as 3. A mirror leaves a shape without text unchanged.
    const Cas cas[] = {
        {"rectangle déplacé",
         dst_rect,
         {0, 0},
         {100, 50},
         [](TDessinDsT& d) { d.Deplacer(TPoint(100, -10)); },
         {100, -10},
         {200, 40},
         7},
        {"arc déplacé: le centre seul",
         dst_arcExt,
         {0, 0},
         {30, 120},
         [](TDessinDsT& d) { d.Deplacer(TPoint(100, 0)); },
         {100, 0},
         {30, 120},
         7},
        {"ligne tournée d'un quart",
         dst_lign,
         {100, 0},
         {200, 0},
         [](TDessinDsT& d) { d.Tourner(TPoint(0, 0), 90); },
         {0, 100},
         {0, 200},
         7},
        {"arc tourné: centre et angles",
         dst_arcCam,
         {100, 0},
         {0, 90},
         [](TDessinDsT& d) { d.Tourner(TPoint(0, 0), 90); },
         {0, 100},
         {270, 360},
         7},
        {"cercle agrandi",
         dst_cerc,
         {100, 200},
         {300, 400},
         [](TDessinDsT& d) { d.Agrandir(2, true, dirHV); },
         {200, 400},
         {600, 800},
         7},
        {"arc agrandi: centre et rayon",
         dst_arcPle,
         {100, 200},
         {10, 80},
         [](TDessinDsT& d) { d.Agrandir(2, true, dirHV); },
         {200, 400},
         {10, 80},
         14},
        {"arc agrandi sur un seul axe",
         dst_arcExt,
         {100, 200},
         {10, 80},
         [](TDessinDsT& d) { d.Agrandir(2, false, dirH); },
         {50, 200},
         {10, 80},
         3},
        {"miroir: rien",
         dst_rect,
         {0, 0},
         {100, 50},
         [](TDessinDsT& d) { d.Miroir2D(TPoint(500, 500), true); },
         {0, 0},
         {100, 50},
         7},
    };
    // Besides the points and radius, every case checks that the operation never changes the kind.
    for (const Cas& c : cas) {
        TDessinDsT d(0, c.tipe, c.a1, c.a2, StyleT(255, 20, 7));
        c.operation(d);
        EXPECT_EQ(d.A1, c.a1Attendu) << c.nom;
        EXPECT_EQ(d.A2, c.a2Attendu) << c.nom;
        EXPECT_EQ(d.Style.ColorInt, c.rayonAttendu) << c.nom;
        EXPECT_EQ(d.Tipe, c.tipe) << c.nom;
    }
    // Moving x from INT_MAX - 10 by 100 would overflow int, so Deplacer must throw EIntOverflow
    // instead of wrapping.
    TDessinDsT loin(0, dst_rect, {INT_MAX - 10, 0}, {0, 0}, StyleT(0, 0, 0));
    EXPECT_THROW(loin.Deplacer(TPoint(100, 0)), EIntOverflow);
}

// PosT and DAttache follow the drawing: a move shifts PosT, a turn of 90 sends the offset (500,
// -300) from the pivot to (300, 500), and a scale of 2 also doubles the font height and DAttache.
TEST(Dessin, TransformationsAvecTexte)
{
    TDessinDaT d(0);
    d.Tipe = dat_flCc;
    d.A1 = TPoint(0, 0);
    d.A2 = TPoint(1000, 0);
    d.PosT = TPoint(500, -300);
    d.Police.Haut = 300;
    d.DAttache = 250;
    d.Deplacer(TPoint(10, 20));
    EXPECT_EQ(d.A1, TPoint(10, 20));
    EXPECT_EQ(d.A2, TPoint(1010, 20));
    EXPECT_EQ(d.PosT, TPoint(510, -280));
    d.Tourner(TPoint(10, 20), 90);
    EXPECT_EQ(d.A2, TPoint(10, 1020));
    EXPECT_EQ(d.PosT, TPoint(310, 520));
    d.Agrandir(2, true, dirHV);
    EXPECT_EQ(d.A2, TPoint(20, 2040));
    EXPECT_EQ(d.PosT, TPoint(620, 1040));
    EXPECT_EQ(d.Police.Haut, 600);
    EXPECT_EQ(d.DAttache, 500);
    // Miroir2D leaves a text drawing unchanged as well.
    d.Miroir2D(TPoint(0, 0), true);
    EXPECT_EQ(d.A2, TPoint(20, 2040));
}

TEST(Dessin, Boites)
{
    struct Cas
    {
        TDessinSansTexte tipe;
        TPoint a1, a2;
        int rayon;
        TTaille attendu;
    };
    // Taille gives {Xmin, Ymin, Xmax, Ymax} whatever the corner order. For an arc, A1 is the
    // centre and A2 the angles: a 0 to 90 quarter of radius 100 at (1000, 1000) spans x 1000 to
    // 1100 and y 900 to 1000, so angle 90 lies at the smaller y. A 0 to 360 arc spans the full
    // square.
    const Cas cas[] = {
        {dst_rect, {500, 100}, {100, 400}, 0, {100, 100, 500, 400}},
        {dst_lign, {-50, 20}, {-50, -80}, 0, {-50, -80, -50, 20}},
        {dst_cerc, {0, 0}, {0, 0}, 0, {0, 0, 0, 0}},
        {dst_arcExt, {1000, 1000}, {0, 90}, 100, {1000, 900, 1100, 1000}},
        {dst_arcPle, {1000, 1000}, {0, 360}, 100, {900, 900, 1100, 1100}},
    };
    for (const Cas& c : cas) {
        const TDessinDsT d(0, c.tipe, c.a1, c.a2, StyleT(0, 20, c.rayon));
        EXPECT_EQ(d.Taille(), c.attendu) << int(c.tipe);
    }
    // TailleH and TailleV are the absolute differences: |100 - 500| = 400 and |400 - 100| = 300.
    const TDessinDsT r(0, dst_rect, {500, 100}, {100, 400}, StyleT(0, 20, 0));
    EXPECT_EQ(r.TailleH(), 400);
    EXPECT_EQ(r.TailleV(), 300);
    // INT_MAX - INT_MIN does not fit in an int, so the width must throw.
    const TDessinDsT large(0, dst_rect, {INT_MIN, 0}, {INT_MAX, 0}, StyleT(0, 20, 0));
    EXPECT_THROW(large.TailleH(), EIntOverflow);

    // A text drawing's box also orders its two ends.
    TDessinDaT cote(0);
    cote.Tipe = dat_flCc;
    cote.A1 = TPoint(300, 100);
    cote.A2 = TPoint(-100, 100);
    EXPECT_EQ(cote.Taille(), TTaille(-100, 100, 300, 100));
}

TEST(Dessin, AnglesEtPoliceDesFleches)
{
    struct Cas
    {
        TPoint a2;
        double angleR;
        int angleTexte;
    };
    // AngleR is unsigned and ignores the sign of y, so (100, 100) and (100, -100) both give 45.
    // The font angle restores the side: to the right, it is -AngleR below A1 and +AngleR above. To
    // the left, (-100, -100) gives 315, (-100, 100) gives 45 and (-100, 0) gives 360. A zero
    // vector gives 0.
    const Cas cas[] = {
        {{100, 100}, 45, -45},  // A2 below A1
        {{100, -100}, 45, 45},  // same AngleR above A1
        {{-100, -100}, 135, 315}, {{-100, 100}, 135, 45}, {{100, 0}, 0, 0}, {{-100, 0}, 180, 360},
        {{0, 100}, 90, -90},      {{0, -100}, 90, 90},    {{0, 0}, 0, 0},
    };
    for (const Cas& c : cas) {
        TDessinDaT d(0);
        d.Tipe = dat_flV;
        d.A2 = c.a2;
        EXPECT_NEAR(d.AngleR(), c.angleR, 1e-9) << c.a2.X << "," << c.a2.Y;
        d.AffecterPoliceSelonDessin();
        EXPECT_EQ(d.Police.Angle, c.angleTexte) << c.a2.X << "," << c.a2.Y;
    }
    // The font angle is kind-dependent: a function box resets it to 0, while dat_flCs keeps the 90
    // it had.
    TDessinDaT f(0);
    f.Tipe = dat_fct;
    f.Police.Angle = 90;
    f.AffecterPoliceSelonDessin();
    EXPECT_EQ(f.Police.Angle, 0);
    f.Tipe = dat_flCs;
    f.Police.Angle = 90;
    f.AffecterPoliceSelonDessin();
    EXPECT_EQ(f.Police.Angle, 90);
}

TEST(Dessin, TexteCotation)
{
    TDessinDaT d(0);
    d.Tipe = dat_flCs;
    d.A2 = TPoint(1250, 0);
    // 1250 units read as 12.5 mm at scale 1, so 100 units make one mm; scale 2 halves the length.
    EXPECT_EQ(d.TexteCotation(1), QStringLiteral("12.5 mm"));
    EXPECT_EQ(d.TexteCotation(2), QStringLiteral("6.25 mm"));
    EXPECT_EQ(d.TexteCotation(0), QStringLiteral("12.5 mm"));  // an unset scale counts as 1
    d.A2 = TPoint(300, 400);
    // The length of (300, 400) is 500, which is 5 mm; dividing by the scale 0.5 gives 10 mm,
    // written into Text.
    d.SynchroniserCotation(0.5);
    EXPECT_EQ(d.Text, QStringLiteral("10 mm"));
}

TEST(Dessin, PositionInitialeDuTexte)
{
    struct Cas
    {
        const char* nom;
        TDessinAvecTexte tipe;
        TPoint a1, a2;
        TPoint posT;
        int angle;
    };
    // With DAttache 250 and height 300, a horizontal dimension with attach lines puts the text at
    // y 1000 - 250 - 150; a vertical one puts it at x 500 + 250 - 150 with angle 90. A horizontal
    // voltage arrow of length 1001 centres at x 500 by integer halving. A dat_flCs dimension moves
    // off the line by the full height of 300. The function box and the current arrow keep the
    // angle of 30.
    const Cas cas[] = {
        {"fonction", dat_fct, {3000, 2000}, {1000, 500}, {1100, 500}, 30},
        {"courant", dat_flI, {0, 0}, {700, 300}, {700, 300}, 30},
        {"cotation horizontale avec attaches", dat_flCc, {0, 1000}, {2000, 1000}, {1000, 1000 - 250 - 150}, 0},
        {"cotation verticale avec attaches", dat_flCc, {500, 0}, {500, 2001}, {500 + 250 - 150, 1000}, 90},
        {"cotation oblique avec attaches", dat_flCc, {0, 0}, {1000, 2000}, {500, 1000}, 30},
        {"tension horizontale", dat_flV, {0, 0}, {1001, 0}, {500, 0}, 0},
        {"tension verticale", dat_flV, {0, 0}, {0, 1000}, {100, 500}, -90},
        {"double flèche oblique", dat_flD, {0, 0}, {1000, 1000}, {500, 500}, -45},
        {"cotation horizontale", dat_flCs, {0, 0}, {1000, 0}, {500, -300}, 0},
        {"cotation verticale", dat_flCs, {0, 1000}, {0, 0}, {-300, 500}, 90},
    };
    for (const Cas& c : cas) {
        TDessinDaT d(0);
        d.Tipe = c.tipe;
        d.A1 = c.a1;
        d.A2 = c.a2;
        d.DAttache = 250;
        d.Police.Haut = 300;
        d.Police.Angle = 30;
        d.PositionnerTexteInitial(true);
        EXPECT_EQ(d.PosT, c.posT) << c.nom;
        EXPECT_EQ(d.Police.Angle, c.angle) << c.nom;
    }
    // Without synchronising, a dimension keeps its angle and moves off the
    // line on the side the text faces.
    TDessinDaT d(0);
    d.Tipe = dat_flCs;
    d.A2 = TPoint(1000, 0);
    d.Police.Haut = 200;
    d.Police.Angle = 180;
    d.PositionnerTexteInitial(false);
    EXPECT_EQ(d.PosT, TPoint(500, 200));
}

TEST(Dessin, ValiditeEtRectangleArrondi)
{
    struct Cas
    {
        TDessinSansTexte tipe;
        TPoint a2;
        bool valide;
    };
    // A rectangle needs only a width, a line needs non-zero length, and a rounded rectangle needs
    // both a width and a height. An arc is valid even with zero angles, and kind 9 is rejected.
    const Cas cas[] = {
        {dst_rect, {0, 0}, false},    {dst_rect, {100, 0}, true}, {dst_lign, {0, 0}, false},
        {dst_lign, {0, 5}, true},     {dst_cerc, {0, 0}, false},  {dst_recA, {100, 0}, false},
        {dst_recA, {100, 100}, true}, {dst_arcExt, {0, 0}, true}, {TDessinSansTexte(9), {100, 100}, false},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TDessinDsT(0, c.tipe, {0, 0}, c.a2, {}).DessinValide(), c.valide) << int(c.tipe);

    // 300 high: too small for corners of 400, drawn as an ellipse.
    const TDessinDsT r(0, dst_recA, {1000, 1000}, {0, 1300}, {});
    // The height is |1300 - 1000| = 300, so a radius up to 300 passes and 400 does not.
    EXPECT_FALSE(r.RadiusRoundRectValide(400));
    EXPECT_TRUE(r.RadiusRoundRectValide(300));

    // Ordonner sorts the corners of a circle into top-left and bottom-right, but leaves a line's
    // ends as they were, since a line's direction matters.
    TDessinDsT o(0, dst_cerc, {500, 100}, {100, 400}, {});
    o.Ordonner();
    EXPECT_EQ(o.A1, TPoint(100, 100));
    EXPECT_EQ(o.A2, TPoint(500, 400));
    TDessinDsT l(0, dst_lign, {500, 100}, {100, 400}, {});
    l.Ordonner();
    EXPECT_EQ(l.A1, TPoint(500, 100));
}

TEST(Dessin, TestsDePosition)
{
    const TDessinDsT arc(0, dst_arcExt, {100, 100}, {0, 90}, StyleT(0, 20, 5000));
    EXPECT_TRUE(arc.DansRectangle({0, 0}, {200, 200}));  // the centre only counts
    EXPECT_EQ(arc.Centre(), TPoint(100, 100));
    // A rectangle is taken only when it lies wholly inside, borders included. A partial overlap
    // fails, and the selection corners may come in either order.
    const TDessinDsT rect(0, dst_rect, {100, 100}, {300, 300}, {});
    EXPECT_FALSE(rect.DansRectangle({0, 0}, {200, 200}));
    EXPECT_TRUE(rect.DansRectangle({300, 300}, {100, 100}));
    EXPECT_EQ(rect.Centre(), TPoint(200, 200));

    struct Cas
    {
        TPoint a1, a2;
        bool hori, verti;
    };
    // Against the rectangle (1000, 1000)-(2000, 2000).
    const Cas cas[] = {
        {{0, 1500}, {1000, 1500}, true, false},      // reaches the left side
        {{2000, 1000}, {3000, 1000}, true, false},   // the right side, on the top edge
        {{1200, 1500}, {1800, 1500}, false, false},  // inside, crosses no side
        {{0, 2001}, {3000, 2001}, false, false},     // below
        {{1500, 0}, {1500, 1000}, false, true},     {{1500, 2500}, {1500, 2001}, false, false},
        {{1500, 500}, {1500, 2500}, false, true},
    };
    // The rectangle is passed with reversed corners. A line counts only when it is horizontal (or
    // vertical) and touches or crosses a side, edges included. Lying wholly inside, or stopping
    // one unit short, does not count, and a line of the other direction never counts.
    for (const Cas& c : cas) {
        const TDessinDsT d(0, dst_lign, c.a1, c.a2, {});
        EXPECT_EQ(d.IsLigneHoriEtCoupeRectangle({2000, 2000}, {1000, 1000}), c.hori) << c.a1.X << "," << c.a1.Y;
        EXPECT_EQ(d.IsLigneVertiEtCoupeRectangle({2000, 2000}, {1000, 1000}), c.verti) << c.a1.X << "," << c.a1.Y;
    }

    // This drawing keeps the default kind of TDessinDaT(0), whose TexteNature is "fonction".
    TDessinDaT f(0);
    f.A1 = TPoint(0, 100);
    f.A2 = TPoint(1000, 100);
    TPositionSD pos = pBout1;
    // (500, 100) lies on A1-A2 and is found as pFle; a point one unit off is not found.
    EXPECT_TRUE(f.PointSur({500, 100}, pos));
    EXPECT_EQ(pos, pFle);
    EXPECT_FALSE(f.PointSur({500, 101}, pos));
    f.A2 = TPoint(1000, 900);
    // The miss overwrites the incoming pFle with pNul.
    EXPECT_FALSE(f.PointSur({500, 500}, pos));
    EXPECT_EQ(pos, pNul);

    // The quadrant is taken relative to A1 (0, 100). A point with x equal to A1.X goes with the
    // qdNE/qdSE side, and a point with y equal to A1.Y goes with the qdSo/qdSE side.
    EXPECT_EQ(f.Quadrant({-1, 101}), qdNO);
    EXPECT_EQ(f.Quadrant({-1, 100}), qdSo);
    EXPECT_EQ(f.Quadrant({0, 101}), qdNE);
    EXPECT_EQ(f.Quadrant({0, 100}), qdSE);
}

TEST(Dessin, TextesInformation)
{
    TTraitStyle s = StyleT(255, 20, 0, bsSolid);
    const TDessinDsT r(0, dst_rect, {100, 200}, {300, 400}, s);
    // The info text is the prefix, the kind name, both corners, then the style description.
    EXPECT_EQ(r.TexteInfo(QStringLiteral("Folio 1")),
              QStringLiteral("Folio 1, rectangle, [100,200][300,400], ") + DescriptionTraitStyle(s));
    // For an arc, the text gives the radius from ColorInt, the start and end angles, and the width
    // 20 shown as 0.2 mm.
    const TDessinDsT arc(0, dst_arcCam, {100, 200}, {0, 90}, StyleT(255, 20, 500));
    EXPECT_EQ(arc.TexteInfo(QStringLiteral("F")),
              QStringLiteral("F, Arc import DXF, [100,200], Rayon=500, Début=0°, Fin=90°, Epaisseur=0.2mm, Style=")
                  + NomStyleArc(asCam));

    TDessinDaT c(0);
    c.Tipe = dat_flCc;
    c.Text = QStringLiteral("10 mm");
    c.A2 = TPoint(1000, 0);
    c.PosT = TPoint(500, -100);
    c.DAttache = 250;
    c.Police = PoliceDefaut;
    EXPECT_EQ(c.TexteInfo(QStringLiteral("F")),
              QStringLiteral("F, Cotation avec ligne d'attache, 10 mm, Pos.=[0,0][1000,0], PosT.=[500,-100], ")
                  + DescriptionTraitStyle(c.Style) + QStringLiteral(", ") + DescriptionPolice(c.Police)
                  + QStringLiteral(", Longueur ligne d'attache=2 mm"));
    EXPECT_EQ(TDessinDaT(0).TexteNature(), QStringLiteral("fonction"));
}

TEST(Dessin, ListeDeDessins)
{
    TListeDessins l;
    l.Add(new TDessinDsT(0, dst_lign, {0, 500}, {0, 500}, StyleT(1, 20, 1)));  // a point
    l.Add(new TDessinDsT(0, dst_rect, {50, 50}, {50, 50}, StyleT(1, 20, 1)));  // a zero rectangle
    l.Add(new TDessinDsT(1, dst_lign, {0, 100}, {3000, 100}, StyleT(1, 20, 1)));
    l.Add(new TDessinDsT(0, dst_arcExt, {10, 300}, {0, 90}, StyleT(1, 20, 400)));
    l.Add(new TDessinDsT(0, dst_lign, {10, 200}, {10, 900}, StyleT(1, 20, 1)));
    l.Add(new TDessinDsT(0, dst_lign, {-20, 300}, {2980, 300}, StyleT(1, 20, 1)));  // as long: the first wins

    // SupprimerPoint removes the zero-length line but keeps the zero rectangle, even though that
    // rectangle is invalid.
    l.SupprimerPoint();
    ASSERT_EQ(l.Count(), 5);
    EXPECT_EQ(l.Dessin(0)->Tipe, dst_rect);
    EXPECT_FALSE(l.Dessin(0)->DessinValide());

    // The colour goes into ColorT and ColorInt, except for the arc, whose ColorInt remains its
    // radius.
    l.ModifierCouleur(clRed);
    EXPECT_EQ(l.Dessin(0)->Style.ColorInt, clRed);
    EXPECT_EQ(l.Dessin(2)->Style.ColorT, clRed);
    EXPECT_EQ(l.Dessin(2)->Style.ColorInt, 400);  // the arc's radius stays

    // NbObjet counts drawings of one folio and one nature: folio 0 holds four drawings. Once the
    // vertical line gets nature 3, it is no longer counted.
    EXPECT_EQ(l.NbObjet(0, noNone), 4);
    EXPECT_EQ(l.NbObjet(1, noNone), 1);
    l.Dessin(3)->NatureObjet = TNatureObjet(3);
    EXPECT_EQ(l.NbObjet(0, noNone), 3);

    // The folio is ignored here: the folio-1 line of length 3000 wins over the later line of equal
    // length. The vertical line is still found after its nature change.
    EXPECT_EQ(l.PlusLongHorizontal(), l.Dessin(1));
    EXPECT_EQ(l.PlusLongVertical(), l.Dessin(3));

    // Order 1 sorts by A1.Y, and the stable sort keeps the arc before the line that also starts at
    // y 300. Order 2 sorts by A1.X, from -20 up to the rectangle's 50.
    l.TrierSelonOrdre(1, taIgnore);
    EXPECT_EQ(l.Dessin(0)->A1.Y, 50);
    EXPECT_EQ(l.Dessin(1)->A1.Y, 100);
    EXPECT_EQ(l.Dessin(2)->A1.Y, 200);
    EXPECT_EQ(l.Dessin(3)->Tipe, dst_arcExt);  // equal keys keep their order
    EXPECT_EQ(l.Dessin(4)->A1.X, -20);
    l.TrierSelonOrdre(2, taIgnore);
    EXPECT_EQ(l.Dessin(0)->A1.X, -20);
    EXPECT_EQ(l.Dessin(4)->A1.X, 50);
    l.TrierSelonOrdre(3, taIgnore);
    EXPECT_EQ(l.Dessin(0)->A1.X, -20);

    // An empty list has no longest line, so a null pointer is returned.
    TListeDessins vide;
    EXPECT_EQ(vide.PlusLongHorizontal(), nullptr);
}

TEST(Dessin, ConversionEnArc)
{
    TDessinDsT d(2, dst_arcPle, {100, 200}, {45, 135}, StyleT(clBlue, 30, 600));
    d.Style.StyleL = pDot;
    TArc a;
    // VersArc takes the centre and angles from A1 and A2, the radius from ColorInt and the colour
    // from ColorT. The kind dst_arcPle maps to asPle.
    d.VersArc(a);
    EXPECT_EQ(a.Pos, TPoint(100, 200));
    EXPECT_EQ(a.Debut, 45);
    EXPECT_EQ(a.Fin, 135);
    EXPECT_EQ(a.Rayon, 600);
    EXPECT_EQ(a.Width, 30);
    EXPECT_EQ(a.Color, clBlue);
    EXPECT_EQ(a.Style, asPle);

    a.Style = asDiagCross;
    // asDiagCross gives dst_arcExt. The line pattern goes back to pSolid, the brush is cleared,
    // and the folio is kept.
    d.DepuisArc(a);
    EXPECT_EQ(d.Tipe, dst_arcExt);
    EXPECT_EQ(d.Style.StyleL, pSolid);
    EXPECT_EQ(d.Style.BrushInt, bsClear);
    EXPECT_EQ(d.GetFolio(), 2);
}
