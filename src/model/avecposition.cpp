/*
 * Each transformation of a singly placed object is delegated to a point helper applied to Pos, so
 * the object moves, scales, mirrors or turns as that single point does.
 */
#include "model/avecposition.h"

void TAvecPosition::Agrandir(double Coef, bool Plus, TDirHV AdirHV)
{
    EchellePointAxe(Pos, Plus, AdirHV, Coef);
}

bool TAvecPosition::DansRectangle(TPoint AA1, TPoint AA2) const
{
    return PointDansRectangle(Pos, AA1, AA2);
}

void TAvecPosition::Deplacer(TPoint Dep)
{
    AjouterPoint(Pos, Dep);
}

void TAvecPosition::Miroir2D(TPoint Paxe, bool Hori)
{
    MiroirPoint(Pos, Paxe, Hori);
}

void TAvecPosition::Tourner(TPoint Paxe, int Angle)
{
    TournerPoint(Pos, Paxe, Angle);
}
