#include "foundation/erreurs.h"
#include "foundation/pointille.h"
#include "model/canvaspainter.h"
#include "model/dessintexte.h"
#include "model/texte.h"
#include "model/zonetexte.h"
#include "passedessin.h"
#include "support/affichagetypes.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

TPolice Police(int haut, int angle, TColor couleur, TFontStyles style = 0)
{
    TPolice p;
    p.Nom = QStringLiteral("Arial");
    p.Haut = haut;
    p.Angle = angle;
    p.Color = couleur;
    p.Style = style;
    return p;
}

/// Tests of the text drawers on a recording canvas at 10 pixels per mm.
class DessinTexte : public PasseDessin
{
protected:
    std::vector<TAppelCanvas> Textes() const { return C.Appels(gaTexte); }
};

}  // namespace

TEST_F(DessinTexte, Texte)
{
    const TColor couleur = RGBCouleur(200, 100, 0);
    TTexte t(0, TPoint(1000, 2000), QStringLiteral("R12"), QStringLiteral("t1"), 6, Police(400, 90, couleur, fsBold));
    t.Attribut.Valeur = atInvisible_C;  // the callers choose what to draw
    DessinerTexte(C, t);
    ASSERT_EQ(C.Appels().size(), 1u);
    const TAppelCanvas& a = C.Appels()[0];
    EXPECT_EQ(a.Genre, gaTexte);
    EXPECT_EQ(a.Points.at(0), TPoint(100, 200));
    EXPECT_EQ(a.Texte, QStringLiteral("R12"));
    EXPECT_EQ(a.Alignement, 6);
    EXPECT_EQ(a.Pinceau.Style, bsClear);
    EXPECT_EQ(a.Police.Nom, QStringLiteral("Arial"));
    EXPECT_EQ(a.Police.Hauteur, 40);
    EXPECT_EQ(a.Police.Orientation, 900);
    EXPECT_EQ(a.Police.Style, fsBold);
    EXPECT_EQ(a.Police.Couleur, couleur);
}

TEST_F(DessinTexte, PolitiquesDeCouleurEtSorties)
{
    const TColor couleur = RGBCouleur(200, 100, 0);
    const TTexte t(0, TPoint(1000, 2000), QStringLiteral("x"), QString(), 0, Police(400, 0, couleur));
    struct Cas
    {
        TSortieCanvas sortie;
        TNiveauGris mode;
        bool effacer;
        TColor couleur;
        int hauteur;
    };
    const Cas cas[] = {
        {scImpression, ngNB, false, clBlack, 40},
        {scImpression, ngNG, false, CouleurEnGris(couleur), 40},
        {scApercu, ngColor, true, couleur, 40},  // the erase flag is not consulted
        // PDF: factor 0.882 on the height (35.28), negated to a character height.
        {scPDF, ngColor, false, couleur, -35},
    };
    for (const Cas& c : cas) {
        TParamCanvas p = ParamCanvasPasse(c.sortie, 10, 7, -3);
        p.Mode = c.mode;
        p.Effacer = c.effacer;
        DebuterPasseDessin(p);
        C.Vider();
        DessinerTexte(C, t);
        ASSERT_EQ(Textes().size(), 1u);
        EXPECT_EQ(Textes()[0].Police.Couleur, c.couleur) << c.sortie;
        EXPECT_EQ(Textes()[0].Police.Hauteur, c.hauteur) << c.sortie;
        EXPECT_EQ(Textes()[0].Points.at(0), TPoint(107, 197));
    }
}

TEST_F(DessinTexte, ZoomNulEtAlignementNegatif)
{
    TTexte t(0, TPoint(1000, 2000), QStringLiteral("x"), QString(), 0, Police(400, 0, 0));
    TZoneTexte z;
    z.Line = {QStringLiteral("a"), QStringLiteral("b")};
    // Zoom 0, or a text too small for the output: nothing is drawn at the
    // canvas's default height.
    for (double zoom : {0.0, 0.1}) {
        DebuterPasseDessin(ParamCanvasPasse(scApercu, zoom, 0, 0));
        DessinerTexte(C, t);
        DessinerZoneTexte(C, z);
        EXPECT_TRUE(C.Appels().empty()) << zoom;
    }
    t.Police.Haut = 0;
    z.Police.Haut = 0;
    DebuterPasseDessin(ParamCanvasPasse(scApercu, 10, 0, 0));
    DessinerTexte(C, t);
    DessinerZoneTexte(C, z);
    EXPECT_TRUE(C.Appels().empty());

    t.Police.Haut = 400;
    t.AlignH = -1;
    EXPECT_THROW(DessinerTexte(C, t), ERangeError);
    z.Police.Haut = 400;
    z.AlignH = -2;
    EXPECT_THROW(DessinerZoneTexte(C, z), ERangeError);
}

TEST_F(DessinTexte, Zone)
{
    TZoneTexte z(1);
    z.Pos = TPoint(1000, 2000);
    z.Police = Police(350, 30, clRed, fsItalic);  // the angle is not used
    z.AlignH = 2;
    z.Line = {QStringLiteral("un"), QString(), QStringLiteral("trois")};
    TParamCanvas p = ParamCanvasPasse(scPDF, 10, 0, 0);
    p.HauteurNegative = false;
    DebuterPasseDessin(p);
    DessinerZoneTexte(C, z);
    const auto t = Textes();
    ASSERT_EQ(t.size(), 3u);
    // The step is round(350 x 10 / 100) = 35 (ties to even of 35.0); the font
    // height takes the text factor: round(30.87) = 31.
    const TPoint attendu[] = {TPoint(100, 200), TPoint(100, 235), TPoint(100, 270)};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(t[i].Points.at(0), attendu[i]);
        EXPECT_EQ(t[i].Texte, z.Line[qsizetype(i)]);
        EXPECT_EQ(t[i].Police.Orientation, 0);
        EXPECT_EQ(t[i].Police.Hauteur, 31);
        EXPECT_EQ(t[i].Police.Style, fsItalic);
        EXPECT_EQ(t[i].Alignement, 2);
    }
}

namespace {

/// The box of the dark pixels of an image; Xmin > Xmax when there are none.
TTaille EncreImage(const QImage& image)
{
    TTaille t(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                t.Xmin = std::min(t.Xmin, x);
                t.Xmax = std::max(t.Xmax, x);
                t.Ymin = std::min(t.Ymin, y);
                t.Ymax = std::max(t.Ymax, y);
            }
    return t;
}

/// The box of the model scaled to the pass (10 pixels per mm).
TTaille EnPixels(const TTaille& t)
{
    return TTaille(t.Xmin / 10, t.Ymin / 10, t.Xmax / 10, t.Ymax / 10);
}

}  // namespace

TEST_F(DessinTexte, EncreDansLaBoite)
{
    // On a real device the ink of every text and zone lies in the box the
    // model computes for it, on the side of its alignment. With
    // DRAVOLIN_PAGE_TEXTES naming a PNG file, all of them are also drawn on
    // one page with their boxes, to be looked at.
    QImage page(900, 700, QImage::Format_RGB32);
    page.fill(Qt::white);
    TCanvasPainter cpage(&page);
    const auto verifier = [&](const auto& objet, auto dessiner, bool vertical, const char* nom) {
        QImage image(900, 700, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            TCanvasPainter c(&image);
            dessiner(c, objet);
        }
        TTaille b;
        objet.CalculerTaille(b);
        const TTaille attendu = EnPixels(b);
        const TTaille encre = EncreImage(image);
        ASSERT_LE(encre.Xmin, encre.Xmax) << nom;
        // Glyphs keep a little side bearing inside their advance (an italic
        // one may lean out by a pixel); the cell holds the accents and
        // descenders.
        EXPECT_GE(encre.Xmin, attendu.Xmin - 2) << nom;
        EXPECT_LE(encre.Xmax, attendu.Xmax + 2) << nom;
        EXPECT_GE(encre.Ymin, attendu.Ymin - 2) << nom;
        EXPECT_LE(encre.Ymax, attendu.Ymax + 2) << nom;
        // And along the text the ink fills the box, not a corner of it.
        if (vertical) {
            EXPECT_LE(encre.Ymin, attendu.Ymin + 6) << nom;
            EXPECT_GE(encre.Ymax, attendu.Ymax - 6) << nom;
        } else {
            EXPECT_LE(encre.Xmin, attendu.Xmin + 6) << nom;
            EXPECT_GE(encre.Xmax, attendu.Xmax - 6) << nom;
        }
        dessiner(cpage, objet);
        cpage.SetStylePinceau(bsClear);
        cpage.SetStylo(TStyloCanvas{clRed, 1, psSolid, {}});
        cpage.Rectangle(TRectPixel(attendu.Xmin, attendu.Ymin, attendu.Xmax + 1, attendu.Ymax + 1));
    };

    struct Cas
    {
        TPoint pos;
        int angle, align;
        const char* texte;
    };
    const Cas cas[] = {
        {{1000, 500}, 0, 0, "Gauche Wg"},        {{8000, 1200}, 0, 2, "Droite Wg"},
        {{4500, 1900}, 0, 6, "Centré MMM"},      {{1000, 6500}, 90, 0, "Vertical gauche"},
        {{1600, 2800}, 90, 2, "Vertical droit"}, {{2300, 4600}, 90, 6, "Vertical centré"},
    };
    for (const Cas& c : cas) {
        const TTexte t(0, c.pos, QString::fromUtf8(c.texte), QString(), c.align, Police(400, c.angle, clBlack));
        verifier(
            t, [](TCanvas& cv, const TTexte& o) { DessinerTexte(cv, o); }, c.angle == 90, c.texte);
    }
    for (int align : {0, 2, 6}) {
        TZoneTexte z;
        z.Pos = align == 0 ? TPoint(3200, 2900) : (align == 6 ? TPoint(6000, 4300) : TPoint(8800, 5700));
        z.AlignH = align;
        z.Police = Police(300, 0, clBlue, fsItalic);
        z.Line = {QStringLiteral("Zone de texte"), QStringLiteral("ligne plus longue que la première"), QString(),
                  QStringLiteral("fin")};
        verifier(
            z, [](TCanvas& cv, const TZoneTexte& o) { DessinerZoneTexte(cv, o); }, false, "zone");
    }
    const QByteArray fichier = qgetenv("DRAVOLIN_PAGE_TEXTES");
    if (!fichier.isEmpty()) {
        EXPECT_TRUE(page.save(QString::fromLocal8Bit(fichier)));
    }
}
