/*
 * Builds in memory one schema holding at least one object of each kind the screen drawers handle,
 * and returns it to the caller as a unique_ptr. FeuilleEcranEssai adds a folio first, then fills
 * each of the schema's lists in turn; BrocheEssai places the pins of the first symbol, and
 * LignesSvgEssai supplies the SVG text both for the second symbol's picture and for tests that
 * render the SVG directly. Only one picture file is written into ADossier, a small PNG. The second
 * image object names a file that is never written, so the sheet always holds one image whose file
 * is missing.
 */
#pragma once

// A sheet holding every kind of object the editor window draws, for the
// screen drawer tests and the pictures of the screen beside print: pins of
// every kind, a gated symbol, an SVG picture, the nine labels, a bus with
// entries, wires and junctions, drawings with and without text, curves
// with arrows, texts, a text zone, a note and an image.

#include "model/arc.h"
#include "model/contour.h"
#include "model/courbe.h"
#include "model/dessin.h"
#include "model/folio.h"
#include "model/logodv.h"
#include "model/texte.h"
#include "model/zonedessin.h"
#include "model/zonetexte.h"
#include "schematic/broche.h"
#include "schematic/entrebus.h"
#include "schematic/filbus.h"
#include "schematic/jonction.h"
#include "schematic/labele.h"
#include "schematic/minidessin.h"
#include "schematic/porte.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"
#include "schematic/zonenote.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <memory>

/// A small SVG drawing: a blue disc in a red square.
inline QStringList LignesSvgEssai()
{
    // The viewBox is 40 by 20, a 2:1 shape, and the disc's centre (20, 10) is its exact middle, so
    // a test can probe the centre pixel of any box the picture fills.
    return {QStringLiteral(
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\" viewBox=\"0 0 40 20\">"),
            QStringLiteral("<rect x=\"1\" y=\"1\" width=\"38\" height=\"18\" fill=\"#ffd0d0\" stroke=\"red\"/>"),
            QStringLiteral("<circle cx=\"20\" cy=\"10\" r=\"8\" fill=\"blue\"/>"), QStringLiteral("</svg>")};
}

/// A pin of a symbol body whose left side is at x0 and right side at x1.
inline TBroche* BrocheEssai(const QString& num, const QString& nom, TGenreBroche genre, TSens sens, int x0, int x1,
                            int y, TTypeBrocheF typeF = entree)
{
    // pos is the pin's outer end, 600 beyond the body side it leaves; the name sits inside the
    // body and the number outside, raised above the pin.
    TPoint pos, posNom, posNum;
    switch (sens) {
    case gauche:
        pos = TPoint(x0 - 600, y);
        posNom = TPoint(x0 + 150, y - 150);
        posNum = TPoint(x0 - 450, y - 350);
        break;
    case droite:
        pos = TPoint(x1 + 600, y);
        posNom = TPoint(x1 - 150, y - 150);
        posNum = TPoint(x1 + 150, y - 350);
        break;
    // For vertical pins x0 and x1 are read as the body's top and bottom and y as the pin's x; for
    // example VCC, given x0 = 2400 and y = 4200, gets its end at (4200, 1800).
    case haut:
        pos = TPoint(y, x0 - 600);
        posNom = TPoint(y, x0 + 100);
        posNum = TPoint(y + 50, x0 - 500);
        break;
    // Any direction other than the three above is laid out as a pin leaving the bottom side.
    default:
        pos = TPoint(y, x1 + 600);
        posNom = TPoint(y, x1 - 400);
        posNum = TPoint(y + 50, x1 + 150);
        break;
    }
    // The length 600 passed here is the same distance the outer end was set from the body side.
    return new TBroche(num, pos, posNom, posNum, genre, sens, nom, 600, typeF, eNone, tNone, prNone);
}

/// The sheet, written with its picture files into ADossier.
inline std::unique_ptr<TSchema> FeuilleEcranEssai(const QString& ADossier)
{
    // Each object stays in a unique_ptr until it is released straight into its list, so it is
    // never left without a holder.
    auto s = std::make_unique<TSchema>();
    auto f = std::make_unique<TFolio>(QStringLiteral("Feuille 1"), QStringLiteral("01"), 0, 2);
    f->CalculerCadreRepere();
    s->ListFo.Add(f.release());
    s->Dive.Origine = TPoint(1000, 1000);

    // A gated symbol with every pin kind; the supply pin is shown.
    {
        auto y = std::make_unique<TSymbole>();
        // The body is 2400 wide and 3200 tall, with its top-left corner at the symbol's origin.
        const int x0 = 3000, x1 = 5400, y0 = 2400, y1 = 5600;
        y->Origine = TPoint(x0, y0);
        // The four segments join end to end, closing the outline at (x0, y0).
        for (auto [a, b] : {std::pair{TPoint(x0, y0), TPoint(x1, y0)},
                            {TPoint(x1, y0), TPoint(x1, y1)},
                            {TPoint(x1, y1), TPoint(x0, y1)},
                            {TPoint(x0, y1), TPoint(x0, y0)}})
            y->LCo.Add(new TContour(a, b, clBlue));
        y->LBr.Add(BrocheEssai("1", "IN", TGenreBroche::simpl, gauche, x0, x1, 2800));
        y->LBr.Add(BrocheEssai("2", "RST", TGenreBroche::negat, gauche, x0, x1, 3400));
        y->LBr.Add(BrocheEssai("3", "CLK", TGenreBroche::clock, gauche, x0, x1, 4000));
        y->LBr.Add(BrocheEssai("4", "CK", TGenreBroche::neglc, gauche, x0, x1, 4600));
        y->LBr.Add(BrocheEssai("5", "Q", TGenreBroche::simpl, droite, x0, x1, 2800, sortie));
        y->LBr.Add(BrocheEssai("6", "Q", TGenreBroche::negat, droite, x0, x1, 3400, sortie));
        // The supply pins pass the body's top and bottom (y0, y1) as x0 and x1, as the vertical
        // cases of BrocheEssai expect.
        y->LBr.Add(BrocheEssai("7", "VCC", TGenreBroche::alim, haut, y0, y1, 4200));
        y->LBr.Add(BrocheEssai("8", "GND", TGenreBroche::alim, bas, y0, y1, 4200));
        y->LMd.Add(new TMiniDessin(mdTriangle1, TPoint(4000, 4800), TPoint(500, 500), QString()));
        y->LMd.Add(new TMiniDessin(mdTexte, TPoint(4600, 4800), TPoint(300, 300), QStringLiteral("&")));
        y->LPo.Add(new TPorte());
        y->LPo.Add(new TPorte());
        y->Champ[1].Text = QStringLiteral("U1");
        y->Champ[1].Pos = TPoint(x0, y0 - 500);
        y->Champ[1].Visible = true;
        y->Champ[2].Text = QStringLiteral("74HC74");
        y->Champ[2].Pos = TPoint(x0, y1 + 700);
        y->Champ[2].Visible = true;
        y->Champ[3].Text = QStringLiteral("turned");
        y->Champ[3].Pos = TPoint(x1 + 1200, y1);
        // Only this third field is turned, so fields at angle 0 and at 90 are both drawn.
        y->Champ[3].Police.Angle = 90;
        y->Champ[3].Visible = true;
        s->ListS.Add(y.release());
    }
    // A symbol with a picture, a filled zone, a hatched circle and a pie.
    {
        auto y = std::make_unique<TSymbole>();
        y->Origine = TPoint(8000, 2400);
        auto z = std::make_unique<TZoneDessin>();
        z->Color = 0x00A000;
        z->Style = bsSolid;
        for (TPoint p : {TPoint(8000, 2400), TPoint(9600, 2400), TPoint(10000, 3000), TPoint(8800, 3600)})
            z->LPt.AddPoint(p);
        y->LZo.Add(z.release());
        auto a = new TArc(TPoint(8800, 4600), 700, 0, 360, 20, asDiagCross);
        a->Color = clRed;
        y->LAr.Add(a);
        auto b = new TArc(TPoint(10400, 4600), 600, 30, 300, 20, asPle);
        b->Color = 0x808000;
        y->LAr.Add(b);
        // The picture box is 2000 by 1000, the same 2:1 shape as the SVG, so its middle (11400,
        // 2700) is where the disc's centre lands.
        y->ImageSVG.Present = true;
        y->ImageSVG.Pos = TPoint(10400, 2200);
        y->ImageSVG.L = 2000;
        y->ImageSVG.H = 1000;
        y->ImageSVG.Prop_Garder = false;
        y->ImageSVG.SVG = std::make_unique<TGraphiqueSVG>(LignesSvgEssai());
        y->Champ[1].Text = QStringLiteral("PIC1");
        y->Champ[1].Pos = TPoint(8000, 1800);
        y->Champ[1].Visible = true;
        s->ListS.Add(y.release());
    }
    // The nine labels.
    const TTypeLabel genres[] = {la_sim, la_siD, la_siG, la_E_D, la_S_G, la_ESG, la_E_G, la_S_D, la_ESD};
    // The four types named in gauche go at x = 19000 and the other five at x = 15000; each label
    // is 900 below the one before, so the ninth sits at y = 9200.
    for (int i = 0; i < 9; ++i) {
        const bool gauche = genres[i] == la_siG || genres[i] == la_S_G || genres[i] == la_S_D || genres[i] == la_ESD;
        s->ListLa.Add(new TLabele(TPoint(gauche ? 19000 : 15000, 2000 + i * 900), QStringLiteral("NET%1").arg(i),
                                  genres[i], 300));
    }
    // A bus with three entries, wires and junctions.
    s->ListF.Add(new TFilBus(TPoint(2000, 9000), TPoint(12000, 9000), bus, 0));
    // Each entry runs from y = 8000 down to the bus at y = 9000, and a wire climbs from its top to
    // y = 6800; i = 0..2 gives x = 3000, 4000 and 5000.
    for (int i = 0; i < 3; ++i) {
        auto e = std::make_unique<TEntreBus>(TPoint(3000 + i * 1000, 8000), TPoint(3200 + i * 1000, 9000),
                                             QStringLiteral("D%1").arg(i), 4);
        s->ListE.Add(e.release());
        s->ListF.Add(new TFilBus(TPoint(3000 + i * 1000, 6800), TPoint(3000 + i * 1000, 8000), fil, 0));
    }
    // These three wires make one path: along y = 6800 to x = 6000, up to y = 4000, then right to x
    // = 12000. With the bus and the three entry wires that makes seven objects in ListF.
    s->ListF.Add(new TFilBus(TPoint(2400, 6800), TPoint(6000, 6800), fil, 0));
    s->ListF.Add(new TFilBus(TPoint(6000, 6800), TPoint(6000, 4000), fil, 0));
    s->ListF.Add(new TFilBus(TPoint(6000, 4000), TPoint(12000, 4000), fil, 0));
    // Junctions are put where the wires at x = 3000 and x = 4000 meet the y = 6800 wire, and at
    // the corner (6000, 4000).
    for (TPoint p : {TPoint(3000, 6800), TPoint(4000, 6800), TPoint(6000, 4000)})
        s->ListJ.Add(new TJonction(p));
    // Drawings without text.
    auto trait = [](TColor c, TStyloStyle l, TPenStyle r, TBrushStyle b, TColor ci) {
        // Every style gets the same width 30; only colours, line, pen and fill styles vary between
        // drawings.
        TTraitStyle t;
        t.ColorT = c;
        t.Width = 30;
        t.StyleL = l;
        t.StyleR = r;
        t.BrushInt = b;
        t.ColorInt = ci;
        return t;
    };
    s->ListDst.Add(new TDessinDsT(0, dst_rect, TPoint(2000, 10200), TPoint(4400, 11800),
                                  trait(clBlack, pSolid, psSolid, bsSolid, 0xC0FFC0)));
    s->ListDst.Add(new TDessinDsT(0, dst_recA, TPoint(5000, 10200), TPoint(7400, 11800),
                                  trait(clBlue, pSolid, psSolid, bsClear, 0)));
    // This rectangle is only 300 tall, a flat shape of the same type as the one before it.
    s->ListDst.Add(new TDessinDsT(0, dst_recA, TPoint(8000, 10200), TPoint(9800, 10500),
                                  trait(clBlue, pSolid, psSolid, bsClear, 0)));
    s->ListDst.Add(new TDessinDsT(0, dst_cerc, TPoint(8000, 10800), TPoint(10000, 12200),
                                  trait(0x800080, pSolid, psDot, bsFDiagonal, 0x800080)));
    s->ListDst.Add(new TDessinDsT(0, dst_lign, TPoint(2000, 12600), TPoint(9000, 12600),
                                  trait(clRed, pPoint2, psSolid, bsClear, 0)));
    s->ListDst.Add(new TDessinDsT(0, dst_lign, TPoint(2000, 13200), TPoint(9000, 13200),
                                  trait(clBlack, pPointBiColor, psSolid, bsClear, 0)));
    // Drawings with text.
    auto dat = [&](TDessinAvecTexte genre, TPoint a, TPoint b, TPoint t, const QString& texte) {
        // Every drawing with text shares the default font and one blue style; only its type, end
        // points, text position and text differ.
        auto d = std::make_unique<TDessinDaT>(0);
        d->Tipe = genre;
        d->A1 = a;
        d->A2 = b;
        d->PosT = t;
        d->Text = texte;
        d->Police = PoliceDefaut;
        d->Style = trait(0x004080, pSolid, psSolid, bsSolid, 0xE0F0FF);
        s->ListDat.Add(d.release());
    };
    dat(dat_fct, TPoint(11000, 10200), TPoint(13400, 11600), TPoint(11300, 10500), QStringLiteral("F(x)"));
    dat(dat_flV, TPoint(14400, 12000), TPoint(14400, 10200), TPoint(14700, 11000), QStringLiteral("U1"));
    dat(dat_flI, TPoint(15400, 11000), TPoint(16600, 10200), TPoint(15600, 11200), QStringLiteral("I1"));
    dat(dat_flD, TPoint(11000, 12400), TPoint(14000, 12400), TPoint(12000, 12500), QStringLiteral("30 mm"));
    dat(dat_flCs, TPoint(11000, 13200), TPoint(14000, 13200), TPoint(12000, 13300), QStringLiteral("cote"));
    // Curves with arrows.
    {
        // Both control points lie outside the box of the two end points, so the curve bulges
        // beyond its ends; each end gets a different arrow kind, both of size 300.
        auto c = std::make_unique<TDessinCourbe>(0, TPoint(17000, 10400), TPoint(21000, 12400));
        c->Pc1 = TPoint(18000, 9000);
        c->Pc2 = TPoint(20000, 13800);
        c->Color = 0x008000;
        c->Width = 30;
        c->Extrem1 = TCourbeExtremite{beFleche01, 300};
        c->Extrem2 = TCourbeExtremite{beFleche02, 300};
        s->ListDcb.Add(c.release());
    }
    // Texts, a text zone, a note and an image.
    {
        TPolice p = PoliceDefaut;
        p.Haut = 400;
        p.Color = 0x800000;
        s->ListT.Add(new TTexte(0, TPoint(17000, 6800), QStringLiteral("Texte droit"), QString(), 0, p));
        // The angle is changed only after the first text is made, so the first text keeps the
        // default angle while both get height 400 and the dark red colour.
        p.Angle = 45;
        s->ListT.Add(new TTexte(0, TPoint(17000, 9400), QStringLiteral("Texte à 45°"), QString(), 0, p));
        auto z = std::make_unique<TZoneTexte>(0);
        z->Pos = TPoint(15000, 14500);
        z->Line = {QStringLiteral("Zone de texte"), QStringLiteral("deuxième ligne"), QStringLiteral("fin")};
        s->ListZt.Add(z.release());
        // The note sets only a status and a title, each paired with true.
        auto n = std::make_unique<TZoneNote>(0);
        n->Pos = TPoint(19000, 14500);
        n->Note.Statut = {1, true};
        n->Note.Titre = {QStringLiteral("Titre"), true};
        s->ListZn.Add(n.release());
    }
    {
        // Two diagonals in dark green across a pale yellow fill make the image easy to tell apart
        // from the page.
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(QColor(0xFF, 0xE0, 0x80));
        QPainter p(&image);
        p.setPen(QPen(Qt::darkGreen, 3));
        p.drawLine(0, 0, 59, 39);
        p.drawLine(0, 39, 59, 0);
        p.end();
        const QString fichier = ADossier + QStringLiteral("/image.png");
        // The save result is not checked here.
        image.save(fichier);
        s->ListLo.Add(new TLogoDV(1800, 1200, fichier, 0));
        // Positions are set after adding, through the index of each logo in ListLo, which follows
        // the order of the Add calls.
        s->ListLo.LogoDV(0)->Pos = TPoint(2000, 14500);
        // This file name is never written into ADossier, so this image is drawn with no picture
        // loaded.
        s->ListLo.Add(new TLogoDV(1800, 1200, ADossier + QStringLiteral("/absente.png"), 0));
        s->ListLo.LogoDV(1)->Pos = TPoint(6000, 14500);
    }
    // The caller now holds the schema; no file for the schema itself is written here.
    return s;
}
