/*
 * Applies every move, scaling, mirror and rotation of a single-position, folio-bound object to its
 * one point, Pos.
 */
#include "model/custompf.h"

void TCustomPF::Assign(const TAncetre& Source)
{
    const TCustomPF& s = TranstypageVerifie<TCustomPF>(Source);
    // The folio part is copied through the base Assign before Pos.
    TAvecFolio::Assign(s);
    Pos = s.Pos;
}

void TCustomPF::Agrandir(double Coef, bool Plus, TDirHV AdirHV)
{
    EchellePointAxe(Pos, Plus, AdirHV, Coef);
}

bool TCustomPF::DansRectangle(TPoint AA1, TPoint AA2) const
{
    return PointDansRectangle(Pos, AA1, AA2);
}

void TCustomPF::Deplacer(TPoint Dep)
{
    AjouterPoint(Pos, Dep);
}

void TCustomPF::Miroir2D(TPoint Paxe, bool Hori)
{
    MiroirPoint(Pos, Paxe, Hori);
}

void TCustomPF::Tourner(TPoint Paxe, int Angle)
{
    TournerPoint(Pos, Paxe, Angle);
}
