/*
 * Draws a document sheet and its wiring on a TCanvas. DessinerFolio refills the record with the
 * sheet's objects, then draws the frames, the title block and the sheet's own objects in a fixed
 * order through DessinerChacun or PourChaque. The wiring drawers read zoom, line factor, junction
 * settings and colour policy from the shared rendering state ParamCanvas, which a drawing pass
 * (DebuterPasseDessin) sets before they run. The preview path fits the page into the picture with
 * TailleApercuFolio, paints the background and page, starts a pass at the fitted zoom, resets
 * ParamSymbole and then draws the sheet.
 */
#include "schematic/dessinfolio.h"

#include "foundation/arith.h"
#include "foundation/option.h"
#include "model/canvas.h"
#include "model/canvaspainter.h"
#include "model/courbe.h"
#include "model/customlogo.h"
#include "model/dessin.h"
#include "model/dessintexte.h"
#include "model/folio.h"
#include "model/paramcanvas.h"
#include "model/rendu.h"
#include "model/texte.h"
#include "model/zonetexte.h"
#include "schematic/dessinsymbole.h"
#include "schematic/entrebus.h"
#include "schematic/filbus.h"
#include "schematic/jonction.h"
#include "schematic/labele.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <QImage>
#include <initializer_list>
#include <vector>

namespace {

// Narrows 64-bit pixel sums to the canvas's 32-bit point through VersInt, so offsets built from
// scaled sizes are checked before use.
TPoint Pt(int64_t x, int64_t y)
{
    return TPoint(VersInt(x), VersInt(y));
}

/// Fills the whole picture silver and the fitted page white with a black
/// outline; returns the fitted page size.
TPoint PeindrePage(TCanvas& ACanvas, const TPage& APage, TPoint ATaille)
{
    // The silver fill covers the whole picture first, so the margin left beside the fitted page
    // stays silver.
    StyloPlein(ACanvas, clSilver, 1);
    ACanvas.SetPinceau(TPinceauCanvas{clSilver, bsSolid});
    ACanvas.Rectangle(TRectPixel(0, 0, ATaille.X, ATaille.Y));
    // The page is anchored at (0, 0), so the white rectangle runs from the top-left corner to the
    // fitted size.
    const TPoint page = TailleApercuFolio(APage, ATaille);
    StyloPlein(ACanvas, clBlack, 1);
    ACanvas.SetPinceau(TPinceauCanvas{clWhite, bsSolid});
    ACanvas.Rectangle(TRectPixel(0, 0, page.X, page.Y));
    return page;
}

void DessinerApercu(const TSchema& ASchema, TRecordListSch& ARecord, const TOptionApercuFolio& AOption, int AFolio,
                    TPoint ATaille, TCanvas& ACanvas, TColor AFond)
{
    const TFolio* folio = ASchema.ListFo.Folio(AFolio);
    const TPage page = folio->Page();
    TPoint taille;
    // A page too odd to fit the picture (a size read from a file) leaves the
    // picture silver, as does a page without area (no scale).
    DessinerPartie([&] { taille = PeindrePage(ACanvas, page, ATaille); });
    // taille stays (0, 0) when the painting failed or the page has no area, and page.X is the
    // divisor of the zoom below.
    if (taille.X <= 0 || page.X <= 0)
        return;
    // Zoom in percent, fitted pixels per page unit times 100: a page 2970 wide fitted into 594
    // pixels gives 594 * 100 / 2970 = 20.
    const double zoom = taille.X * 100.0 / page.X;
    // The pass is started before anything is drawn because every drawer below reads the rendering
    // state it sets: the zoom, the background AFond, Options.Couleur[1] and the junction printing
    // settings.
    DebuterPasseDessin(ParamCanvasApercuFolio(zoom, AFond, Options.Couleur[1], Options.Jonction.Impression));
    // Resetting ParamSymbole here keeps the sheet preview from inheriting the symbol state of an
    // earlier pass, such as the ParamSymboleApercu that the symbol preview assigns.
    ParamSymbole = TParamSymbole{Options.Couleur[3], Options.Couleur[2], false};
    DessinerFolio(ASchema, ARecord, AOption, AFolio, ACanvas);
}

}  // namespace

void InitOptionApercuFolio(TOptionApercuFolio& AOption)
{
    AOption.Cartouche = true;
    AOption.CadreRepere = true;
}

// ---- wiring ----

void DessinerFilBus(TCanvas& ACanvas, const TFilBus& AFilBus)
{
    // Any stored kind other than a bus is drawn as a wire.
    const bool estBus = AFilBus.Tipe == bus;
    // Width from zoom and line factor, half of it for a bus and a quarter for a wire: zoom 8 with
    // factor 1 gives a 4-pixel bus and a 2-pixel wire.
    const double facteur = ParamCanvas.Zoom * ParamCanvas.FacteurTrait;
    StyloPlein(ACanvas, CouleurSelonMode(Options.Couleur[estBus ? 9 : 5]), Round(facteur / (estBus ? 2 : 4)));
    ACanvas.Ligne(PointEcran(AFilBus.A1), PointEcran(AFilBus.A2));
}

void DessinerEntreBus(TCanvas& ACanvas, const TEntreBus& AEntree)
{
    const TEntreBus& E = AEntree;
    StyloPlein(ACanvas, CouleurSelonMode(Options.Couleur[9]), TraitFin());
    const TPoint P1 = PointEcran(E.A1);
    const TPoint P2 = PointEcran(E.A2);
    // v is half the entry's size on screen, the leg of the elbow measured from P2: size 4 at zoom
    // 10 gives 20 pixels.
    const int64_t v = Round(double(E.Taille) * ParamCanvas.Zoom / 2);
    // Starting at P2 makes an entry with no named direction the polyline P1, P2, P2, a straight
    // line to the bus.
    TPoint coude = P2;
    switch (E.Sens) {
    case haut:
        // The elbow keeps P1's column and stops v from P2's row, on the plus side for haut and the
        // minus side for bas; droite and gauche do the same along P1's row, so the last leg is a
        // diagonal onto P2.
        coude = Pt(P1.X, P2.Y + v);
        break;
    case bas:
        coude = Pt(P1.X, P2.Y - v);
        break;
    case droite:
        coude = Pt(P2.X - v, P1.Y);
        break;
    case gauche:
        coude = Pt(P2.X + v, P1.Y);
        break;
    default:
        break;
    }
    Polyligne(ACanvas, {P1, coude, P2});

    // The same four directions as the switch above; any other value is the straight-line case and
    // writes no name.
    if (E.Sens != haut && E.Sens != bas && E.Sens != droite && E.Sens != gauche)
        return;
    AffecterPoliceCanvas(ACanvas, E.Police);
    // A font that scales to height 0 would be drawn at the device's default height, so the name is
    // dropped instead.
    if (ACanvas.Police().Hauteur == 0)
        return;
    ACanvas.SetStylePinceau(bsClear);
    ACanvas.SetAlignementTexte(AlignGauche | AlignHaut);
    // d is the font height on screen: horizontal names are raised by it, rotated names are moved
    // left by it.
    const int64_t d = LongueurEcran(E.Police.Haut);
    // Only vertical entries honour a non-zero font angle; a horizontal entry always writes its
    // name flat.
    const bool tourne = E.Police.Angle != 0 && (E.Sens == haut || E.Sens == bas);
    if (tourne) {
        // The rotated name starts d left of P1, at v less than P1's Y for haut and v less than
        // P2's Y for bas.
        const TPoint p = E.Sens == haut ? Pt(P1.X - d, P1.Y - v) : Pt(P1.X - d, P2.Y - v);
        DessinerTexteOriente(ACanvas, p, E.Text, E.Police.Nom, E.Police.Style, E.Police.Haut, ACanvas.Police().Couleur,
                             AlignGauche);
        return;
    }
    TPoint p;
    switch (E.Sens) {
    case haut:
        p = Pt(P1.X, P2.Y + v);
        break;
    case bas:
        p = Pt(P1.X, P1.Y + v);
        break;
    case droite:
        p = Pt(P1.X + v, P1.Y - d);
        break;
    default:
        p = Pt(P2.X + v, P1.Y - d);
        break;
    }
    ACanvas.Texte(p, E.Text);
}

void DessinerJonction(TCanvas& ACanvas, const TJonction& AJonction)
{
    const TColor couleur = CouleurSelonMode(Options.Couleur[6]);
    StyloPlein(ACanvas, couleur, 1);
    ACanvas.SetPinceau(TPinceauCanvas{couleur, bsSolid});
    // Junction settings come from the rendering state, not Options, so the pass decides whether
    // the coefficient applies (the preview passes Options.Jonction.Impression).
    const TOptionJonction& j = ParamCanvas.Jonction;
    // The radius is half the zoom, a 1 mm disc, times Coef only when Multiplier is set: zoom 10
    // gives 5 pixels, or 10 with Coef 2.
    const int64_t r = Round(ParamCanvas.Zoom * (j.Multiplier ? j.Coef : 1.0) / 2);
    const TPoint P = PointEcran(AJonction.Pos());
    ACanvas.Ellipse(TRectPixel(Pt(P.X - r, P.Y - r), Pt(P.X + r, P.Y + r)));
}

void DessinerLabel(TCanvas& ACanvas, const TLabele& ALabel)
{
    const TLabele& L = ALabel;
    // The outline scale: w is half of h (the half-height of the box) and c half of w (the stub
    // from the anchor), in integer halves: if Haut * 3/4 maps to 30 pixels, w is 15 and c 7.
    const int64_t h = LongueurEcran(L.Police.Haut * 3.0 / 4);
    const int64_t w = h / 2;
    const int64_t c = w / 2;
    const TColor couleur = CouleurSelonMode(L.Police.Color);
    TPoliceCanvas police;
    police.Nom = L.Police.Nom;
    police.Style = L.Police.Style;
    police.Orientation = 0;
    // The text height also carries FacteurTexte while h does not, so the text can scale apart from
    // its outline.
    police.Hauteur = LongueurEcran(L.Police.Haut * 3.0 * ParamCanvas.FacteurTexte / 4);
    police.Couleur = couleur;
    ACanvas.SetPolice(police);
    ACanvas.SetStylePinceau(bsClear);
    StyloPlein(ACanvas, couleur, TraitFin());

    const TPoint P = PointEcran(L.Pos());
    const int64_t X = P.X;
    const int64_t Y = P.Y;
    // t, the text's width, only stretches the two plain boxes; a font of height 0 is not measured.
    const int64_t t = police.Hauteur == 0 ? 0 : ACanvas.LargeurTexte(L.Text);
    switch (L.Tipe) {
    case la_siD:
        ACanvas.Ligne(P, Pt(X + c, Y));
        ACanvas.Rectangle(TRectPixel(Pt(X + c, Y - w), Pt(X + c + w + t, Y + w)));
        break;
    case la_siG:
        ACanvas.Ligne(P, Pt(X - c, Y));
        ACanvas.Rectangle(TRectPixel(Pt(X - c - w - t, Y - w), Pt(X - c, Y + w)));
        break;
    case la_E_D:
        // The pointed outlines have a fixed length of about 11 w whatever the text, and only the
        // boxes above grow with it.
        Polyligne(ACanvas, {P, Pt(X + c, Y), Pt(X + c, Y + w), Pt(X + 10 * w, Y + w), Pt(X + 11 * w, Y),
                            Pt(X + 10 * w, Y - w), Pt(X + c, Y - w), Pt(X + c, Y + w)});
        break;
    case la_S_G:
        Polyligne(ACanvas, {P, Pt(X - c, Y), Pt(X - c - w, Y + w), Pt(X - 11 * w, Y + w), Pt(X - 11 * w, Y - w),
                            Pt(X - c - w, Y - w), Pt(X - c, Y)});
        break;
    case la_ESG:
        Polyligne(ACanvas, {P, Pt(X + c, Y), Pt(X + c + w, Y + w), Pt(X + 10 * w, Y + w), Pt(X + 11 * w, Y),
                            Pt(X + 10 * w, Y - w), Pt(X + c + w, Y - w), Pt(X + c, Y)});
        break;
    case la_E_G:
        Polyligne(ACanvas, {P, Pt(X + c, Y), Pt(X + c + w, Y + w), Pt(X + 11 * w, Y + w), Pt(X + 11 * w, Y - w),
                            Pt(X + 10 * w, Y - w), Pt(X + c + w, Y - w), Pt(X + c, Y)});
        break;
    case la_S_D:
        Polyligne(ACanvas, {P, Pt(X - c, Y), Pt(X - c, Y + w), Pt(X - 10 * w, Y + w), Pt(X - 11 * w, Y),
                            Pt(X - 10 * w, Y - w), Pt(X - c, Y - w), Pt(X - c, Y + w)});
        break;
    case la_ESD:
        Polyligne(ACanvas, {P, Pt(X - c, Y), Pt(X - c - w, Y + w), Pt(X - 10 * w, Y + w), Pt(X - 11 * w, Y),
                            Pt(X - 10 * w, Y - w), Pt(X - c - w, Y - w), Pt(X - c, Y)});
        break;
    default:
        break;  // la_sim and stored values naming no outline: the text only
    }

    // A label too small for the output keeps its outline; a text of height 0
    // would be written at the device's default height.
    const int64_t H = police.Hauteur;
    if (H == 0)
        return;
    // g is half the text height; each kind's text offset is a multiple of it, the two double-ended
    // kinds centring the text 6 g from the anchor.
    const int64_t g = H / 2;
    TPoint p;
    int align = AlignGauche;
    switch (L.Tipe) {
    case la_siD:
    case la_E_D:
        p = Pt(X + g, Y - g);
        break;
    case la_siG:
        p = Pt(X - g, Y - g);
        align = AlignDroite;
        break;
    case la_S_G:
    case la_S_D:
        p = Pt(X - 10 * g, Y - g);
        break;
    case la_ESG:
        p = Pt(X + 6 * g, Y - g);
        align = AlignCentre;
        break;
    case la_E_G:
        p = Pt(X + g + g / 2, Y - g);
        break;
    case la_ESD:
        p = Pt(X - 6 * g, Y - g);
        align = AlignCentre;
        break;
    default:
        // Other kinds, la_sim among them, put the text's top one text height above the anchor, so
        // the text sits on the point.
        p = Pt(X, Y - H);
        break;
    }
    ACanvas.SetAlignementTexte(align | AlignHaut);
    ACanvas.Texte(p, L.Text);
}

// ---- sheet ----

void DessinerFolio(const TSchema& ASchema, TRecordListSch& ARecord, const TOptionApercuFolio& AOption, int AFolio,
                   TCanvas& ACanvas)
{
    const TFolio* f = ASchema.ListFo.Folio(AFolio);
    // GarderSelonFolio refills ARecord with references to this sheet's objects; every R list below
    // is read only after it.
    ASchema.GarderSelonFolio(ARecord, AFolio);
    TCanvas& C = ACanvas;
    const TRecordListSch& R = ARecord;

    // Each object alone (DessinerPartie): one that lies beyond the output's
    // range leaves the others drawn.
    const auto texte = [&](const TTexte& t) { DessinerTexte(C, t); };
    const auto dessin = [&](const TDessinDsT& d) { DessinerDessinDsT(C, d); };
    const auto logo = [&](const TCustomLogo& l) { DessinerLogo(C, l); };
    // CH then CG, the texts of both frames before the drawings of both.
    for (const TCadreRepere* cadre : {&f->CH, &f->CG})
        DessinerChacun<TTexte>(cadre->LTex, texte);
    for (const TCadreRepere* cadre : {&f->CH, &f->CG})
        DessinerChacun<TDessinDsT>(cadre->LDst, dessin);

    DessinerChacun<TCustomLogo>(f->LCartoucheLog, logo);
    // Title block texts whose attribute is hidden are skipped, as in symbol bodies.
    DessinerChacun<TTexte>(f->LCartoucheTex, [&](const TTexte& t) {
        if (t.IsAttributVisible())
            DessinerTexte(C, t);
    });
    DessinerChacun<TDessinDsT>(f->LCartoucheDst, dessin);

    DessinerChacun<TCustomLogo>(R.ListLo, logo);
    // All three flags true and mode 0: the body, the visible fields and, for a master symbol, the
    // cross-reference table.
    PourChaque<TSymbole>(R.ListS, [&](const TSymbole& s) { DessinerSymbole(C, s, true, true, true, 0); });
    DessinerChacun<TFilBus>(R.ListF, [&](const TFilBus& fb) { DessinerFilBus(C, fb); });
    DessinerChacun<TEntreBus>(R.ListE, [&](const TEntreBus& e) { DessinerEntreBus(C, e); });
    DessinerChacun<TJonction>(R.ListJ, [&](const TJonction& j) { DessinerJonction(C, j); });
    DessinerChacun<TLabele>(R.ListLa, [&](const TLabele& l) { DessinerLabel(C, l); });
    DessinerChacun<TDessinDsT>(R.ListDst, dessin);
    DessinerChacun<TDessinDaT>(R.ListDat, [&](const TDessinDaT& d) { DessinerDessinDaT(C, d, 0); });
    DessinerChacun<TCustomCourbe>(R.ListDcb, [&](const TCustomCourbe& c) { DessinerCourbe(C, c); });
    DessinerChacun<TTexte>(R.ListT, texte);
    DessinerChacun<TZoneTexte>(R.ListZt, [&](const TZoneTexte& z) { DessinerZoneTexte(C, z); });
    (void)AOption;
}

// ---- previews ----

TPoint TailleApercuFolio(const TPage& APage, TPoint AControle)
{
    const int64_t X = APage.X;
    const int64_t Y = APage.Y;
    if (X <= 0 || Y <= 0)
        return TPoint();
    const int cw = AControle.X;
    const int ch = AControle.Y;
    // parHauteur fills the picture's height and scales the width by X / Y; parLargeur fills the
    // width and scales the height by Y / X.
    auto parHauteur = [&] { return TPoint(Round(double(ch) * X / Y), ch); };
    auto parLargeur = [&] { return TPoint(cw, Round(double(cw) * Y / X)); };
    // Landscape page in a tall picture fits by width outright; otherwise it tries by height and
    // falls back to width when that is too wide. Portrait mirrors this. A 297 x 210 landscape page
    // in 400 x 300: by height gives 424 x 300, wider than 400, so by width gives 400 x 283.
    if (APage.Orientation == poLandscape) {
        if (ch > cw)
            return parLargeur();
        const TPoint t = parHauteur();
        return t.X > cw ? parLargeur() : t;
    }
    if (cw > ch)
        return parHauteur();
    const TPoint t = parLargeur();
    return t.Y > ch ? parHauteur() : t;
}

void DessinerApercuFolio(const TSchema& ASchema, TRecordListSch& ARecord, const TOptionApercuFolio& AOption, int AFolio,
                         QImage& AImage)
{
    // The painter draws into AImage, whose own size is the area the page is fitted into.
    TCanvasPainter canvas(&AImage);
    // Image previews run the pass on a white background; the canvas preview below passes silver.
    DessinerApercu(ASchema, ARecord, AOption, AFolio, TPoint(AImage.width(), AImage.height()), canvas, clWhite);
}

void DessinerApercuSchema(const TSchema& ASchema, TRecordListSch& ARecord, const TOptionApercuFolio& AOption,
                          int AFolio, TPoint ATaille, TCanvas& ACanvas)
{
    DessinerApercu(ASchema, ARecord, AOption, AFolio, ATaille, ACanvas, clSilver);
}
