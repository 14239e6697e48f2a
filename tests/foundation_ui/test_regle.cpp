/*
 * Checks rulers two ways: Graduations() gives the marks and labels a ruler would draw, which the
 * helpers search by kind and position, and a grab of the painted widget gives the pixels of ticks,
 * corner and cursors. Each test sizes a horizontal or vertical ruler, sets its labels in Texte,
 * then changes subdivisions, offset, spacing, sense or mode and asks again. With the default
 * settings shown here, main graduations fall 100 pixels apart and subdivisions every 10.
 */
#include "foundation/ui/regle.h"

#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using G = TMarqueRegle;

// True only when a mark has exactly this kind and exactly this position, as compared by
// TMarqueRegle's equality.
bool A(const TGraduations& g, G::TGenre genre, int pos)
{
    return std::find(g.Marques.begin(), g.Marques.end(), TMarqueRegle{genre, pos}) != g.Marques.end();
}

// Counts the marks of one kind at any position, so a count of zero proves that kind is absent
// everywhere.
int Nombre(const TGraduations& g, G::TGenre genre)
{
    return int(
        std::count_if(g.Marques.begin(), g.Marques.end(), [&](const TMarqueRegle& m) { return m.Genre == genre; }));
}

// Converting to RGB32 makes pixel() return opaque values that compare equal to qRgb colours.
QImage Image(QWidget& w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// Labels "0", "" and "2" sit at 0, 100 and 200; "0" lies in the corner (below 24) and is dropped,
// so only "2" yields a label.
TEST(Regle, MainMarksLabelsAndSubdivisions)
{
    TRegleHori r;
    r.resize(300, 23);
    r.Texte = QStringList{"0", "", "2"};
    const TGraduations g = r.Graduations();
    // Nothing in the corner zone.
    EXPECT_TRUE(std::none_of(g.Marques.begin(), g.Marques.end(), [](const TMarqueRegle& m) { return m.Pos < 24; }));
    EXPECT_TRUE(A(g, G::mrSubdivision, 30));
    EXPECT_TRUE(A(g, G::mrPrincipale, 100));  // empty label: long tick
    EXPECT_TRUE(A(g, G::mrEtiquetee, 200));
    EXPECT_FALSE(A(g, G::mrPrincipale, 300));  // past the last label: no main tick
    EXPECT_TRUE(A(g, G::mrSubdivision, 310));  // but its subdivisions
    EXPECT_EQ(Nombre(g, G::mrMilieu), 0);
    ASSERT_EQ(g.Etiquettes.size(), 1u);
    EXPECT_EQ(g.Etiquettes[0], (TEtiquetteRegle{200, "2"}));
}

TEST(Regle, MidMarksReplaceSmallSubdivisions)
{
    TRegleHori r;
    r.resize(300, 23);
    r.Texte = QStringList{"a", "b", "c", "d"};
    // With no secondary divisions and offset 150, main ticks fall at 150, 250, 350; the mid marks
    // at 200 and 300 lie halfway between them.
    r.SetNbDivSec(0);
    r.SetDecalage(150);
    TGraduations g = r.Graduations();
    EXPECT_EQ(Nombre(g, G::mrSubdivision), 0);  // nor any mark left of 0
    EXPECT_TRUE(A(g, G::mrMilieu, 200));
    EXPECT_TRUE(A(g, G::mrMilieu, 300));

    r.SetNbDivSec(10);
    r.SetDecalage(0);
    // Ecart 20 split into 10 gives 20 / 10 = 2 pixels per subdivision, so only the midpoints (30,
    // halfway from 20 to 40) are drawn.
    r.Ecart = 20;  // 2 pixels between subdivisions: too close
    g = r.Graduations();
    EXPECT_EQ(Nombre(g, G::mrSubdivision), 0);
    EXPECT_TRUE(A(g, G::mrMilieu, 30));
    EXPECT_TRUE(A(g, G::mrEtiquetee, 40));

    r.SetNbDivSec(-3);  // ignored
    EXPECT_EQ(r.NbDivSec(), 10);

    // When centred, each label sits between two main ticks: "b" at 30 lies between 20 and 40.
    r.ModeGrad = mGCen;
    g = r.Graduations();
    EXPECT_EQ(Nombre(g, G::mrMilieu), 0);
    EXPECT_TRUE(A(g, G::mrPrincipale, 40));  // no short labelled tick when centred
    ASSERT_FALSE(g.Etiquettes.empty());
    EXPECT_EQ(g.Etiquettes.front(), (TEtiquetteRegle{30, "b"}));  // "a" at 10 lies in the corner
}

TEST(Regle, MarksLeftOfZeroAndDecreasingSense)
{
    TRegleHori r;
    r.resize(400, 23);
    r.Texte = QStringList{"0", "1"};
    // Offset 250 puts "0" at 250; subdivisions still run leftwards to 160, 150 and down to 50.
    r.SetDecalage(250);
    TGraduations g = r.Graduations();
    EXPECT_TRUE(A(g, G::mrSubdivision, 150));
    EXPECT_TRUE(A(g, G::mrSubdivision, 50));
    EXPECT_TRUE(A(g, G::mrSubdivision, 160));
    EXPECT_TRUE(A(g, G::mrEtiquetee, 250));

    // In decreasing sense the labels advance leftwards from the offset (150, then 50) and each
    // labelled tick's subdivisions run to its left.
    r.Sens = srDecroissant;
    g = r.Graduations();
    EXPECT_TRUE(A(g, G::mrEtiquetee, 150));
    EXPECT_TRUE(A(g, G::mrEtiquetee, 50));
    EXPECT_TRUE(A(g, G::mrSubdivision, 140));  // subdivisions run leftwards
    EXPECT_TRUE(A(g, G::mrSubdivision, 250));
    EXPECT_TRUE(A(g, G::mrSubdivision, 350));

    TRegleVerti v;
    v.resize(23, 200);
    v.Texte = QStringList{"0", "1", "2", "3", "4"};
    v.SetNbDivSec(0);
    g = v.Graduations();
    EXPECT_TRUE(A(g, G::mrEtiquetee, 0));  // no corner zone
    // round(200 / 100) + 3 main graduations.
    EXPECT_TRUE(A(g, G::mrEtiquetee, 300));
    // Five labels are given, yet none appears at 400: the count of main graduations, not the label
    // list, bounds the marks.
    EXPECT_FALSE(A(g, G::mrEtiquetee, 400));
    EXPECT_EQ(g.Etiquettes.size(), 4u);
}

TEST(Regle, PaintsTicksCornerAndCursor)
{
    TRegleHori r;
    r.resize(300, 23);
    r.Texte = QStringList{"", ""};
    // Empty labels give grey one-pixel main ticks at 100 that end above y = 12, black subdivisions
    // down to y = 7 and a grey corner edge at x = 23.
    QImage img = Image(r);
    const QRgb gris = qRgb(128, 128, 128), blanc = qRgb(255, 255, 255), noir = qRgb(0, 0, 0);
    EXPECT_EQ(img.pixel(100, 10), gris);
    EXPECT_EQ(img.pixel(101, 10), blanc);
    EXPECT_EQ(img.pixel(100, 12), img.pixel(200, 20));  // the tick stops before y = 12
    EXPECT_EQ(img.pixel(130, 7), noir);
    EXPECT_NE(img.pixel(130, 8), noir);
    EXPECT_EQ(img.pixel(23, 15), gris);
    EXPECT_EQ(img.pixel(22, 15), blanc);

    r.SetPosition(10);
    // A position inside the corner zone is not kept and reads back as 0.
    EXPECT_EQ(r.Position(), 0);
    r.SetPosition(150);
    r.PositionZ = 240;
    img = Image(r);
    EXPECT_EQ(img.pixel(150, 18), qRgb(0, 128, 0));
    EXPECT_EQ(img.pixel(240, 2), qRgb(255, 255, 0));
    r.SetPosition(250);
    img = Image(r);
    // After the cursor moves to 250, the pixel at 150 matches plain background at 60, so the old
    // cursor is erased.
    EXPECT_EQ(img.pixel(150, 18), img.pixel(60, 18));

    TRegleVerti v;
    v.resize(23, 200);
    v.SetPosition(10);
    EXPECT_EQ(v.Position(), 10);
    // The colour takes blue in its high byte, so 0xFF0000 paints qRgb(0, 0, 255).
    v.SetColorCurseur(0xFF0000);
    img = Image(v);
    EXPECT_EQ(img.pixel(18, 10), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(5, 110), noir);  // subdivisions run across the vertical ruler
    EXPECT_NE(img.pixel(8, 110), noir);
}
