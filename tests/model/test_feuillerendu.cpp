#include "foundation/arith.h"
#include "model/canvaspainter.h"
#include "model/dessin.h"
#include "model/dessintexte.h"
#include "model/folio.h"
#include "model/paramcanvas.h"
#include "model/rendu.h"
#include "support/etatprogramme.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <memory>

// An A4 sheet drawn whole on a picture: its reference frames, its title block
// (drawings, texts and an image) and drawings and texts of the document, in
// the order a sheet is printed. Set DRAVOLIN_FEUILLE_A4 to a file name to keep
// the picture.

namespace {

constexpr double ZoomFeuille = 4;  // pixels per mm: 840 x 1188 pixels

TTraitStyle Trait(TColor couleur, int largeur, TBrushStyle fond = bsClear, TColor couleurFond = clWhite)
{
    TTraitStyle s;
    s.ColorT = couleur;
    s.Width = largeur;
    s.BrushInt = fond;
    s.ColorInt = couleurFond;
    return s;
}

TPolice Police(int haut, TColor couleur = clBlack, int angle = 0, TFontStyles style = 0)
{
    TPolice p = PoliceDefaut;
    p.Haut = haut;
    p.Color = couleur;
    p.Angle = angle;
    p.Style = style;
    return p;
}

/// The objects of the document on the sheet, owned here.
struct ObjetsDocument
{
    TListDst Dessins;
    TListObjetAF DessinsTexte;
    TListTexte Textes;
    ~ObjetsDocument()
    {
        Dessins.FreeObjetPointe();
        DessinsTexte.FreeObjetPointe();
        Textes.FreeObjetPointe();
    }
};

/// The title block in the bottom right corner of the drawing area.
void RemplirCartouche(TFolio& f, const QString& logo)
{
    const TTraitStyle cadre = Trait(clBlack, 30);
    const TTraitStyle fin = Trait(clBlack, 10);
    f.LCartoucheDst.Add(new TDessinDsT(0, dst_rect, {10400, 25100}, {20400, 29100}, cadre));
    f.LCartoucheDst.Add(new TDessinDsT(0, dst_lign, {10400, 26600}, {20400, 26600}, fin));
    f.LCartoucheDst.Add(new TDessinDsT(0, dst_lign, {10400, 27900}, {20400, 27900}, fin));
    f.LCartoucheDst.Add(new TDessinDsT(0, dst_lign, {14400, 26600}, {14400, 29100}, fin));
    f.LCartoucheDst.Add(new TDessinDsT(0, dst_lign, {17400, 27900}, {17400, 29100}, fin));
    auto texte = [&f](TPoint p, const char* t, const char* libelle, int haut, TFontStyles style = 0) {
        f.LCartoucheTex.Add(
            new TTexte(0, p, QString::fromUtf8(t), QString::fromUtf8(libelle), 0, Police(haut, clBlack, 0, style)));
    };
    texte({13400, 25400}, "DRAVOLIN", "Société", 450, fsBold);
    texte({13400, 26000}, "Éditeur de schémas", "Activité", 250);
    texte({14700, 26800}, "Alimentation 5 V régulée", "Titre", 400, fsBold);
    texte({10600, 28100}, f.TexteDimension(38).toUtf8().constData(), "Format", 300);
    texte({10600, 28600}, f.TexteDimension(39).toUtf8().constData(), "Dimensions", 250);
    texte({14700, 28100}, "12/03/2026", "Date", 300);
    texte({17600, 28100}, f.TextePublic_DV().toUtf8().constData(), "Folio", 220);
    f.LCartoucheLog.Add(new TLogoDV(2800, 1300, logo, 0));
    f.LCartoucheLog.LogoDV(0)->Pos = TPoint(10600, 25250);
}

void RemplirDocument(ObjetsDocument& d)
{
    // A function box, its input arrow and its output voltage.
    auto* fct = new TDessinDaT(0);
    fct->Tipe = dat_fct;
    fct->A1 = TPoint(4000, 5000);
    fct->A2 = TPoint(10000, 9000);
    fct->Style = Trait(clNavy, 30, bsSolid, RGBCouleur(255, 255, 200));
    fct->Text = QStringLiteral("Régulateur");
    fct->Police = Police(500, clNavy, 0, fsBold);
    fct->PositionnerTexteInitial(false);
    d.DessinsTexte.Add(fct);

    auto* tension = new TDessinDaT(0);
    tension->Tipe = dat_flV;
    tension->A1 = TPoint(12000, 9000);
    tension->A2 = TPoint(12000, 5000);
    tension->Style = Trait(clRed, 20);
    tension->Text = QStringLiteral("U = 5 V");
    tension->Police = Police(350, clRed);
    tension->PositionnerTexteInitial(true);
    d.DessinsTexte.Add(tension);

    auto* courant = new TDessinDaT(0);
    courant->Tipe = dat_flI;
    courant->A1 = TPoint(1600, 7000);
    courant->A2 = TPoint(4000, 7000);
    courant->Style = Trait(clGreen, 20);
    courant->Text = QStringLiteral("I");
    courant->Police = Police(350, clGreen);
    courant->PositionnerTexteInitial(false);
    courant->PosT = TPoint(2500, 6400);
    d.DessinsTexte.Add(courant);

    auto* cote = new TDessinDaT(0);
    cote->Tipe = dat_flCs;
    cote->A1 = TPoint(4000, 10500);
    cote->A2 = TPoint(10000, 10500);
    cote->Style = Trait(clBlack, 10);
    cote->Police = Police(300);
    cote->SynchroniserCotation(1);
    cote->PositionnerTexteInitial(true);
    d.DessinsTexte.Add(cote);

    // Plain drawings: a hatched rounded rectangle, a circle, a dotted and a
    // dash-dot line, an arc with its radii.
    TTraitStyle hachure = Trait(clTeal, 20, bsDiagCross, clTeal);
    d.Dessins.Add(new TDessinDsT(0, dst_recA, {3000, 13000}, {9000, 17000}, hachure));
    d.Dessins.Add(new TDessinDsT(0, dst_cerc, {11000, 13000}, {15000, 17000}, Trait(clPurple, 30, bsSolid, clSilver)));
    TTraitStyle pointille = Trait(clBlue, 20);
    pointille.StyleL = pPoint2;
    d.Dessins.Add(new TDessinDsT(0, dst_lign, {3000, 19000}, {18000, 19000}, pointille));
    TTraitStyle axe = Trait(clMaroon, 30);
    axe.StyleL = pDashDot;
    d.Dessins.Add(new TDessinDsT(0, dst_lign, {3000, 20000}, {18000, 20000}, axe));
    d.Dessins.Add(new TDessinDsT(0, dst_arcCam, {16500, 7000}, {30, 150}, Trait(clOlive, 20, bsClear, 2500)));
    TTraitStyle pointilleRect = Trait(clBlack, 10);
    pointilleRect.StyleR = psDot;
    d.Dessins.Add(new TDessinDsT(0, dst_rect, {2500, 12500}, {16000, 21000}, pointilleRect));

    d.Textes.Add(new TTexte(0, {3000, 22500}, QStringLiteral("Feuille d'essai du rendu"), QString(), 0,
                            Police(600, clBlack, 0, fsBold | fsUnderline)));
    d.Textes.Add(
        new TTexte(0, {18800, 17000}, QStringLiteral("Texte vertical"), QString(), 0, Police(350, clBlue, 90)));
}

/// Draws the sheet as printing does: frames, title block, then the document.
void DessinerFeuille(TCanvas& c, const TFolio& f, const ObjetsDocument& d)
{
    for (const TCadreRepere* cadre : {&f.CH, &f.CG})
        for (int i = 0; i < cadre->LTex.Count(); ++i)
            DessinerTexte(c, *cadre->LTex.Texte(i));
    for (const TCadreRepere* cadre : {&f.CH, &f.CG})
        for (int i = 0; i < cadre->LDst.Count(); ++i)
            DessinerDessinDsT(c, *cadre->LDst.Dessin(i));
    DessinerListeLogo(c, f.LCartoucheLog);
    for (int i = 0; i < f.LCartoucheTex.Count(); ++i)
        if (f.LCartoucheTex.Texte(i)->IsAttributVisible())
            DessinerTexte(c, *f.LCartoucheTex.Texte(i));
    for (int i = 0; i < f.LCartoucheDst.Count(); ++i)
        DessinerDessinDsT(c, *f.LCartoucheDst.Dessin(i));
    for (int i = 0; i < d.Dessins.Count(); ++i)
        DessinerDessinDsT(c, *d.Dessins.Dessin(i));
    for (int i = 0; i < d.DessinsTexte.Count(); ++i)
        DessinerDessinDaT(c, *d.DessinsTexte.Objet<TDessinDaT>(i), 0);
    for (int i = 0; i < d.Textes.Count(); ++i)
        DessinerTexte(c, *d.Textes.Texte(i));
}

/// The pixel of a model point on the picture.
QPoint Pixel(TPoint p)
{
    return QPoint(Round((p.X - 400) * ZoomFeuille / 100), Round((p.Y - 400) * ZoomFeuille / 100));
}

/// Some pixel of the box around a model point (half-size in pixels) is not white.
bool Encre(const QImage& image, TPoint p, int demi)
{
    const QPoint c = Pixel(p);
    for (int y = c.y() - demi; y <= c.y() + demi; ++y)
        for (int x = c.x() - demi; x <= c.x() + demi; ++x)
            if (image.rect().contains(x, y) && image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

/// Some pixel of the box is navy blue, the colour of the function box's text.
bool EncreMarine(const QImage& image, TPoint p, int demi)
{
    const QPoint c = Pixel(p);
    for (int y = c.y() - demi; y <= c.y() + demi; ++y)
        for (int x = c.x() - demi; x <= c.x() + demi; ++x) {
            const QRgb v = image.pixel(x, y);
            if (qBlue(v) > 90 && qRed(v) < 60 && qGreen(v) < 60)
                return true;
        }
    return false;
}

}  // namespace

TEST(FeuilleRendu, FeuilleA4AvecCadreCartoucheEtDessins)
{
    const TEtatProgramme etat;  // the drawing passes set the rendering state
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString logo = dossier.filePath(QStringLiteral("logo.png"));
    {
        QImage l(280, 130, QImage::Format_RGB32);
        l.fill(QColor(30, 90, 200));
        for (int y = 20; y < 110; ++y)
            for (int x = 20 + y / 2; x < 120 + y / 2; ++x)
                l.setPixel(x, y, qRgb(250, 200, 40));
        ASSERT_TRUE(l.save(logo));
    }

    TFolio f(QStringLiteral("Alimentation"), QStringLiteral("01"), 0, 2);
    f.CalculerCadreRepere();
    RemplirCartouche(f, logo);
    ObjetsDocument d;
    RemplirDocument(d);

    const int decalage = -Round(400 * ZoomFeuille / 100);
    DebuterPasseDessin(ParamCanvasPasse(scImpression, ZoomFeuille, decalage, decalage));
    const TPoint taille = PointEcran(TPoint(f.DimPage.X + 400, f.DimPage.Y + 400));
    QImage page(taille.X, taille.Y, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        TCanvasPainter c(&page);
        DessinerFeuille(c, f, d);
    }
    EXPECT_EQ(page.size(), QSize(840, 1188));

    // The frame: its outer edge, a tick, the labels "A" and "1" and the
    // last labels of each band.
    EXPECT_EQ(page.pixel(Pixel({10000, 900})), qRgb(0, 0, 0));
    EXPECT_EQ(page.pixel(Pixel({900, 15000})), qRgb(0, 0, 0));
    EXPECT_EQ(page.pixel(Pixel({2700, 1200})), qRgb(0, 0, 0));
    EXPECT_TRUE(Encre(page, {2050, 1150}, 4));    // "A" at the top
    EXPECT_TRUE(Encre(page, {18950, 29350}, 4));  // "N" at the bottom
    EXPECT_TRUE(Encre(page, {1150, 2050}, 4));    // "1" on the left
    EXPECT_TRUE(Encre(page, {20650, 28050}, 4));  // "21" on the right
    // The part of the bands beyond the last whole zone holds no label.
    EXPECT_FALSE(Encre(page, {20000, 1150}, 4));
    // The title block: its frame, a text and the image.
    EXPECT_EQ(page.pixel(Pixel({15000, 29100})), qRgb(0, 0, 0));
    EXPECT_TRUE(Encre(page, {15500, 27000}, 6));
    EXPECT_EQ(page.pixel(Pixel({10700, 25350})), qRgb(30, 90, 200));
    // The function box is filled under its text, the circle too, and the
    // hatch leaves gaps.
    EXPECT_EQ(page.pixel(Pixel({7000, 7500})), qRgb(255, 255, 200));
    EXPECT_TRUE(EncreMarine(page, {5000, 5250}, 5));
    EXPECT_EQ(page.pixel(Pixel({13000, 15000})), qRgb(192, 192, 192));
    int hachure = 0;
    for (int x = Pixel({4000, 0}).x(); x < Pixel({8000, 0}).x(); ++x)
        hachure += page.pixel(x, Pixel({0, 15000}).y()) == qRgb(0, 128, 128);
    EXPECT_GT(hachure, 4);
    EXPECT_LT(hachure, 100);
    // The dimension's text, 60 mm.
    EXPECT_EQ(static_cast<TDessinDaT*>(d.DessinsTexte[3])->Text, QStringLiteral("60 mm"));
    EXPECT_TRUE(Encre(page, {7000, 10300}, 6));

    const QByteArray chemin = qgetenv("DRAVOLIN_FEUILLE_A4");
    if (!chemin.isEmpty()) {
        EXPECT_TRUE(page.save(QString::fromLocal8Bit(chemin), "PNG"));
    }
}
