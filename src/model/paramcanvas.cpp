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
    p.FacteurTexte = sortie == scPDF ? FacteurPolice : 1.0;
    return p;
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
    return TPoint(AddChk(Round(double(P.X) * ParamCanvas.Zoom / 100), ParamCanvas.DecalageX),
                  AddChk(Round(double(P.Y) * ParamCanvas.Zoom / 100), ParamCanvas.DecalageY));
}

TColor CouleurSelonMode(TColor AColor)
{
    if (ParamCanvas.Effacer)
        return clWhite;
    switch (ParamCanvas.Mode) {
    case ngNB: return clBlack;
    case ngNG: return CouleurEnGris(AColor);
    default: return AColor;
    }
}

TColor CouleurObjet(TColor AColor)
{
    return CouleurSelonMode(ParamCanvas.CouleurPropre ? AColor : ParamCanvas.CouleurDefaut);
}

TColor CouleurZone(TColor AColor, bool AColorDef)
{
    return CouleurSelonMode(AColorDef && !ParamCanvas.CouleurPropre ? ParamCanvas.CouleurDefaut : AColor);
}

int HauteurPoliceSortie(int AHauteur)
{
    if (ParamCanvas.Sortie == scPDF && ParamCanvas.HauteurNegative && AHauteur > 0)
        return -AHauteur;
    return AHauteur;
}
