/*
 * Implements a polygon vertex and the list of such vertices. Each TPointObjet moves, mirrors or
 * turns its own X and Y through the shared point helpers. TListPoint builds, searches and measures
 * its points through PointA, which turns every entry into a point or raises EInvalidCast. Searches
 * walk from index 0 and keep the first match. AddPoint, AddIfNew and InsererPoint allocate new
 * point objects that the list only references; DeletePoint frees the one it removes.
 */
#include "model/listpoint.h"

#include "foundation/arith.h"
#include "foundation/champs.h"

#include <algorithm>
#include <climits>

// ---- TPointObjet ------------------------------------------------------------

void TPointObjet::Assign(const TAncetre& Source)
{
    // Source must be a TPointObjet; O is copied as a pointer, so both points then reference the
    // same associated object.
    const TPointObjet& s = TranstypageVerifie<TPointObjet>(Source);
    X = s.X;
    Y = s.Y;
    O = s.O;
}

TPointObjet* TPointObjet::Dupliquer() const
{
    // The copy shares the associated object O rather than duplicating it.
    return new TPointObjet(GetPoint(), O);
}

void TPointObjet::Miroir2D(TPoint Paxe, bool Hori)
{
    // The helpers work on a TPoint, so the coordinates are copied out, transformed and written
    // back.
    TPoint p = GetPoint();
    MiroirPoint(p, Paxe, Hori);
    SetPoint(p);
}

void TPointObjet::Deplacer(TPoint Dep)
{
    TPoint p = GetPoint();
    AjouterPoint(p, Dep);
    SetPoint(p);
}

void TPointObjet::Tourner(TPoint Paxe, int Angle)
{
    TPoint p = GetPoint();
    TournerPoint(p, Paxe, Angle);
    SetPoint(p);
}

QString TPointObjet::EcrireFichier() const
{
    return PointEnTexte(GetPoint());
}

// ---- TListPoint -------------------------------------------------------------

const TPointObjet& TListPoint::PointA(int Index) const
{
    const TPointObjet* p = Objet<TPointObjet>(Index);
    // Objet answers null for a null entry; raising here lets every caller rely on getting a real
    // point.
    if (!p)
        throw EInvalidCast();
    return *p;
}

TPoint TListPoint::GetPoint(int AIndice) const
{
    // An index out of range gives (0, 0) instead of EListError. Taille depends on this: on an
    // empty list each Index_ function answers 0, and GetPoint(0) gives (0, 0).
    return IndexValide(AIndice) ? PointA(AIndice).GetPoint() : TPoint(0, 0);
}

void TListPoint::AddPoint(int AX, int AY)
{
    Add(new TPointObjet(AX, AY));
}

void TListPoint::AddPoint(TPoint AP)
{
    Add(new TPointObjet(AP));
}

void TListPoint::AddPoint(TPoint AP, TAncetre* aO)
{
    Add(new TPointObjet(AP, aO));
}

void TListPoint::AddIfNew(TPoint AP)
{
    if (!PointExiste(AP))
        AddPoint(AP);
}

void TListPoint::AddIfNew(TPoint AP, TAncetre* aO)
{
    if (!PointExiste(AP))
        AddPoint(AP, aO);
}

void TListPoint::InsererPoint(int AIndice, TPoint AP)
{
    // Count itself is rejected, so unlike Insert this never appends.
    if (IndexValide(AIndice))
        Insert(AIndice, new TPointObjet(AP));
}

void TListPoint::Assign(const TListObjet&)
{
}

void TListPoint::FermerSurElleMeme()
{
    // For (0,0), (5,0), (5,5) this appends a new (0,0), closing the outline; the added point is a
    // separate object.
    if (IsNotVide())
        AddPoint(GetPoint(0));
}

void TListPoint::Trier(bool Hori)
{
    for (int i = 0; i < Count(); ++i)
        PointA(i);  // every entry must be a point before the comparison reads it
    Sort([Hori](const TAncetre* a, const TAncetre* b) {
        const auto* pa = static_cast<const TPointObjet*>(a);
        const auto* pb = static_cast<const TPointObjet*>(b);
        const int ka = Hori ? pa->X : pa->Y;
        const int kb = Hori ? pb->X : pb->Y;
        // Gives -1, 0 or 1 without subtracting, so keys of opposite sign cannot overflow.
        return (ka > kb) - (ka < kb);
    });
}

template <class Meilleur>
int TListPoint::IndexExtreme(bool SurX, int Depart, Meilleur estMeilleur) const
{
    // The candidate changes only on a strictly better value, so the first of
    // equal points wins.
    int indice = 0;
    // Depart is INT_MAX for a minimum and -INT_MAX for a maximum; on an empty list no point
    // replaces it and index 0 is answered.
    int valeur = Depart;
    for (int i = 0; i < Count(); ++i) {
        const TPointObjet& p = PointA(i);
        const int v = SurX ? p.X : p.Y;
        // For X values 4, 2, 2 the minimum is index 1: the second 2 is not strictly smaller.
        if (estMeilleur(v, valeur)) {
            valeur = v;
            indice = i;
        }
    }
    return indice;
}

int TListPoint::Index_Xmin() const
{
    return IndexExtreme(true, INT_MAX, [](int v, int m) { return v < m; });
}

int TListPoint::Index_Xmax() const
{
    return IndexExtreme(true, -INT_MAX, [](int v, int m) { return v > m; });
}

int TListPoint::Index_Ymin() const
{
    return IndexExtreme(false, INT_MAX, [](int v, int m) { return v < m; });
}

int TListPoint::Index_Ymax() const
{
    return IndexExtreme(false, -INT_MAX, [](int v, int m) { return v > m; });
}

bool TListPoint::PointExiste(TPoint AP, int& Index) const
{
    for (int i = 0; i < Count(); ++i)
        if (PointA(i).GetPoint() == AP) {
            Index = i;
            return true;
        }
    Index = -1;
    return false;
}

bool TListPoint::PointExiste(TPoint AP) const
{
    int i;
    return PointExiste(AP, i);
}

bool TListPoint::DeletePoint(TPoint AP)
{
    int i;
    if (!PointExiste(AP, i))
        return false;
    // FreeDelete frees the point object as well as removing its entry.
    FreeDelete(i);
    return true;
}

TTaille TListPoint::Taille() const
{
    // Each bound comes from a separate extreme, so the corners need not be points of the list.
    return TTaille(GetPoint(Index_Xmin()).X, GetPoint(Index_Ymin()).Y, GetPoint(Index_Xmax()).X,
                   GetPoint(Index_Ymax()).Y);
}

TPoint TListPoint::PointGravite() const
{
    if (IsVide())
        throw ERangeError();
    // The sums are int and go through AddChk; for (1,1) and (2,4) the sums are 3 and 5, giving
    // means 1.5 and 2.5 before Round.
    int sx = 0;
    int sy = 0;
    for (int i = 0; i < Count(); ++i) {
        const TPointObjet& p = PointA(i);
        sx = AddChk(sx, p.X);
        sy = AddChk(sy, p.Y);
    }
    return TPoint(Round(double(sx) / Count()), Round(double(sy) / Count()));
}

int TListPoint::PointLePlusProche(TPoint AP) const
{
    int indice = 0;
    // A point equal to AP is skipped, so asking with a vertex finds its nearest other vertex; an
    // empty list, or one holding only AP, answers 0.
    double meilleure = DistanceInfinie;
    for (int i = 0; i < Count(); ++i) {
        const TPoint p = PointA(i).GetPoint();
        if (p == AP)
            continue;
        const double d = DistancePoints(p, AP);
        if (d < meilleure) {
            meilleure = d;
            indice = i;
        }
    }
    return indice;
}
