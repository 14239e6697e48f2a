/*
 * Keeps a polygon as an owned list of vertex objects and applies each transformation vertex by
 * vertex. RemplirTableau copies the vertices into a closed array, which the inside test walks edge
 * by edge. Vertex access goes through GetPoint, which throws rather than give a null vertex.
 * Navigation and insertion treat the outline as circular, the last vertex leading back to the
 * first.
 */
#include "model/customzone.h"

#include <climits>
#include <cstdint>
#include <memory>

TPointObjet* TCustomZone::GetPoint(int Index) const
{
    // Any entry that Objet does not give as a TPointObjet throws EInvalidCast, so the loops below
    // never meet a null vertex.
    TPointObjet* p = LPt.Objet<TPointObjet>(Index);
    if (!p)
        throw EInvalidCast();
    return p;
}

void TCustomZone::Assign(const TAncetre& Source)
{
    (void)TranstypageVerifie<TCustomZone>(Source);
}

TCustomZone* TCustomZone::Dupliquer() const
{
    auto z = std::make_unique<TCustomZone>();
    DupliquerDans(*z);
    return z.release();
}

void TCustomZone::DupliquerDans(TCustomZone& Cible) const
{
    for (int i = 0; i < LPt.Count(); ++i)
        Cible.LPt.AddPoint(GetPoint(i)->GetPoint());
}

void TCustomZone::Agrandir(double Coef, bool Plus, TDirHV AdirHV)
{
    for (int i = 0; i < LPt.Count(); ++i) {
        TPointObjet* p = GetPoint(i);
        // Scaled on a copy, then stored back with SetPoint.
        TPoint q = p->GetPoint();
        EchellePointAxe(q, Plus, AdirHV, Coef);
        p->SetPoint(q);
    }
}

bool TCustomZone::DansRectangle(TPoint AA1, TPoint AA2) const
{
    for (int i = 0; i < LPt.Count(); ++i)
        if (!PointDansRectangle(GetPoint(i)->GetPoint(), AA1, AA2))
            return false;
    return true;
}

bool TCustomZone::DansRectangle1(TPoint AA1, TPoint AA2) const
{
    for (int i = 0; i < LPt.Count(); ++i)
        if (PointDansRectangle(GetPoint(i)->GetPoint(), AA1, AA2))
            return true;
    return false;
}

void TCustomZone::Deplacer(TPoint Dep)
{
    for (int i = 0; i < LPt.Count(); ++i)
        GetPoint(i)->Deplacer(Dep);
}

void TCustomZone::Miroir2D(TPoint Paxe, bool Hori)
{
    for (int i = 0; i < LPt.Count(); ++i)
        GetPoint(i)->Miroir2D(Paxe, Hori);
}

void TCustomZone::Tourner(TPoint Paxe, int Angle)
{
    for (int i = 0; i < LPt.Count(); ++i)
        GetPoint(i)->Tourner(Paxe, Angle);
}

void TCustomZone::CalculerTaille(TTaille& Taille) const
{
    // Starting from the opposite extremes lets the first vertex set all four bounds.
    Taille = TTaille(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int i = 0; i < LPt.Count(); ++i) {
        const TPoint p = GetPoint(i)->GetPoint();
        Taille.Xmin = std::min(Taille.Xmin, p.X);
        Taille.Ymin = std::min(Taille.Ymin, p.Y);
        Taille.Xmax = std::max(Taille.Xmax, p.X);
        Taille.Ymax = std::max(Taille.Ymax, p.Y);
    }
}

TPointObjet* TCustomZone::PointApres(int IndP) const
{
    return GetPoint(LPt.GetIndiceSuivant(IndP));
}

TPointObjet* TCustomZone::PointAvant(int IndP) const
{
    // Vertex 0 wraps round to the last vertex.
    return GetPoint(IndP == 0 ? LPt.Count() - 1 : IndP - 1);
}

int TCustomZone::InsererPoint(int AIndice, TPoint Pg)
{
    // Example: with 4 vertices, AIndice 1 gives index 2, between vertices 1 and 2.
    const int index = LPt.GetIndiceSuivant(AIndice);
    if (index < 0 || index > LPt.Count())
        throw EListError(index);
    LPt.Insert(index, new TPointObjet(Pg));
    return index;
}

bool TCustomZone::PointSurAngle(TPoint Pg, int& IndP) const
{
    for (int i = 0; i < LPt.Count(); ++i)
        if (GetPoint(i)->GetPoint() == Pg) {
            IndP = i;
            return true;
        }
    return false;
}

bool TCustomZone::PointSurAngleProche(TPoint PgV, double Acro, int& IndP) const
{
    double meilleure = Acro / 2;
    bool trouve = false;
    for (int i = 0; i < LPt.Count(); ++i) {
        const double d = DistancePoints(GetPoint(i)->GetPoint(), PgV);
        if (d < meilleure) {
            meilleure = d;
            IndP = i;
            trouve = true;
        }
    }
    return trouve;
}

bool TCustomZone::PointDansZone(TPoint Pg) const
{
    TTabZoneDessin t;
    RemplirTableau(t);
    // Winding number at the centre of Pg's unit square, as a filled polygon
    // region counts its pixels. Doubled coordinates keep the centre on
    // integers, and 128-bit products keep the side test exact for any
    // coordinates.
    using I = __int128;
    const I px = 2 * I(Pg.X) + 1;
    const I py = 2 * I(Pg.Y) + 1;
    int enroulement = 0;
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        const I x1 = 2 * I(t[i].X), y1 = 2 * I(t[i].Y);
        const I x2 = 2 * I(t[i + 1].X), y2 = 2 * I(t[i + 1].Y);
        // cote, a cross product, tells which side of the edge the centre lies on; an edge crossing
        // the centre's row with y rising adds 1, one with y falling subtracts 1. Square
        // (0,0),(0,10),(10,10),(10,0): Pg (0,0), centre (1,1), sums to -1, inside; Pg (10,5),
        // centre (21,11), sums to 0, outside.
        const I cote = (x2 - x1) * (py - y1) - (px - x1) * (y2 - y1);
        if (y1 <= py) {
            if (y2 > py && cote > 0)
                ++enroulement;
        } else if (y2 <= py && cote < 0) {
            --enroulement;
        }
    }
    return enroulement != 0;
}

void TCustomZone::RemplirTableau(TTabZoneDessin& Tableau) const
{
    Tableau.clear();
    // One slot beyond the vertices holds the closing copy.
    Tableau.reserve(std::size_t(LPt.Count()) + 1);
    for (int i = 0; i < LPt.Count(); ++i)
        Tableau.push_back(GetPoint(i)->GetPoint());
    Tableau.push_back(LPt.GetPoint(0));
}

void TCustomZone::FormeTaille(const TTaille& ATaille)
{
    // The corners are appended to any vertices already there, so a plain rectangle needs an empty
    // zone.
    LPt.AddPoint(ATaille.Xmin, ATaille.Ymin);
    LPt.AddPoint(ATaille.Xmin, ATaille.Ymax);
    LPt.AddPoint(ATaille.Xmax, ATaille.Ymax);
    LPt.AddPoint(ATaille.Xmax, ATaille.Ymin);
}
