// A test page holding every drawing primitive in every line pattern, drawn in
// the three colour policies side by side on a picture. The test checks that
// the grey and black-and-white columns hold no colour at all and that the
// colour column does; with DRAVOLIN_PAGE_RENDU naming a PNG file the page is
// also saved there, to be looked at.

#include "foundation/arith.h"
#include "model/arc.h"
#include "model/canvaspainter.h"
#include "model/contour.h"
#include "model/corners.h"
#include "model/courbe.h"
#include "model/customlogo.h"
#include "model/rendu.h"
#include "model/zonedessin.h"
#include "support/etatprogramme.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Model lengths are hundredths of a millimetre, so a column of 10000 units is 500 pixels at this
// zoom.
constexpr double ZoomPage = 5;         // pixels per mm
constexpr int LargeurColonne = 10000;  // 100 mm of the model per policy

// Indexed by the loop counters below: arcs use all nine entries, curves 1 to 4 and hatchings 4 to
// 6.
const TColor Palette[] = {clBlue, clRed, clGreen, clFuchsia, clNavy, clMaroon, clTeal, clPurple, clOlive};

/// The pictures of the page, written as files the image objects load.
struct TImagesPage
{
    // Declared first so it is destroyed last; the logos hold paths into it, and its files go when
    // it does.
    QTemporaryDir Dossier;
    std::vector<std::unique_ptr<TCustomLogo>> Logos;

    TImagesPage()
    {
        // Hue runs across the width and brightness falls down the height, to 255 − 47 × 3 = 114 on
        // the last row.
        QImage arcEnCiel(64, 48, QImage::Format_RGB32);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                arcEnCiel.setPixelColor(x, y, QColor::fromHsv((x * 360 / 64) % 360, 255, 255 - y * 3));
        // A disc on a transparent ground, so the hatched band behind it must show through in the
        // PNG.
        QImage transparente(64, 48, QImage::Format_ARGB32);
        transparente.fill(Qt::transparent);
        {
            QPainter p(&transparente);
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(QColor(255, 140, 0));
            p.setPen(QPen(Qt::darkGreen, 4));
            p.drawEllipse(QRect(8, 4, 48, 40));
        }
        const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="60" viewBox="0 0 120 60">
<rect x="4" y="4" width="50" height="52" fill="#2060ff" stroke="#000" stroke-width="3"/>
<circle cx="90" cy="30" r="24" fill="#ff2020"/><path d="M60 55 L90 5 L118 55 Z" fill="none" stroke="#00a000" stroke-width="4"/>
</svg>)";
        const QString bmp = Dossier.filePath(QStringLiteral("arc.bmp"));
        const QString jpg = Dossier.filePath(QStringLiteral("photo.jpg"));
        const QString png = Dossier.filePath(QStringLiteral("disque.png"));
        const QString fsvg = Dossier.filePath(QStringLiteral("dessin.svg"));
        arcEnCiel.save(bmp);
        arcEnCiel.save(jpg, "JPG", 90);
        transparente.save(png);
        // If the SVG cannot be written, its logo has no valid file and the test's FichierValide
        // assertion fails.
        QFile f(fsvg);
        if (f.open(QIODevice::WriteOnly))
            f.write(svg);
        f.close();
        int k = 0;
        for (const QString& chemin : {bmp, jpg, png, fsvg}) {
            // Logos of 2100 × 1500 units sit 2400 apart at X 200, 2600, 5000 and 7400; only the
            // SVG, k = 3, keeps its proportions.
            auto logo = std::make_unique<TCustomLogo>(2100, 1500, chemin);
            logo->Pos = TPoint(200 + k * 2400, 12300);
            logo->Prop_Garder = k == 3;
            Logos.push_back(std::move(logo));
            ++k;
        }
    }
};

// Bold Arial of the given height with a clear brush, so no box is filled behind the text, its
// top-left corner at the model point turned into pixels.
void Titre(TCanvas& c, TPoint p, const QString& texte, int haut)
{
    AffecterPoliceCanvas(c, TPolice{QStringLiteral("Arial"), haut, 0, clBlack, fsBold});
    c.SetStylePinceau(bsClear);
    c.SetAlignementTexte(AlignGauche | AlignHaut);
    c.Texte(PointEcran(p), texte);
}

/// One column of the page: every primitive, in the current rendering state.
void DessinerColonne(TCanvas& c, const QString& titre, const TImagesPage& images)
{
    Titre(c, TPoint(200, 100), titre, 450);

    // Contours in every line pattern.
    Titre(c, TPoint(200, 650), QStringLiteral("Contours"), 250);
    for (int i = 0; i < 8; ++i) {
        // Eight pattern rows from Y 1150 to 2830, each named by NomStyleTrait just above its line.
        const int y = 1150 + i * 240;
        TContour ct(TPoint(3200, y), TPoint(9600, y));
        ct.Style = TStyloStyle(i);
        ct.Width = 60;
        ct.Color = Palette[i];
        Titre(c, TPoint(200, y - 110), NomStyleTrait(ct.Style, false), 170);
        DessinerContour(c, ct);
    }

    // Arcs and circles in the nine arc styles.
    Titre(c, TPoint(200, 3100), QStringLiteral("Arcs"), 250);
    for (int i = 0; i < 9; ++i) {
        // A 3 × 3 grid with cells 3300 wide and 1500 high; the first six arcs are given 30 and
        // 300, the last three 0 and 360.
        TArc a(TPoint(1300 + (i % 3) * 3300, 4400 + (i / 3) * 1500), 600, i < 6 ? 30 : 0, i < 6 ? 300 : 360, 40,
               TArcStyle(i));
        a.Color = Palette[i];
        DessinerArc(c, a);
    }

    // Zones in the eight fills.
    Titre(c, TPoint(200, 8300), QStringLiteral("Zones"), 250);
    for (int i = 0; i < 8; ++i) {
        TZoneDessin z;
        // Two rows of four zones, each the same five-point outline moved by (x, y).
        const int x = 200 + (i % 4) * 2400, y = 8800 + (i / 4) * 1200;
        for (TPoint p : {TPoint(0, 900), TPoint(600, 0), TPoint(2000, 150), TPoint(1700, 950), TPoint(900, 600)})
            z.LPt.AddPoint(x + p.X, y + p.Y);
        z.Style = TBrushStyle(i);
        z.ColorDef = false;
        z.Color = Palette[i];
        z.Width = 30;
        DessinerZoneDessin(c, z);
    }

    // Images over a hatched band, so that transparency shows.
    Titre(c, TPoint(200, 11500), QStringLiteral("Images: BMP, JPEG, PNG transparent, SVG"), 250);
    // The silver cross-hatched band spans Y 12200 to 13900, under all four images, which start at
    // Y 12300.
    c.SetCouleurStylo(CouleurSelonMode(clSilver));
    c.SetLargeurStylo(1);
    c.SetStyleStylo(psSolid);
    HachurerForme(c, 1, TRectPixel(PointEcran(TPoint(100, 12200)), PointEcran(TPoint(9900, 13900))), 0, {}, 0,
                  LongueurEcran(150), bsDiagCross);
    for (const auto& l : images.Logos)
        DessinerLogo(c, *l);

    // Arrows, hatched shapes and a rounded outline.
    Titre(c, TPoint(200, 14200), QStringLiteral("Flèches, hachures"), 250);
    const TPoint centre(1300, 15800);
    for (int i = 0; i < 8; ++i) {
        // Ends lie 1000 units away at each multiple of 45 degrees; the sine is subtracted, so Y
        // falls as the angle goes from 0 to 90.
        const TPoint bout(centre.X + Round(CosDegres(i * 45) * 1000), centre.Y - Round(SinDegres(i * 45) * 1000));
        const TPoint a = PointEcran(centre), b = PointEcran(bout);
        c.SetCouleurStylo(CouleurSelonMode(Palette[i]));
        c.SetLargeurStylo(LongueurEcran(30));
        c.SetStyleStylo(psSolid);
        c.Ligne(a, b);
        DessinerFleche(c, a, b, Palette[i]);
    }
    const TBrushStyle hachures[] = {bsFDiagonal, bsCross, bsVertical};
    for (int k = 0; k < 3; ++k) {
        // Three squares of 1600 units, 1900 apart, each with its own pattern and a pen colour from
        // Palette[4] to Palette[6].
        const TRectPixel r(PointEcran(TPoint(3000 + k * 1900, 15000)), PointEcran(TPoint(4600 + k * 1900, 16600)));
        c.SetCouleurStylo(CouleurSelonMode(Palette[k + 4]));
        c.SetLargeurStylo(1);
        HachurerForme(c, k + 1, r, 0, {}, LongueurEcran(500), LongueurEcran(120), hachures[k]);
    }
    const TPoint coin = PointEcran(TPoint(8700, 14900));
    c.SetCouleurStylo(CouleurSelonMode(clRed));
    c.SetLargeurStylo(2);
    // The rounded outline is dashed, and the pen is set back to solid afterwards so the curves
    // below are not.
    c.SetMotifStylo({3, 3});
    c.Chemin(CheminRectangleArrondi(coin.X, coin.Y, LongueurEcran(1000), LongueurEcran(1800), LongueurEcran(400)));
    c.SetStyleStylo(psSolid);

    // Bezier curves with their arrow heads.
    Titre(c, TPoint(200, 17000), QStringLiteral("Courbes de Bézier"), 250);
    const TCourbeExtremite sans{beNone, 200}, vide{beFleche01, 200}, pleine{beFleche02, 250};
    const struct
    {
        TPoint a1, a2;
        TCourbeExtremite e1, e2;
    } courbes[] = {
        {{400, 18000}, {4400, 18200}, sans, pleine},
        {{5200, 18600}, {9600, 17800}, vide, pleine},
        {{400, 19900}, {4600, 19300}, pleine, vide},
        {{5400, 19400}, {9400, 19600}, vide, sans},
    };
    int k = 0;
    for (const auto& d : courbes) {
        TDessinCourbe cb(0, d.a1, d.a2);
        cb.PlacerPointControle();
        cb.Extrem1 = d.e1;
        cb.Extrem2 = d.e2;
        cb.Width = 40 + k * 20;
        cb.Color = Palette[k + 1];
        DessinerCourbe(c, cb);
        ++k;
    }

    // A turned text.
    DessinerTexteOriente(c, PointEcran(TPoint(9800, 21000)), QStringLiteral("Texte vertical"), QStringLiteral("Arial"),
                         0, 300, CouleurSelonMode(clNavy), 0);
}

// A pixel holds no colour when its three channels are equal, which covers white, black and every
// grey.
bool Incolore(QRgb p)
{
    return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p);
}

}  // namespace

TEST(PageDeRendu, ChaquePrimitiveDansChaquePolitique)
{
    const TEtatProgramme etat;  // the drawing passes set the rendering state
    const TImagesPage images;
    // Each picture file must have loaded; the failure message names the file.
    for (const auto& l : images.Logos)
        ASSERT_TRUE(l->FichierValide) << l->Fichier.toStdString();

    // At 5 pixels per mm a column is 10000 × 5 / 100 = 500 pixels plus a 10 pixel gap, giving a
    // page of 3 × 510 + 10 = 1540 by 1060 + 20 = 1080 pixels.
    const int largeurColonne = Round(LargeurColonne * ZoomPage / 100) + 10;
    QImage page(3 * largeurColonne + 10, Round(21200 * ZoomPage / 100) + 20, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        TCanvasPainter c(&page);
        const struct
        {
            TNiveauGris mode;
            const char* titre;
        } colonnes[] = {{ngColor, "Couleur"}, {ngNG, "Niveaux de gris"}, {ngNB, "Noir et blanc"}};
        int i = 0;
        for (const auto& col : colonnes) {
            // Each column is a pass of its own: the whole state is set.
            TParamCanvas etat = ParamCanvasPasse(scImpression, ZoomPage, 10 + i * largeurColonne, 10);
            etat.Mode = col.mode;
            etat.MethodePNGTransparent = 1;
            // The pass shifts column i by 10 + i × 510 pixels, so the columns start at X 10, 520
            // and 1030.
            DebuterPasseDessin(etat);
            DessinerColonne(c, QString::fromUtf8(col.titre), images);
            ++i;
        }
    }

    int colores = 0;
    for (int y = 0; y < page.height(); ++y) {
        const auto* ligne = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            // Integer division truncates toward zero, so the left margin, X 0 to 9, counts with
            // the colour column; X 520 gives 510 / 510 = 1, the grey column.
            const int colonne = (x - 10) / largeurColonne;
            if (colonne >= 1)
                ASSERT_TRUE(Incolore(ligne[x])) << "colour at (" << x << ", " << y << ")";
            else
                colores += !Incolore(ligne[x]);
        }
    }
    // The colour column must really hold colour, not only the other two be free of it.
    EXPECT_GT(colores, 10000);

    const QByteArray chemin = qgetenv("DRAVOLIN_PAGE_RENDU");
    // The picture is saved only when the variable is set.
    if (!chemin.isEmpty()) {
        EXPECT_TRUE(page.save(QString::fromLocal8Bit(chemin), "PNG"));
    }
}
