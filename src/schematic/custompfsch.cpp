/*
 * Hands each transformation and the rectangle test of a one-point sheet object to the
 * TAvecPosition it holds; Assign copies through the folio base first, then the point.
 */
#include "schematic/custompfsch.h"

void TCustomPFSch::Assign(const TAncetre& Source)
{
    const TCustomPFSch& s = TranstypageVerifie<TCustomPFSch>(Source);
    TAvecFolio::Assign(s);
    FPosition.Pos = s.FPosition.Pos;
}

void TCustomPFSch::Agrandir(double Coef, bool Plus, TDirHV AdirHV)
{
    FPosition.Agrandir(Coef, Plus, AdirHV);
}

bool TCustomPFSch::DansRectangle(TPoint AA1, TPoint AA2) const
{
    return FPosition.DansRectangle(AA1, AA2);
}

void TCustomPFSch::Deplacer(TPoint Dep)
{
    FPosition.Deplacer(Dep);
}

void TCustomPFSch::Miroir2D(TPoint Paxe, bool Hori)
{
    FPosition.Miroir2D(Paxe, Hori);
}

void TCustomPFSch::Tourner(TPoint Paxe, int Angle)
{
    FPosition.Tourner(Paxe, Angle);
}
