#pragma once

#include "model/ancetre.h"

/// A drawable object placed by one position (arcs, images, pins). Every
/// transformation here acts on Pos; Assign and Dupliquer are the subclasses'.
class TAvecPosition : public TVisible
{
public:
    TAvecPosition() = default;
    explicit TAvecPosition(TPoint APos) : Pos(APos) {}

    TPoint Pos;

    void Agrandir(double Coef, bool Plus, TDirHV AdirHV) override;
    bool DansRectangle(TPoint AA1, TPoint AA2) const override;
    void Deplacer(TPoint Dep) override;
    void Miroir2D(TPoint Paxe, bool Hori) override;
    void Tourner(TPoint Paxe, int Angle) override;

protected:
    TAvecPosition(const TAvecPosition&) = default;
    TAvecPosition& operator=(const TAvecPosition&) = default;
};
