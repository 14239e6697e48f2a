#pragma once

#include "model/avecfolio.h"

/// A folio-bound object with one position on its sheet (the base of texts
/// and text zones). Every transformation acts on Pos only.
///
/// The wiring objects have a base of their own, unrelated to this one.
class TCustomPF : public TAvecFolio
{
public:
    explicit TCustomPF(int AFolio = 0) : TAvecFolio(AFolio) {}

    /// The position in 1/100 mm; (0, 0) after construction.
    TPoint Pos;

    /// The folio, then Pos; Source must be a TCustomPF.
    void Assign(const TAncetre& Source) override;
    void Agrandir(double Coef, bool Plus, TDirHV AdirHV) override;
    bool DansRectangle(TPoint AA1, TPoint AA2) const override;
    void Deplacer(TPoint Dep) override;
    void Miroir2D(TPoint Paxe, bool Hori) override;
    void Tourner(TPoint Paxe, int Angle) override;

    /// Moves by ValeurDec in a direction through the virtual Deplacer; the
    /// values other than the four directions do not move.
    void Decaler(int ValeurDec, TSens SensDec) { Deplacer(VecteurSens(ValeurDec, SensDec)); }

protected:
    TCustomPF(const TCustomPF&) = default;
    TCustomPF& operator=(const TCustomPF&) = default;
};
