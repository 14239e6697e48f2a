/*
 * Builds the rendering state of drawings outside the editor window and turns model lengths, points
 * and colours into what a pass draws. Every pass factory starts from ParamCanvasPasse, which fills
 * every field, then changes only what its caller differs in. DebuterPasseDessin copies a finished
 * state into ParamCanvas, and the conversion and colour functions read only that global, so they
 * follow whichever pass started last.
 */
#include "model/paramcanvas.h"

#include "foundation/arith.h"

TParamCanvas ParamCanvas;

TParamCanvas ParamCanvasPasse(TSortieCanvas sortie, double zoom, int decalageX, int decalageY)
{
    TParamCanvas p;
    p.Zoom = zoom;
    p.Mode = ngColor;
    p.Effacer = false;
    p.DecalageX = decalageX;
    p.DecalageY = decalageY;
    p.Sortie = sortie;
    p.FacteurTrait = 1.0;
    // PDF is the only output whose positive font heights HauteurPoliceSortie negates and whose
    // object texts scale by FacteurPolice; ParamCanvasPDF gets both from here.
    p.HauteurNegative = sortie == scPDF;
    p.MethodeTexteVertical = 1;
    p.MethodeBMP = 1;
    p.MethodeJPG = 1;
    p.MethodePNG = 1;
    p.MethodePNGTransparent = 1;
    p.MethodeSVG = 1;
    p.CouleurFond = clWhite;
    p.CouleurPropre = true;
    p.CouleurDefaut = clBlack;
    p.Jonction = TOptionJonction{false, 1.0};
    p.FacteurTexte = sortie == scPDF ? FacteurPolice : 1.0;
    return p;
}

namespace {

// Used only by the printing and PDF passes; the clipboard and preview passes keep every method at
// 1.
void AffecterMethodes(TParamCanvas& p, const TOptionImpression& m)
{
    p.MethodeTexteVertical = m.MethodeTexteVertical;
    p.MethodeBMP = m.MethodeBMP;
    p.MethodeJPG = m.MethodeJPG;
    p.MethodePNG = m.MethodePNG;
    p.MethodePNGTransparent = m.MethodePNGTransparent;
    p.MethodeSVG = m.MethodeSVG;
}

// Keeps the common colour mode, line factor and image methods, so a preview differs from the
// common state only in background, own-colour flag and default colour.
TParamCanvas Apercu(TSortieCanvas sortie, double zoom, int decalageX, int decalageY, TColor fond, bool propre,
                    TColor defaut)
{
    TParamCanvas p = ParamCanvasPasse(sortie, zoom, decalageX, decalageY);
    p.CouleurFond = fond;
    p.CouleurPropre = propre;
    p.CouleurDefaut = defaut;
    return p;
}

}  // namespace

TParamCanvas ParamCanvasImpression(double zoom, int decalageX, int decalageY, TNiveauGris mode,
                                   const TOptionImpression& methodes, TColor couleurSymbole, TOptionJonction jonction)
{
    TParamCanvas p = ParamCanvasPasse(scImpression, zoom, decalageX, decalageY);
    p.Mode = mode;
    AffecterMethodes(p, methodes);
    p.CouleurDefaut = couleurSymbole;
    p.Jonction = jonction;
    return p;
}

TParamCanvas ParamCanvasPDF(double zoom, int decalageX, int decalageY, TNiveauGris mode,
                            const TOptionImpression& methodes, TColor couleurSymbole, TOptionJonction jonction)
{
    TParamCanvas p = ParamCanvasPasse(scPDF, zoom, decalageX, decalageY);
    p.Mode = mode;
    AffecterMethodes(p, methodes);
    p.CouleurDefaut = couleurSymbole;
    p.Jonction = jonction;
    return p;
}

TParamCanvas ParamCanvasPressePapiers(double zoom, TNiveauGris mode, double facteurTrait, TColor couleurSymbole,
                                      TOptionJonction jonction)
{
    TParamCanvas p = ParamCanvasPasse(scEcran, zoom, 0, 0);
    p.Mode = mode;
    p.FacteurTrait = facteurTrait;
    p.CouleurDefaut = couleurSymbole;
    p.Jonction = jonction;
    return p;
}

TParamCanvas ParamCanvasApercuFolio(double zoom, TColor fond, TColor couleurSymbole, TOptionJonction jonction)
{
    // Puts the model point (400, 400) at pixel (0, 0): at zoom 2.5 the offset is -Round(10) = -10,
    // and 400 × 2.5 / 100 = 10 then lands on 0.
    const int decalage = -Round(4 * zoom);
    TParamCanvas p = Apercu(scApercu, zoom, decalage, decalage, fond, true, couleurSymbole);
    p.Jonction = jonction;
    return p;
}

TParamCanvas ParamCanvasApercuSymbole(double zoom, int decalageX, int decalageY)
{
    return Apercu(scImpression, zoom, decalageX, decalageY, 0xE1FFFF, true, clBlack);
}

TParamCanvas ParamCanvasBibliotheque(double zoom, int decalageX, int decalageY)
{
    return Apercu(scApercu, zoom, decalageX, decalageY, clSilver, true, clBlue);
}

TParamCanvas ParamCanvasPlacement(double zoom, int decalageX, int decalageY, TColor couleurSymbole)
{
    return Apercu(scEcran, zoom, decalageX, decalageY, clSilver, true, couleurSymbole);
}

TParamCanvas ParamCanvasEmpreinte(double zoom, int decalageX, int decalageY)
{
    // With CouleurPropre false, CouleurObjet sends every coloured object to fuchsia; filled zones
    // follow only when their ColorDef is set.
    return Apercu(scEcran, zoom, decalageX, decalageY, clSilver, false, clFuchsia);
}

TParamCanvas ParamCanvasImageBloc(double zoom, int decalageX, int decalageY)
{
    return Apercu(scImpression, zoom, decalageX, decalageY, clWhite, true, clBlue);
}

void DebuterPasseDessin(const TParamCanvas& etat)
{
    ParamCanvas = etat;
}

int LongueurEcran(double ALongueur)
{
    return Round(ALongueur * ParamCanvas.Zoom / 100);
}

TPoint PointEcran(TPoint P)
{
    // Each axis is scaled and rounded first, then offset with a checked addition: zoom 4 and
    // offset 10 take X = 250 to 10 + 10 = 20.
    return TPoint(AddChk(Round(double(P.X) * ParamCanvas.Zoom / 100), ParamCanvas.DecalageX),
                  AddChk(Round(double(P.Y) * ParamCanvas.Zoom / 100), ParamCanvas.DecalageY));
}

TColor CouleurSelonMode(TColor AColor)
{
    // Erasing wins over the colour mode, so with Effacer set each colour passed here comes out
    // white.
    return ParamCanvas.Effacer ? clWhite : CouleurTexteSelonMode(AColor);
}

TColor CouleurTexteSelonMode(TColor AColor)
{
    switch (ParamCanvas.Mode) {
    case ngNB:
        return clBlack;
    case ngNG:
        return CouleurEnGris(AColor);
    default:
        return AColor;
    }
}

TColor CouleurObjet(TColor AColor)
{
    // The own-or-default choice comes first, so a default colour is still greyed or blacked by the
    // mode.
    return CouleurSelonMode(ParamCanvas.CouleurPropre ? AColor : ParamCanvas.CouleurDefaut);
}

TColor CouleurZone(TColor AColor, bool AColorDef)
{
    // A zone without ColorDef keeps its colour even when objects are not drawn in their own
    // colours, unlike CouleurObjet.
    return CouleurSelonMode(AColorDef && !ParamCanvas.CouleurPropre ? ParamCanvas.CouleurDefaut : AColor);
}

int HauteurPoliceSortie(int AHauteur)
{
    if (ParamCanvas.Sortie == scPDF && ParamCanvas.HauteurNegative && AHauteur > 0)
        return -AHauteur;
    return AHauteur;
}
