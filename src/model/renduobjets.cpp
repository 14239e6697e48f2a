/*
 * Draws the model's contours, arcs, filled zones and images on a TCanvas under the current
 * ParamCanvas. Each drawer takes its colour through CouleurObjet or CouleurZone, scales widths by
 * FacteurTrait through LongueurEcran and turns model points into pixels with PointEcran; offsets
 * in model units are added with AddChk and SubChk before the conversion. Images go to the per-kind
 * functions of renduimage.h with ParamCanvas.Mode as their colour policy. The pen and brush are
 * left as the last drawer set them.
 */
#include "foundation/arith.h"
#include "model/arc.h"
#include "model/contour.h"
#include "model/customlogo.h"
#include "model/rendu.h"
#include "model/renduimage.h"
#include "model/zonedessin.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

void DessinerContour(TCanvas& ACanvas, const TContour& AContour)
{
    ACanvas.SetCouleurStylo(CouleurObjet(AContour.Color));
    // The width must be set before the switch: the self-drawn dashes take their lengths from the
    // canvas pen width.
    ACanvas.SetLargeurStylo(LongueurEcran(AContour.Width * ParamCanvas.FacteurTrait));
    const TPoint a = PointEcran(AContour.A1);
    const TPoint b = PointEcran(AContour.A2);
    // The switch has no default, so a style beyond the eight leaves the pen set and draws nothing.
    switch (AContour.Style) {
    case pSolid:
        ACanvas.SetStyleStylo(psSolid);
        ACanvas.Ligne(a, b);
        break;
    case pPoint1:
        TracerPointille(ACanvas, a, b, 4);
        break;
    case pPoint2:
        TracerPointille(ACanvas, a, b, 8);
        break;
    case pPoint3:
        TracerPointille(ACanvas, a, b, 12);
        break;
    case pDot:
        // The dotted pen ignores the contour width and is always one pixel; the brush colour set
        // to the background fills the gaps of the dots.
        ACanvas.SetLargeurStylo(1);
        ACanvas.SetStyleStylo(psDot);
        ACanvas.SetCouleurPinceau(ParamCanvas.CouleurFond);
        ACanvas.Ligne(a, b);
        break;
    case pDashDot:
        TracerTraitStyle(ACanvas, a, b, 30);
        break;
    case pPointPerso:
    case pPointBiColor:
        TracerPointilleSortie(ACanvas, AContour.Style, a, b);
        break;
    }
}

namespace {

/// The point of the circle of the arc at a whole angle, counter-clockwise on
/// the page; the angle in radians is taken in single precision.
TPoint PointArc(const TArc& arc, int angle)
{
    // Degrees become radians: at 90 the cosine is about 0 and the sine 1, so the point is (X, Y -
    // Rayon), above the centre since y grows downward.
    const float d = float(angle * std::numbers::pi / 180);
    return PointEcran(TPoint(AddChk(arc.Pos.X, Round(std::cos(double(d)) * arc.Rayon)),
                             SubChk(arc.Pos.Y, Round(std::sin(double(d)) * arc.Rayon))));
}

// Maps the six hatch styles of an arc to their brushes; any other value falls back to bsSolid.
TBrushStyle HachureArc(TArcStyle s)
{
    switch (s) {
    case asDiagCross:
        return bsDiagCross;
    case asBDiagonal:
        return bsBDiagonal;
    case asHorizontal:
        return bsHorizontal;
    case asFDiagonal:
        return bsFDiagonal;
    case asVertical:
        return bsVertical;
    case asCross:
        return bsCross;
    default:
        return bsSolid;
    }
}

}  // namespace

void DessinerArc(TCanvas& ACanvas, const TArc& AArc)
{
    const TColor c = CouleurObjet(AArc.Color);
    ACanvas.SetCouleurStylo(c);
    ACanvas.SetLargeurStylo(LongueurEcran(AArc.Width * ParamCanvas.FacteurTrait));
    ACanvas.SetStyleStylo(psSolid);
    ACanvas.SetCouleurPinceau(c);
    // The bounding square of the circle, its corners computed in model units with checked
    // arithmetic before the conversion.
    const TRectPixel r(PointEcran(TPoint(SubChk(AArc.Pos.X, AArc.Rayon), SubChk(AArc.Pos.Y, AArc.Rayon))),
                       PointEcran(TPoint(AddChk(AArc.Pos.X, AArc.Rayon), AddChk(AArc.Pos.Y, AArc.Rayon))));
    // The points at the start and end angles give Arc and Camembert the directions of the two
    // ends.
    const TPoint s = PointArc(AArc, AArc.Debut);
    const TPoint e = PointArc(AArc, AArc.Fin);
    switch (AArc.Style) {
    case asExt:
    case asCam:
        ACanvas.SetStylePinceau(bsClear);
        // A full circle is drawn as an ellipse: its start and end points coincide.
        if (AArc.IsCercle())
            ACanvas.Ellipse(r);
        else
            ACanvas.Arc(r, s, e);
        if (AArc.Style == asCam) {
            // With its two radii the arc goes from the start point to the centre and on to the end
            // point, over the arc already drawn.
            ACanvas.MoveTo(s);
            ACanvas.LineTo(PointEcran(AArc.Pos));
            ACanvas.LineTo(e);
        }
        break;
    case asPle:
        ACanvas.SetStylePinceau(bsSolid);
        ACanvas.Camembert(r, s, e);
        break;
    default:
        // The six hatches; a style read from a file beyond them draws
        // nothing.
        if (AArc.Style > asCross)
            break;
        // The hatches take the arc's colour because the brush colour was set to c above.
        ACanvas.SetStylePinceau(HachureArc(AArc.Style));
        if (AArc.IsCercle())
            ACanvas.Ellipse(r);
        else
            ACanvas.Camembert(r, s, e);
        break;
    }
}

void DessinerZoneDessin(TCanvas& ACanvas, const TZoneDessin& AZone)
{
    // A zone without vertices returns before the pen or brush is touched.
    const int n = AZone.LPt.Count();
    if (n == 0)
        return;
    const TColor c = CouleurZone(AZone.Color, AZone.ColorDef);
    ACanvas.SetCouleurStylo(c);
    ACanvas.SetCouleurPinceau(c);
    // RemplirTableau gives the vertices in model units; they are turned into pixels in place.
    TTabZoneDessin tab;
    AZone.RemplirTableau(tab);
    for (TPoint& p : tab)
        p = PointEcran(p);
    const int largeur = LongueurEcran(AZone.Width * ParamCanvas.FacteurTrait);
    // The six hatches must lie between bsHorizontal and bsDiagCross in the enum. The box starts at
    // INT_MAX and INT_MIN so the first vertex sets every side.
    if (AZone.Style >= bsHorizontal && AZone.Style <= bsDiagCross) {
        TRectPixel boite(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
        for (const TPoint& p : tab) {
            boite.Left = std::min(boite.Left, p.X);
            boite.Top = std::min(boite.Top, p.Y);
            boite.Right = std::max(boite.Right, p.X);
            boite.Bottom = std::max(boite.Bottom, p.Y);
        }
        ACanvas.SetStyleStylo(psSolid);
        ACanvas.SetLargeurStylo(LongueurEcran(10));
        ACanvas.SetStylePinceau(bsClear);
        // Shape 4 is the polygon, so the corner 0 is unused; in 1/100 mm the hatch lines are 0.1
        // mm wide and 2 mm apart at the pass's scale.
        HachurerForme(ACanvas, 4, boite, int(tab.size()), tab, 0, LongueurEcran(200), AZone.Style);
        // The outline is drawn with a clear brush so it does not paint over the hatches, with the
        // pen back at the zone's width.
        ACanvas.SetStylePinceau(bsClear);
        ACanvas.SetStyleStylo(psSolid);
        ACanvas.SetLargeurStylo(largeur);
        ACanvas.Polygone(tab);
        return;
    }
    // Solid, clear and any other brush style fill the polygon directly.
    ACanvas.SetStylePinceau(AZone.Style);
    ACanvas.SetStyleStylo(psSolid);
    ACanvas.SetLargeurStylo(largeur);
    ACanvas.Polygone(tab);
}

void DessinerLogo(TCanvas& ACanvas, const TCustomLogo& ALogo)
{
    if (!ALogo.FichierValide)
        return;
    const TGraphique* g = ALogo.Gra();
    if (!g || g->Vide())
        return;
    // The rectangle from Pos to Pos + (L, H) in model units, converted corner by corner.
    const TRectPixel r(PointEcran(ALogo.Pos),
                       PointEcran(TPoint(AddChk(ALogo.Pos.X, ALogo.L), AddChk(ALogo.Pos.Y, ALogo.H))));
    // The switch has no default, so any other kind draws nothing; an SVG without a renderer draws
    // nothing either.
    switch (g->Type()) {
    case tiBMP:
        DessinerBitmap(ACanvas, r, g->Image(), ParamCanvas.Mode);
        break;
    case tiJPG:
        DessinerJPEG(ACanvas, r, g->Image(), ParamCanvas.Mode);
        break;
    case tiPNG:
        DessinerPNG(ACanvas, r, g->Image(), ParamCanvas.Mode, g->Transparent());
        break;
    case tiSVG:
        if (g->Svg())
            DessinerSVG(ACanvas, r, *g->Svg(), ParamCanvas.Mode, ALogo.Prop_Garder);
        break;
    }
}

void DessinerListeLogo(TCanvas& ACanvas, const TListObjet& AListe)
{
    // An entry for which Objet gives null is skipped.
    for (int i = 0; i < AListe.Count(); ++i)
        if (const TCustomLogo* logo = AListe.Objet<TCustomLogo>(i))
            DessinerLogo(ACanvas, *logo);
}
