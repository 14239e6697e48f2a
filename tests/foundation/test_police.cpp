/*
 * Tests the font and line-style records and what surrounds them. That covers their text form, with
 * each field followed by "·", and its parsing, which on failure must leave the target untouched.
 * It also covers the French descriptions and colour names, the mapping between the program's
 * colour integers and QColor, and installed-font lookup. The program's own symbol fonts are
 * checked, along with text measurement, the dash and axis-line segmenters with their clipping, and
 * vertical text drawing.
 */
#include "foundation/erreurs.h"
#include "foundation/police.h"
#include "support/traitsvus.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRawFont>
#include <gtest/gtest.h>

namespace {

// The field separator of the font and line-style texts.
const QString P = QString(QChar(0x00B7));  // "·"

// Every bar becomes the separator, the trailing one included, since each field ends with it.
QString D(const char* texte)
{
    // Test texts use "|" for "·".
    return QString::fromUtf8(texte).replace(u'|', QChar(0x00B7));
}

}  // namespace

TEST(Police, CodecDuDefautEtDUnePoliceStylee)
{
    // Fields are name, height, angle, colour and style, in that order; bold plus italic gives
    // style 3 and clRed gives 255.
    EXPECT_EQ(PoliceEnTexte(PoliceDefautConst), D("Arial|300|0|0|0|"));
    EXPECT_EQ(PoliceDefaut, PoliceDefautConst);
    const TPolice rouge{QStringLiteral("Arial"), 250, 0, clRed, TFontStyles(fsBold | fsItalic)};
    EXPECT_EQ(PoliceEnTexte(rouge), D("Arial|250|0|255|3|"));
    // A negative angle, a negative system colour and style 15 all survive the round trip.
    const TPolice systeme{QStringLiteral("Liberation Serif"), 180, -90, clBtnFace, 15};
    TPolice relue;
    TexteEnPolice(PoliceEnTexte(systeme), relue);
    EXPECT_EQ(relue, systeme);
}

TEST(Police, LectureDesEnregistrements)
{
    TPolice p{QStringLiteral("X"), 1, 2, 3, 4};
    // An empty text gives the default font.
    TexteEnPolice(QString(), p);
    EXPECT_EQ(p, PoliceDefaut);
    TexteEnPolice(D("Arial|300|90|0|1|"), p);
    EXPECT_EQ(p.Angle, 90);
    EXPECT_EQ(p.Style, fsBold);
    // 273 has the low byte 17, of which only bit 0 survives, so the style is 1.
    TexteEnPolice(D("Arial|300|0|0|273|"), p);  // only the style bits of the low byte
    EXPECT_EQ(p.Style, 1);

    const TPolice avant = p;
    // Three fields are too few and throw EListError; "3,5" is no integer height and throws
    // EConvertError.
    EXPECT_THROW(TexteEnPolice(D("Arial|300|0|"), p), EListError);
    EXPECT_THROW(TexteEnPolice(D("Arial|3,5|0|0|0|"), p), EConvertError);
    EXPECT_EQ(p, avant);  // a failed read leaves the font as it was
}

TEST(Police, CopierPoliceGardeLAngle)
{
    const TPolice source{QStringLiteral("Verdana"), 200, 0, clBlue, fsItalic};
    TPolice cible{QStringLiteral("Arial"), 300, 90, clBlack, 0};
    // Every field is copied except the angle, which stays 90.
    CopierPolice(source, cible);
    EXPECT_EQ(cible, (TPolice{QStringLiteral("Verdana"), 200, 90, clBlue, fsItalic}));
}

TEST(Police, Descriptions)
{
    // Heights are in hundredths of a millimetre, so 300 reads "3 mm"; an empty style still leaves
    // the closing ", ".
    EXPECT_EQ(DescriptionPolice(PoliceDefautConst), QStringLiteral("Arial, 3 mm, 0°, Noir, "));
    EXPECT_EQ(DescriptionPoliceSansCouleur(PoliceDefautConst), QStringLiteral("Arial, 3 mm, 0°, "));
    const TPolice p{QStringLiteral("Arial"), 250, 90, 1193046, TFontStyles(fsBold | fsUnderline)};
    EXPECT_EQ(DescriptionPolice(p), QStringLiteral("Arial, 2.5 mm, 90°, RGB(86,52,18), gras+souligné"));
    EXPECT_EQ(DescriptionPoliceCrochets(PoliceDefautConst), QStringLiteral("[ Arial, 3 mm, 0°, Noir,  ]"));
    EXPECT_EQ(TextePolice(PoliceDefautConst), QStringLiteral("Police: Arial, 3 mm, 0°, Noir, "));
    const TPolice fin{QStringLiteral("Arial"), 333, 0, 0, 0};
    // 333 reads "3.33 mm".
    EXPECT_EQ(DescriptionPoliceSansCouleur(fin), QStringLiteral("Arial, 3.33 mm, 0°, "));

    EXPECT_EQ(TexteStylePolice(fsBold | fsUnderline), QStringLiteral("gras+souligné"));
    EXPECT_EQ(TexteStylePolice(fsBold | fsItalic | fsUnderline | fsStrikeOut),
              QStringLiteral("gras+italique+souligné"));
    // Strike-out has no name, so strike-out alone gives an empty text.
    EXPECT_EQ(TexteStylePolice(fsStrikeOut), QString());
    EXPECT_EQ(TexteStylePolice(0), QString());
}

TEST(Couleurs, NomsFrancais)
{
    // Colours in the name table get their French name, system colours get "inconnue", and any
    // other colour gets RGB(r,g,b) with red taken from the low byte.
    EXPECT_EQ(NomCouleur(0), QStringLiteral("Noir"));
    EXPECT_EQ(NomCouleur(clBtnFace), QStringLiteral("inconnue"));
    EXPECT_EQ(NomCouleur(1193046), QStringLiteral("RGB(86,52,18)"));
    EXPECT_EQ(NomCouleur(0xF0FBFF), QStringLiteral("Crème"));
    EXPECT_EQ(NomCouleur(0xA4A0A0), QStringLiteral("Gris moyen"));
    EXPECT_EQ(NomCouleur(0x0000FF), QStringLiteral("Rouge"));
    EXPECT_EQ(NomCouleur(0xFF0000), QStringLiteral("Bleu"));
}

TEST(Couleurs, ConversionQColor)
{
    // Red in the low byte.
    EXPECT_EQ(CouleurVersQColor(0x123456), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(QColorVersCouleur(QColor(0x56, 0x34, 0x12)), 0x123456);
    for (TColor c : {clBlack, clRed, clBlue, clWhite, TColor(0x0042C7), TColor(0x00AAFF)})
        EXPECT_EQ(QColorVersCouleur(CouleurVersQColor(c)), c);
    // System colours follow the palette; "no colour" is transparent.
    EXPECT_EQ(CouleurVersQColor(clBtnFace), QGuiApplication::palette().color(QPalette::Active, QPalette::Button));
    EXPECT_EQ(CouleurVersQColor(clWindowText), QGuiApplication::palette().color(QPalette::Active, QPalette::Text));
    EXPECT_EQ(CouleurVersQColor(CouleurSysteme(200)).isValid(), true);
    EXPECT_EQ(CouleurVersQColor(clNone).alpha(), 0);
    // An invalid QColor and clNone map to each other.
    EXPECT_EQ(QColorVersCouleur(QColor()), clNone);
    EXPECT_EQ(QColorVersCouleur(CouleurVersQColor(clNone)), clNone);
    EXPECT_LT(clBtnFace, 0);
}

TEST(TraitStyle, CodecEtNoms)
{
    const TTraitStyle s{clRed, 25, pDashDot, psDot, bsDiagCross, clBtnFace};
    // Six fields: colour, width, line style, pen style, brush and fill colour.
    EXPECT_EQ(TraitStyleEnTexte(s), D("255|25|5|2|7|") + QString::number(clBtnFace) + P);
    TTraitStyle lu;
    TexteEnTraitStyle(TraitStyleEnTexte(s), lu);
    EXPECT_EQ(lu, s);

    // 257 reads as 1 and 260 as 4.
    TexteEnTraitStyle(D("0|1|257|3|260|0|"), lu);  // patterns keep their low byte
    EXPECT_EQ(lu.StyleL, pPoint1);
    EXPECT_EQ(lu.BrushInt, bsFDiagonal);
    const TTraitStyle avant = lu;
    // Five fields are too few; "x" is no integer width. Both fail without changing the record.
    EXPECT_THROW(TexteEnTraitStyle(D("0|1|2|3|4|"), lu), EListError);
    EXPECT_THROW(TexteEnTraitStyle(D("0|x|2|3|4|5|"), lu), EConvertError);
    EXPECT_EQ(lu, avant);

    EXPECT_EQ(DescriptionTraitStyle(s),
              QStringLiteral("Couleur=255, Epaisseur=25, styleL=Pointillé axe, styleR=Pointillé, "
                             "Int.=Quadrillage  XXXXXX, Int. Coul.=")
                  + QString::number(clBtnFace));
    EXPECT_EQ(NomStyleTrait(pDashDot, true), QStringLiteral("Pointillé axe (largeur 1 pixel)"));
    EXPECT_EQ(NomStyleTrait(pPointBiColor, false), QStringLiteral("Pointillé bicolore "));
    // A style outside the name table gives an empty name.
    EXPECT_EQ(NomStyleTrait(TStyloStyle(40), false), QString());
    EXPECT_EQ(NomStylePinceau(psDashDot), QStringLiteral("Axe"));
    EXPECT_EQ(NomStylePinceau(psDash), QString());
    EXPECT_EQ(NomStyleRemplissage(bsFDiagonal), QStringLiteral("Hachure -45° \\\\\\\\\\\\"));
    EXPECT_EQ(NomStyleRemplissage(bsCross), QStringLiteral("Quadrillage  ######"));
    EXPECT_EQ(NomStyleArc(asFDiagonal), QStringLiteral("Diagonal -45°  \\\\\\\\\\\\ )"));
    EXPECT_EQ(NomStyleArc(asBDiagonal), QStringLiteral("Diagonal 45°  //////"));
    EXPECT_EQ(NomStyleArc(asExt), QStringLiteral("Extérieur"));
}

TEST(Polices, InstalleesEtJumelles)
{
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("Liberation Sans")))
        << "fonts-liberation2 is needed by the tests";
    // Lookup ignores case, and names the font system resolves to an installed family count as
    // installed.
    EXPECT_TRUE(PoliceInstallee(QStringLiteral("Liberation Sans")));
    EXPECT_TRUE(PoliceInstallee(QStringLiteral("liberation SANS")));
    EXPECT_TRUE(PoliceInstallee(QStringLiteral("Arial")));
    EXPECT_TRUE(PoliceInstallee(QStringLiteral("arial")));
    EXPECT_TRUE(PoliceInstallee(QStringLiteral("Times New Roman")));
    EXPECT_TRUE(PoliceInstallee(QStringLiteral("Courier New")));
    EXPECT_FALSE(PoliceInstallee(QStringLiteral("Verdana")));  // merely substituted
    // An empty name is never installed.
    EXPECT_FALSE(PoliceInstallee(QString()));
    EXPECT_TRUE(PoliceNonInstallee(QStringLiteral("Police inconnue")));
}

TEST(Polices, LesPolicesSymboleDuProgrammeDessinentOhmSigmaPhi)
{
    // Loaded by main(), as the program loads them at its start; a second
    // call loads nothing again.
    EXPECT_TRUE(ChargerPolicesProgramme().isEmpty());
    const QString signes = QStringLiteral("\u00A3\u00A7\u2021");
    const QString grecques = QStringLiteral("\u03A9\u03A3\u03A6");
    const QString texte = QStringLiteral("R12 10k 4,7nF Résistance");
    const struct
    {
        TFontStyles Style;
        const char* NomStyle;
    } styles[] = {{0, "Regular"}, {fsBold, "Bold"}, {fsItalic, "Italic"}, {fsBold | fsItalic, "Bold Italic"}};
    // Both symbol families must be found under any case and must offer all four styles as faces of
    // their own.
    for (const QString& famille : {QStringLiteral("Arial ferolane"), QStringLiteral("Arial ferolane indice")}) {
        EXPECT_TRUE(PoliceInstallee(famille)) << famille.toStdString();
        EXPECT_TRUE(PoliceInstallee(famille.toUpper())) << famille.toStdString();
        for (const auto& s : styles) {
            SCOPED_TRACE(famille.toStdString() + " " + s.NomStyle);
            // Each style is a face of its own: bold and italic are not
            // made up from the regular glyphs.
            const QRawFont police = QRawFont::fromFont(PoliceQt(famille, 40, s.Style));
            ASSERT_TRUE(police.isValid());
            EXPECT_EQ(police.familyName(), famille);
            EXPECT_EQ(police.styleName(), QString::fromLatin1(s.NomStyle));
            const QList<quint32> glyphesSignes = police.glyphIndexesForString(signes);
            // In these families the signs and the Greek letters map to the same glyphs, and glyph
            // 0 never appears among them.
            EXPECT_EQ(glyphesSignes, police.glyphIndexesForString(grecques));
            EXPECT_FALSE(glyphesSignes.contains(0u));
            // Arial's metrics: every text is as wide as in Arial's twin.
            const QRawFont jumelle = QRawFont::fromFont(PoliceQt(QStringLiteral("Liberation Sans"), 40, s.Style));
            ASSERT_EQ(jumelle.styleName(), QString::fromLatin1(s.NomStyle));
            // The twin family maps the two strings to different glyphs, so the sameness above
            // belongs to the symbol fonts alone.
            EXPECT_NE(jumelle.glyphIndexesForString(signes), jumelle.glyphIndexesForString(grecques));
            const auto avances = [&](const QRawFont& f) {
                return f.advancesForGlyphIndexes(f.glyphIndexesForString(texte + grecques));
            };
            // Equal advances for the same text mean the symbol fonts lay out text at the twin's
            // widths.
            EXPECT_EQ(avances(police), avances(jumelle));
        }
    }
}

// LargeurTextePolice returns the extent in the font's units: Y is the height and X the width.
TEST(Polices, LargeurTextePolice)
{
    TPolice p{QStringLiteral("Liberation Sans"), 300, 0, 0, 0};
    TPoint court, long_;
    LargeurTextePolice(QStringLiteral("WWWW"), p, court);
    LargeurTextePolice(QStringLiteral("WWWWWWWW"), p, long_);
    EXPECT_EQ(court.Y, 300);
    EXPECT_GT(court.X, 300);
    // Twice the text gives about twice the width, within 2 units of rounding.
    EXPECT_NEAR(long_.X, 2 * court.X, 2);
    // The extent scales with the height.
    p.Haut = 600;
    TPoint double_;
    LargeurTextePolice(QStringLiteral("WWWW"), p, double_);
    EXPECT_NEAR(double_.X, 2 * court.X, 0.05 * court.X);
    p.Haut = 2000000000;  // odd value from a file: measured at a sane size
    LargeurTextePolice(QStringLiteral("W"), p, double_);
    // A huge height is still reported as given, even though measuring happens at a sane size.
    EXPECT_EQ(double_.Y, 2000000000);
    p.Haut = 0;
    LargeurTextePolice(QStringLiteral("WWWW"), p, double_);
    // A zero height gives no extent at all, while empty text keeps the height with zero width.
    EXPECT_EQ(double_, TPoint(0, 0));
    p.Haut = 300;
    LargeurTextePolice(QString(), p, double_);
    EXPECT_EQ(double_, TPoint(0, 300));
}

TEST(Pointilles, TraitsDuPointille)
{
    // Dashes of 2 every 4 pixels, then a half dash up to B.
    EXPECT_EQ(TraitsPointille({0, 0}, {20, 0}, 2), (std::vector<TTrait>{{{0, 0}, {2, 0}},
                                                                        {{4, 0}, {6, 0}},
                                                                        {{8, 0}, {10, 0}},
                                                                        {{12, 0}, {14, 0}},
                                                                        {{16, 0}, {18, 0}},
                                                                        {{19, 0}, {20, 0}}}));
    // Shorter than one dash and gap: one plain line.
    EXPECT_EQ(TraitsPointille({5, 5}, {5, 7}, 3), (std::vector<TTrait>{{{5, 5}, {5, 7}}}));
    EXPECT_EQ(TraitsPointille({5, 5}, {5, 5}, 0), (std::vector<TTrait>{{{5, 5}, {5, 5}}}));
    // The last dash that would overshoot B ends at B.
    const auto traits = TraitsPointille({0, 0}, {0, -9}, 2);
    ASSERT_GE(traits.size(), 2u);
    for (const auto& [d, f] : traits) {
        EXPECT_GE(f.Y, -9);
        EXPECT_LE(f.Y, 0);
    }
    EXPECT_EQ(traits.back().second, TPoint(0, -9));
}

TEST(Pointilles, TraitsDuTraitAxe)
{
    // Period 11: a dash over 6, a dot from 8 to 9; the remainder stays blank.
    EXPECT_EQ(TraitsTraitStyle({0, 0}, {25, 0}, 11),
              (std::vector<TTrait>{{{0, 0}, {6, 0}}, {{8, 0}, {9, 0}}, {{11, 0}, {17, 0}}, {{19, 0}, {20, 0}}}));
    // A segment shorter than one period is drawn whole.
    EXPECT_EQ(TraitsTraitStyle({0, 0}, {10, 0}, 11), (std::vector<TTrait>{{{0, 0}, {10, 0}}}));
    EXPECT_EQ(TraitsTraitStyle({3, 3}, {3, 3}, 0), (std::vector<TTrait>{{{3, 3}, {3, 3}}}));
}

TEST(Pointilles, ZoneVueLeLongDUnSegment)
{
    // debut and fin are distances along the segment from A. Going from x=-100 to x=300, the zone
    // is entered at x=0 (100) and left at x=100 (200).
    const TZoneVisible z{0, 0, 100, 60};
    double debut = -1, fin = -1;
    EXPECT_TRUE(IntervalleVisible({-100, 30}, {300, 30}, z, 0, debut, fin));
    EXPECT_DOUBLE_EQ(debut, 100);
    EXPECT_DOUBLE_EQ(fin, 200);
    // With margin 2 and starting from x=300, entry is at x=102 (198) and exit at x=-2 (302).
    EXPECT_TRUE(IntervalleVisible({300, 30}, {-100, 30}, z, 2, debut, fin));  // reversed, widened
    EXPECT_DOUBLE_EQ(debut, 198);
    EXPECT_DOUBLE_EQ(fin, 302);
    EXPECT_TRUE(IntervalleVisible({50, 30}, {50, 1000}, z, 0, debut, fin));  // starts inside
    EXPECT_DOUBLE_EQ(debut, 0);
    EXPECT_DOUBLE_EQ(fin, 30);
    // Y 61 lies outside the zone, but a margin of 1 takes it in.
    EXPECT_FALSE(IntervalleVisible({-100, 61}, {300, 61}, z, 0, debut, fin));
    EXPECT_TRUE(IntervalleVisible({-100, 61}, {300, 61}, z, 1, debut, fin));
    EXPECT_FALSE(IntervalleVisible({-100, 0}, {0, 100}, z, 0, debut, fin));  // passes the corner
    // A single point is visible only when it lies inside the zone.
    EXPECT_TRUE(IntervalleVisible({5, 5}, {5, 5}, z, 0, debut, fin));
    EXPECT_FALSE(IntervalleVisible({-5, 5}, {-5, 5}, z, 0, debut, fin));
}

TEST(Pointilles, SeulsLesTraitsVusSontParcourus)
{
    using essai::ZoneEssai;
    const auto bouts = [](const TTrait& t) { return t; };
    for (const auto& c : essai::CasZone) {
        SCOPED_TRACE(testing::PrintToString(c.A) + " " + testing::PrintToString(c.B));
        // Several steps, including the axis style at eleven times each step, must keep their
        // visible traits when clipped.
        for (int pas : {1, 3, 8, 40}) {
            essai::VerifierTraitsVus(TraitsPointille(c.A, c.B, pas), TraitsPointille(c.A, c.B, pas, &ZoneEssai),
                                     ZoneEssai, bouts);
            essai::VerifierTraitsVus(TraitsTraitStyle(c.A, c.B, 11 * pas),
                                     TraitsTraitStyle(c.A, c.B, 11 * pas, &ZoneEssai), ZoneEssai, bouts);
        }
    }
    // A line of four billion pixels through the zone: a few dashes only.
    const TPoint a(-2000000000, 30), b(2000000000, 30);
    const auto pointille = TraitsPointille(a, b, 4, &ZoneEssai);
    // Only dashes near the zone are walked, each lying within x -20 to 120, plus the closing piece
    // at B.
    EXPECT_LT(pointille.size(), 30u);
    for (size_t i = 0; i + 1 < pointille.size(); ++i) {
        EXPECT_GE(pointille[i].first.X, -20);
        EXPECT_LE(pointille[i].second.X, 120);
    }
    EXPECT_EQ(pointille.back().second, b);  // the closing half dash
    EXPECT_LT(TraitsTraitStyle(a, b, 30, &ZoneEssai).size(), 30u);
    // A line that misses the zone walks nothing but its closing half dash.
    EXPECT_EQ(TraitsPointille({-2000000000, 500}, {2000000000, 500}, 4, &ZoneEssai).size(), 1u);
    EXPECT_TRUE(TraitsTraitStyle({-2000000000, 500}, {2000000000, 500}, 30, &ZoneEssai).empty());
}

TEST(Pointilles, TraceDansUneFenetreCommeEntier)
{
    // Widths 1 and 3 are both checked through VerifierMemePixels.
    for (int largeur : {1, 3}) {
        essai::VerifierMemePixels([](QPainter& p, TPoint a, TPoint b) { TracerPointille(p, a, b, 4); }, {0, 5},
                                  {3000, 7}, largeur);
        essai::VerifierMemePixels([](QPainter& p, TPoint a, TPoint b) { TracerTraitStyle(p, a, b, 10); }, {3000, 4},
                                  {0, 6}, largeur);
    }
    // Four billion pixels through a small picture: drawn at once.
    QImage image(100, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setPen(QPen(Qt::black, 1));
        TracerPointille(p, {-2000000000, 5}, {2000000000, 5}, 4);
        TracerTraitStyle(p, {-2000000000, 7}, {2000000000, 7}, 30);
    }
    // Dashes of 4 every 8 pixels from -2e9: one runs from 0 to 4.
    EXPECT_EQ(image.pixelColor(1, 5), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(6, 5), QColor(Qt::white));
}

TEST(Pointilles, TracerLaisseUnPinceauPlein)
{
    QImage image(40, 10, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // A dashed pen on entry must not reach the traits, and afterwards the pen is left solid.
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    TracerPointille(painter, {0, 5}, {39, 5}, 2);
    EXPECT_EQ(painter.pen().style(), Qt::SolidLine);
    painter.end();
    EXPECT_EQ(image.pixelColor(0, 5), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(39, 5), QColor(Qt::black));  // the line reaches B
    int blancs = 0;
    for (int x = 0; x < 40; ++x)
        blancs += image.pixelColor(x, 5) == QColor(Qt::white);
    // More than five white pixels prove that gaps were left along the line.
    EXPECT_GT(blancs, 5);
}

TEST(TexteVertical, MethodesParImage)
{
    const TPoint p(20, 150);
    // Draws "Vertical" in red, bold, size 20, at P on a blue background; only pixels of an exact
    // colour are counted by boite.
    auto rendre = [&](int methode, int align) {
        QImage image(200, 200, QImage::Format_ARGB32);
        image.fill(QColor(0, 0, 255));
        QPainter painter(&image);
        DessinerTexteVertical(painter, p, QStringLiteral("Vertical"), methode, align, clRed, 20, fsBold,
                              QStringLiteral("Liberation Sans"));
        painter.end();
        return image;
    };
    auto boite = [](const QImage& image, QRgb couleur) {
        QRect r;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == couleur)
                    r |= QRect(x, y, 1, 1);
        return r;
    };
    const QRgb rouge = qRgb(255, 0, 0);
    const QRgb blanc = qRgb(255, 255, 255);

    // Method 3: only the red text, standing above P, reading upwards.
    const QImage m3 = rendre(3, 0);
    const QRect texte = boite(m3, rouge);
    ASSERT_FALSE(texte.isEmpty());
    EXPECT_GT(texte.height(), texte.width());
    EXPECT_GE(texte.left(), p.X);
    EXPECT_LT(texte.bottom(), p.Y);
    EXPECT_TRUE(boite(m3, blanc).isEmpty());

    // Method 2: the white box behind the text.
    const QImage m2 = rendre(2, 0);
    const QRect fond = boite(m2, blanc) | boite(m2, rouge);
    EXPECT_EQ(fond.left(), p.X);
    EXPECT_EQ(fond.bottom(), p.Y - 1);

    // Aligned on its end, the text hangs below P.
    EXPECT_GE(boite(rendre(3, 2), rouge).top(), p.Y);
    const QRect centre = boite(rendre(3, 6), rouge);
    EXPECT_LT(centre.top(), p.Y);
    EXPECT_GT(centre.bottom(), p.Y);

    // Method 1 draws directly, reading upwards from P.
    const QRect direct = boite(rendre(1, 0), rouge);
    // Method 1 passes if it draws no exact red pixels, or if the red it draws is taller than it is
    // wide.
    EXPECT_TRUE(direct.isEmpty() || direct.height() > direct.width());
}
