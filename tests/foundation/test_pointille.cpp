/*
 * Tests dashed lines drawn with two lengths and two colours. The checks cover the global
 * ReglagesPointille settings, the angle and distance helpers, and the walkers that hand each dash
 * to a callback. The fixture's Perso and Bicolore collect those callbacks into vectors, so a test
 * compares whole dash lists. Given a visible zone, a walker must yield only the dashes seen there,
 * which is checked against the unclipped walk. Painting tests draw onto a QImage and sample single
 * pixels.
 */
#include "foundation/pointille.h"

#include "support/affichagetypes.h"
#include "support/etatprogramme.h"
#include "support/traitsvus.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace {

using Trait = std::pair<TPoint, TPoint>;
using TraitCouleur = std::tuple<TPoint, TPoint, TColor>;

/// Every test starts with the settings of program start.
class Pointille : public TEtatProgrammeTest
{
protected:
    // Collects every dash of the custom dashed line from a to b, in walking order, optionally
    // limited to zone.
    static std::vector<Trait> Perso(TPoint a, TPoint b, const TZoneVisible* zone = nullptr)
    {
        std::vector<Trait> t;
        ParcourirPointillePerso(
            a, b, [&](TPoint d, TPoint f) { t.emplace_back(d, f); }, zone);
        return t;
    }
    // Collects every dash of the two-colour line together with the colour it is drawn in.
    static std::vector<TraitCouleur> Bicolore(TPoint a, TPoint b, const TZoneVisible* zone = nullptr)
    {
        std::vector<TraitCouleur> t;
        ParcourirPointilleBicolore(
            a, b, [&](TPoint d, TPoint f, TColor c) { t.emplace_back(d, f, c); }, zone);
        return t;
    }
};

}  // namespace

TEST_F(Pointille, LongueursEtCouleurs)
{
    EXPECT_EQ(ReglagesPointille.Longueur1, 200);
    EXPECT_EQ(ReglagesPointille.Couleur2, clRed);
    // Lengths below the minimum are raised: 3 and 0 both become 5.
    DefinirLongueursPointille(3, 0);
    EXPECT_EQ(ReglagesPointille.Longueur1, 5);
    EXPECT_EQ(ReglagesPointille.Longueur2, 5);
    DefinirLongueursPointille(30, 12);
    EXPECT_EQ(ReglagesPointille.Longueur1, 30);
    EXPECT_EQ(ReglagesPointille.Longueur2, 12);

    // The grey mode turns each colour into its grey, so blue and green both give 0x555555; the
    // black-and-white mode gives black.
    DefinirCouleursPointille(0x0000FF, 0x00FF00, ngNG);
    EXPECT_EQ(ReglagesPointille.Couleur1, 0x555555);
    EXPECT_EQ(ReglagesPointille.Couleur2, 0x555555);
    DefinirCouleursPointille(clRed, clBlue, ngNB);
    EXPECT_EQ(ReglagesPointille.Couleur1, clBlack);
    EXPECT_EQ(ReglagesPointille.Couleur2, clBlack);
    DefinirCouleursPointille(clRed, clBlue, ngColor);
    EXPECT_EQ(ReglagesPointille.Couleur1, clRed);
    EXPECT_EQ(ReglagesPointille.Couleur2, clBlue);
}

TEST_F(Pointille, GrisDUneCouleur)
{
    // clBtnFace is a system colour, not an RGB value, and gives black.
    EXPECT_EQ(CouleurEnGris(clBtnFace), clBlack);
    EXPECT_EQ(CouleurEnGris(clRed), 0x555555);
    // Channels are averaged with integer division: 10+20+31 = 61, and 61 div 3 = 20.
    EXPECT_EQ(CouleurEnGris(RGBCouleur(10, 20, 31)), RGBCouleur(20, 20, 20));  // 61 div 3
    EXPECT_EQ(CouleurEnGris(clWhite), clWhite);
}

TEST_F(Pointille, AnglesEtDistances)
{
    const struct
    {
        TPoint b;
        double angle;
    } cas[] = {{{10, 0}, 0},      {{10, 10}, 45},  {{0, 10}, 90},    {{-10, 10}, 135}, {{-10, 0}, 180},
               {{-10, -10}, 225}, {{0, -10}, 270}, {{10, -10}, 315}, {{0, 0}, 0}};
    // Angles run from 0 to 360 degrees with +Y at 90; the zero vector gives 0.
    for (const auto& c : cas)
        EXPECT_NEAR(AngleSegment(TPoint(0, 0), c.b), c.angle, 1e-9) << c.b.X << "," << c.b.Y;
    EXPECT_DOUBLE_EQ(DistancePixels(TPoint(0, 0), TPoint(3, 4)), 5);
    // Far beyond the 32-bit square: still measured.
    EXPECT_DOUBLE_EQ(DistancePixels(TPoint(-2000000000, 0), TPoint(2000000000, 0)), 4e9);
    // 10·cos 60° = 5 and 10·sin 30° = 5.
    EXPECT_NEAR(ComposanteX(10, 60), 5, 1e-12);
    EXPECT_NEAR(ComposanteY(10, 30), 5, 1e-12);
}

TEST_F(Pointille, TiretsPersonnalises)
{
    // Dashes of 200 with gaps of 200 give a period of 400, so 1000 pixels make dashes at 0, 400
    // and 800.
    EXPECT_EQ(Perso({0, 0}, {1000, 0}),
              (std::vector<Trait>{{{0, 0}, {200, 0}}, {{400, 0}, {600, 0}}, {{800, 0}, {1000, 0}}}));
    // The last dash stops at B.
    EXPECT_EQ(Perso({0, 0}, {0, 900}),
              (std::vector<Trait>{{{0, 0}, {0, 200}}, {{0, 400}, {0, 600}}, {{0, 800}, {0, 900}}}));
    // Each dash start comes from A: a diagonal keeps its period exactly.
    const auto d = Perso({0, 0}, {-3000, -4000});
    ASSERT_EQ(d.size(), 13u);
    EXPECT_EQ(d[1].first, TPoint(-240, -320));
    EXPECT_EQ(d[1].second, TPoint(-360, -480));
    EXPECT_EQ(d[12].first, TPoint(-2880, -3840));
    EXPECT_EQ(d[12].second, TPoint(-3000, -4000));
}

TEST_F(Pointille, TiretsBicolores)
{
    // Gaps are drawn in the second colour. When the length is a whole multiple of the dash, a
    // zero-length red piece closes the line at B.
    EXPECT_EQ(Bicolore({0, 0}, {1000, 0}), (std::vector<TraitCouleur>{{{0, 0}, {200, 0}, clBlack},
                                                                      {{200, 0}, {400, 0}, clRed},
                                                                      {{400, 0}, {600, 0}, clBlack},
                                                                      {{600, 0}, {800, 0}, clRed},
                                                                      {{800, 0}, {1000, 0}, clBlack},
                                                                      {{1000, 0}, {1000, 0}, clRed}}));
    EXPECT_EQ(Bicolore({0, 0}, {300, 0}),
              (std::vector<TraitCouleur>{{{0, 0}, {200, 0}, clBlack}, {{200, 0}, {300, 0}, clRed}}));
}

TEST_F(Pointille, SegmentsCourtsEtNuls)
{
    // A segment shorter than one dash is drawn whole; a zero-length segment yields nothing.
    EXPECT_EQ(Perso({5, 5}, {105, 5}), (std::vector<Trait>{{{5, 5}, {105, 5}}}));
    EXPECT_EQ(Bicolore({5, 5}, {105, 5}), (std::vector<TraitCouleur>{{{5, 5}, {105, 5}, clBlack}}));
    EXPECT_TRUE(Perso({7, 7}, {7, 7}).empty());
    EXPECT_TRUE(Bicolore({7, 7}, {7, 7}).empty());
}

TEST_F(Pointille, LongueLigneAFortZoomSansDebordement)
{
    // Periods and positions beyond 32 bits: two dashes of a billion pixels.
    DefinirLongueursPointille(1000000000, 1000000000);
    // With a period of 2e9, the 4e9-pixel line holds two dashes, starting at -2e9 and at 0.
    EXPECT_EQ(Perso({-2000000000, 0}, {2000000000, 0}),
              (std::vector<Trait>{{{-2000000000, 0}, {-1000000000, 0}}, {{0, 0}, {1000000000, 0}}}));
    // A line of 100,000 pixels, past the old limit of about 46,000.
    DefinirLongueursPointille(200, 200);
    // 100000 / 400 = 250 dashes, the last starting at 99600.
    const auto t = Perso({0, 0}, {100000, 0});
    ASSERT_EQ(t.size(), 250u);
    EXPECT_EQ(t.back(), Trait({99600, 0}, {99800, 0}));
}

TEST_F(Pointille, TraceSurUneImage)
{
    // The pen is green, yet dashes come out black and gaps red or unpainted: the colours come from
    // ReglagesPointille, not from the pen.
    DefinirLongueursPointille(10, 10);
    QImage image(60, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setPen(QPen(Qt::green, 1));
        TracerPointilleBicolore(p, TPoint(0, 1), TPoint(59, 1));
    }
    EXPECT_EQ(image.pixelColor(5, 1), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(15, 1), QColor(Qt::red));
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setPen(QPen(Qt::green, 1));
        TracerPointillePerso(p, TPoint(0, 1), TPoint(59, 1));
    }
    EXPECT_EQ(image.pixelColor(5, 1), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(15, 1), QColor(Qt::white));
}

TEST_F(Pointille, SeulsLesTraitsVusSontParcourus)
{
    using essai::ZoneEssai;
    // Each pair of lengths, with each zone case, must give the same visible dashes clipped as
    // unclipped.
    for (const auto& [l1, l2] : {std::pair{5, 5}, std::pair{7, 30}, std::pair{200, 200}}) {
        DefinirLongueursPointille(l1, l2);
        for (const auto& c : essai::CasZone) {
            SCOPED_TRACE(testing::PrintToString(c.A) + " " + testing::PrintToString(c.B));
            essai::VerifierTraitsVus(Perso(c.A, c.B), Perso(c.A, c.B, &ZoneEssai), ZoneEssai,
                                     [](const Trait& t) { return t; });
            essai::VerifierTraitsVus(Bicolore(c.A, c.B), Bicolore(c.A, c.B, &ZoneEssai), ZoneEssai,
                                     [](const TraitCouleur& t) { return std::pair(std::get<0>(t), std::get<1>(t)); });
        }
    }
    DefinirLongueursPointille(5, 5);
    // A line four billion pixels long through ZoneEssai yields only a handful of dashes; at Y 500
    // it yields none.
    EXPECT_LT(Perso({-2000000000, 30}, {2000000000, 30}, &ZoneEssai).size(), 20u);
    EXPECT_LT(Bicolore({-2000000000, 30}, {2000000000, 30}, &ZoneEssai).size(), 40u);
    EXPECT_TRUE(Perso({-2000000000, 500}, {2000000000, 500}, &ZoneEssai).empty());
}

TEST_F(Pointille, TraceDansUneFenetreCommeEntier)
{
    DefinirLongueursPointille(6, 9);
    DefinirCouleursPointille(clBlack, clRed, ngColor);
    for (int largeur : {1, 4}) {
        // Widths 1 and 4 are both checked through VerifierMemePixels.
        essai::VerifierMemePixels([](QPainter& p, TPoint a, TPoint b) { TracerPointillePerso(p, a, b); }, {0, 5},
                                  {3000, 7}, largeur);
        essai::VerifierMemePixels([](QPainter& p, TPoint a, TPoint b) { TracerPointilleBicolore(p, a, b); }, {3000, 3},
                                  {0, 8}, largeur);
    }
}
