// The screen primitives of the editor window: draw modes on the canvas, the
// inverting pen, fonts and the box of a text.

#include "editor/dessinecran.h"

#include "foundation/option.h"
#include "foundation/textes.h"

#include "support/etatprogramme.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Cadre = std::array<TPoint, 4>;

// The cases are nine texts anchored at P = (100, 50), three turns times three alignments. The
// expected corners show that taille.X runs along the text and taille.Y across it. At angle 0 with
// left alignment, size (11, 5) spans X 100..111 and Y 50..55. Right alignment shifts this by the
// whole width, to X 89..100. At 90 the length runs upward instead, so left alignment covers Y 50
// down to 39.
TEST(CadreTexte, ParAngleEtAlignement)
{
    struct Cas
    {
        int angle, align;
        TPoint taille;
        // The four corners in order. At angle 0 that is top-left, bottom-left, bottom-right,
        // top-right.
        Cadre attendu;
    };
    const TPoint p(100, 50);
    const Cas cas[] = {
        {0, AlignGauche, {11, 5}, {{{100, 50}, {100, 55}, {111, 55}, {111, 50}}}},
        {0, AlignDroite, {11, 5}, {{{89, 50}, {89, 55}, {100, 55}, {100, 50}}}},
        // An odd width: the left edge at P.X - W div 2.
        {0, AlignCentre, {11, 5}, {{{95, 50}, {95, 55}, {106, 55}, {106, 50}}}},
        {90, AlignGauche, {11, 5}, {{{100, 50}, {100, 39}, {105, 39}, {105, 50}}}},
        {90, AlignDroite, {11, 5}, {{{100, 61}, {100, 50}, {105, 50}, {105, 61}}}},
        {90, AlignCentre, {11, 5}, {{{100, 55}, {100, 44}, {105, 44}, {105, 55}}}},
        {45, AlignGauche, {10, 4}, {{{100, 50}, {103, 53}, {110, 46}, {107, 43}}}},
        {45, AlignDroite, {10, 4}, {{{93, 57}, {96, 60}, {103, 53}, {100, 50}}}},
        {45, AlignCentre, {10, 4}, {{{96, 54}, {99, 57}, {106, 50}, {103, 47}}}},
    };
    // The streamed angle and alignment name the failing case.
    for (const Cas& k : cas)
        EXPECT_EQ(CalculerCadreTexte(k.angle, k.align, k.taille, p), k.attendu) << k.angle << " " << k.align;
}

/// A picture with something on it: colour bands and a few lines.
QImage ImageDeFond()
{
    // Every channel changes with x or y, and the mask keeps it in 0..255 (x = 40 gives 280 & 0xFF
    // = 24). The result is that almost no two neighbouring pixels match, so a drawing that leaves
    // a pixel unchanged or changes it twice shows up.
    QImage image(120, 90, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 13) & 0xFF, (x * y) & 0xFF));
    QPainter p(&image);
    // The two lines add areas of flat colour: a 3-pixel black band across the middle and a 1-pixel
    // purple line down it.
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(0, 45, 120, 45);
    p.setPen(QPen(QColor(0x80, 0x00, 0x80), 1));
    p.drawLine(60, 0, 60, 90);
    return image;
}

class ModeInverse : public TEtatProgrammeTest
{
};

// Mode 0 gives an inverting pen (see ModesDeDessin). Each drawing is made twice on the same
// picture: the first pass must change it, and the second must give back the original pixels
// exactly.
TEST_F(ModeInverse, DessinerDeuxFoisRestaureLImage)
{
    InitOptions(Options);
    // The scale only feeds the two dotted lines through TracerLigneStyle.
    const TEchelleEcran echelle{2};
    TPolice police = PoliceDefautConst;
    police.Haut = 500;
    using Dessin = std::function<void(TCanvasEcran&)>;
    // Each entry pairs a name for the failure message with a drawing. A drawing that sets width,
    // style or brush does so again on every pass, so both passes draw the same thing.
    const std::pair<const char*, Dessin> dessins[] = {
        {"ligne", [](TCanvasEcran& E) { E->Ligne(TPoint(5, 5), TPoint(110, 80)); }},
        {"ligne épaisse",
         [](TCanvasEcran& E) {
             E->SetLargeurStylo(5);
             E->Ligne(TPoint(5, 80), TPoint(110, 7));
         }},
        {"polyligne",
         [](TCanvasEcran& E) {
             const TPoint pts[] = {{3, 3}, {100, 20}, {20, 70}, {3, 3}};
             E->Polyligne(pts);
         }},
        {"rectangle plein",
         [](TCanvasEcran& E) {
             // The brush is set through mode 0 as well, so the fill is governed by the same mode
             // as the pen.
             AffecterBrosse(E, 0, clRed);
             E->Rectangle(TRectPixel(10, 10, 90, 60));
         }},
        {"rectangle creux",
         [](TCanvasEcran& E) {
             E->SetStylePinceau(bsClear);
             E->Rectangle(TRectPixel(30, 20, 100, 85));
         }},
        {"ellipse", [](TCanvasEcran& E) { E->Ellipse(TRectPixel(20, 10, 100, 80)); }},
        {"polygone",
         [](TCanvasEcran& E) {
             const TPoint pts[] = {{10, 80}, {60, 5}, {110, 80}, {60, 50}};
             E->Polygone(pts);
         }},
        {"arc", [](TCanvasEcran& E) { E->Arc(TRectPixel(10, 10, 100, 80), TPoint(100, 45), TPoint(10, 45)); }},
        {"bezier",
         [](TCanvasEcran& E) {
             const TPoint pts[] = {{5, 80}, {30, 0}, {90, 0}, {115, 80}};
             E->PolyBezier(pts);
         }},
        {"pointillé",
         [echelle](TCanvasEcran& E) {
             E->SetLargeurStylo(2);
             TracerLigneStyle(E, echelle, TPoint(0, 20), TPoint(119, 70), pPoint2);
         }},
        {"pointillé perso",
         [echelle](TCanvasEcran& E) { TracerLigneStyle(E, echelle, TPoint(0, 60), TPoint(119, 10), pPointPerso); }},
        {"contour tireté",
         [](TCanvasEcran& E) {
             AffecterStyloContour(E, 0, clBlue, 3, psDashDot);
             E->SetStylePinceau(bsClear);
             E->Ellipse(TRectPixel(5, 5, 115, 85));
         }},
        {"cadre de texte",
         [](TCanvasEcran& E) {
             // The box is drawn with pmNot given explicitly, not through the pen's mode.
             DessinerCadreTexte(E, CalculerCadreTexte(45, AlignCentre, TPoint(60, 14), TPoint(60, 40)), pmNot);
         }},
        {"texte",
         [echelle, police](TCanvasEcran& E) {
             AffecterPolice(E, echelle, 0, police);
             EcrireTexte(E, TPoint(5, 30), AlignGauche, QStringLiteral("R12 ÉÀ"));
         }},
    };
    for (const auto& [nom, dessin] : dessins) {
        QImage image = ImageDeFond();
        // copy() detaches the reference picture, so painting on image cannot reach it through the
        // implicit sharing of QImage.
        const QImage avant = image.copy();
        for (int fois = 1; fois <= 2; ++fois) {
            // A fresh painter and canvas each pass, with the pen reset to mode 0 before the
            // drawing, so nothing left from the first pass changes the second.
            QPainter p(&image);
            TCanvasEcran E(p);
            AffecterStylo(E, 0, clGreen);
            dessin(E);
            // The painter is ended before the picture is compared, so the drawing is finished on
            // the image.
            p.end();
            if (fois == 1) {
                // Only the first pass must change the picture; without this check a drawing that
                // painted nothing would still pass the restore check.
                EXPECT_NE(image, avant) << nom;
            }
        }
        EXPECT_EQ(image, avant) << nom;
    }
}

// The inverting line drawn on the picture directly gives the painter's very
// pixels: axis lines both ways, ends off the picture, a translated painter,
// a rectangular and a non-rectangular clip, and the lines it leaves to the
// painter (a point, a slope, a wide or dotted pen).
TEST_F(ModeInverse, LigneInverseeCommeLePainter)
{
    // Width and style default to a 1-pixel solid pen; only the last three cases override them.
    struct Cas
    {
        const char* nom;
        TPoint a, b;
        int largeur = 1;
        TPenStyle style = psSolid;
    };
    const Cas cas[] = {
        {"horizontale", {10, 20}, {90, 20}},
        {"horizontale à rebours", {90, 21}, {10, 21}},
        {"verticale", {30, 5}, {30, 80}},
        {"verticale à rebours", {31, 80}, {31, 5}},
        {"un pixel", {40, 40}, {41, 40}},
        {"hors de l'image", {-50, 30}, {500, 30}},
        {"au-dessus de l'image", {-5, -30}, {200, -30}},
        {"verticale hors de l'image", {119, -400}, {119, 400}},
        {"point", {50, 50}, {50, 50}},
        {"oblique", {5, 5}, {110, 80}},
        {"largeur 0", {5, 60}, {115, 60}, 0},
        {"largeur 2", {5, 62}, {115, 62}, 2},
        {"pointillée", {5, 64}, {115, 64}, 1, psDot},
    };
    // This Cadre shadows the corner-array alias inside this test. Every frame but Aucun translates
    // the painter by (7, -3). Rectangle and Region then also clip, Region to two separate
    // rectangles.
    enum Cadre { Aucun, Decale, Rectangle, Region };
    for (const Cadre cadre : {Aucun, Decale, Rectangle, Region})
        for (const Cas& k : cas) {
            QImage attendu = ImageDeFond();
            QImage obtenu = attendu.copy();
            // Both pictures get the same painter setup and pen. The expected one draws through the
            // canvas reached by ->, the obtained one through TCanvasEcran's own Ligne.
            for (QImage* image : {&attendu, &obtenu}) {
                QPainter p(image);
                if (cadre != Aucun)
                    p.translate(7, -3);
                if (cadre == Rectangle)
                    p.setClipRect(QRect(20, 10, 60, 50));
                if (cadre == Region)
                    p.setClipRegion(QRegion(QRect(20, 10, 60, 50)) + QRegion(QRect(0, 70, 30, 10)));
                TCanvasEcran E(p);
                AffecterStylo(E, 0, clGreen);
                E->SetLargeurStylo(k.largeur);
                E->SetStyleStylo(k.style);
                if (image == &attendu)
                    E->Ligne(k.a, k.b);
                else
                    E.Ligne(k.a, k.b);
            }
            // Thirteen cases times four frames make 52 pixel-exact comparisons.
            EXPECT_EQ(obtenu, attendu) << k.nom << ", cadre " << int(cadre);
        }
}

// The table gives the pen mode and colour that each drawing mode leaves on pen and brush. Mode 0
// inverts and keeps the fuchsia set beforehand, and mode 2 takes the colour passed in. The mode 3
// case depends on order: it expects the Options.Couleur[11] left by mode 4 just before it.
TEST_F(ModeInverse, ModesDeDessin)
{
    // The expected colours come from Options, so they must be set before the table is built.
    InitOptions(Options);
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter p(&image);
    TCanvasEcran E(p);
    struct Cas
    {
        int mode;
        TModeStylo pen;
        TColor couleur;
    };
    // A colour that no case passes in, so the mode 0 case can show it is left untouched.
    E->SetCouleurStylo(clFuchsia);
    E->SetCouleurPinceau(clFuchsia);
    const Cas cas[] = {
        {0, pmNot, clFuchsia},
        {1, pmCopy, Options.Couleur[0]},
        {2, pmCopy, clBlue},
        {4, pmCopy, Options.Couleur[11]},
        {3, pmCopy, Options.Couleur[11]},  // any other mode changes nothing
    };
    for (const Cas& k : cas) {
        AffecterStylo(E, k.mode, clBlue);
        AffecterBrosse(E, k.mode, clBlue);
        EXPECT_EQ(E.ModeStylo(), k.pen) << k.mode;
        EXPECT_EQ(E->Stylo().Couleur, k.couleur) << k.mode;
        EXPECT_EQ(E->Pinceau().Couleur, k.couleur) << k.mode;
        // Every mode leaves a solid brush.
        EXPECT_EQ(E->Pinceau().Style, bsSolid);
    }
}

// With scale 1.5, mode 2 and Haut 400, the cell height is 30 at every angle. Angle 0 keeps
// orientation 0, and 45, 90 and 270 all give 900.
TEST_F(ModeInverse, PolicesALEcran)
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter p(&image);
    TCanvasEcran E(p);
    TPolice police = PoliceDefautConst;
    police.Haut = 400;
    police.Color = clNavy;
    for (int angle : {0, 45, 90, 270}) {
        police.Angle = angle;
        AffecterPolice(E, TEchelleEcran{1.5}, 2, police);
        // Cell heights, positive; every turned font runs upward.
        EXPECT_EQ(E->Police().Hauteur, 30);
        EXPECT_EQ(E->Police().Orientation, angle == 0 ? 0 : 900) << angle;
        EXPECT_EQ(E->Police().Couleur, clNavy);
    }
    // police.Angle is still 270 here. Measuring leaves the canvas font unturned, and the measured
    // height comes out at 28 or more, near the 30-pixel cell.
    const TPoint taille = MesurerTexte(E, TEchelleEcran{1.5}, QStringLiteral("ABC"), police);
    EXPECT_EQ(E->Police().Orientation, 0);
    EXPECT_GT(taille.X, 0);
    EXPECT_GE(taille.Y, 28);

    // The outline dash patterns: dots as 3-on 3-off twice, dash-dot as 10, 3, 5, 3, and none for a
    // solid pen.
    EXPECT_EQ(MotifContour(psDot), (std::vector<double>{3, 3, 3, 3}));
    EXPECT_EQ(MotifContour(psDashDot), (std::vector<double>{10, 3, 5, 3}));
    EXPECT_TRUE(MotifContour(psSolid).empty());
}

}  // namespace

namespace {

TEST_F(ModeInverse, TexteEcranCommeLeCanvas)
{
    // The window writes its texts with kept fonts and layouts: the same
    // pixels as the canvas's own text output, in every alignment and turn.
    TPoliceCanvas police;
    police.Nom = QStringLiteral("Arial");
    police.Couleur = clNavy;
    // Three heights, three turns, three alignments and two styles make 54 pixel comparisons.
    for (int hauteur : {9, 16, 31}) {
        for (int orientation : {0, 900, 450}) {
            for (int align : {AlignGauche, AlignDroite, AlignCentre}) {
                for (TFontStyles style : {TFontStyles(0), TFontStyles(fsBold | fsItalic)}) {
                    police.Hauteur = hauteur;
                    police.Orientation = orientation;
                    police.Style = style;
                    // Both pictures start white, and the text is anchored at the centre, leaving
                    // 80 pixels on each side for every turn and alignment.
                    QImage a(160, 160, QImage::Format_RGB32), b(160, 160, QImage::Format_RGB32);
                    a.fill(Qt::white);
                    b.fill(Qt::white);
                    const QString texte = QStringLiteral("R12 ÉÀ <b>x</b>");
                    {
                        // Without blended text edges, as on the screen.
                        QPainter p(&a);
                        p.setRenderHint(QPainter::TextAntialiasing, false);
                        TCanvasPainter c(p);
                        c.SetPolice(police);
                        // The expected text is written with a clear brush; the screen path sets no
                        // brush.
                        c.SetStylePinceau(bsClear);
                        c.SetAlignementTexte(align);
                        c.Texte(TPoint(80, 80), texte);
                    }
                    {
                        QPainter p(&b);
                        TCanvasEcran E(p);
                        E->SetPolice(police);
                        EcrireTexte(E, TPoint(80, 80), align, texte);
                    }
                    EXPECT_EQ(a, b) << hauteur << " " << orientation << " " << align << " " << int(style);
                    // The screen metrics must give the same advance as Qt's metrics for the canvas
                    // font on the expected picture.
                    EXPECT_EQ(MetriquesEcran(police).horizontalAdvance(texte),
                              QFontMetrics(PoliceQtCanvas(police), &a).horizontalAdvance(texte));
                }
            }
        }
    }
}

}  // namespace
