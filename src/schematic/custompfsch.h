#pragma once

#include "model/avecfolio.h"
#include "model/avecposition.h"

/// The position base of net labels and junctions: a sheet-bound object placed
/// by one point.
///
/// The texts of the sheet model have a base of the same purpose (TCustomPF in
/// model/custompf.h); the wiring keeps its own so that labels and junctions
/// stay apart from texts in every list and type test. Every transformation is
/// handed to the position object it holds.
class TCustomPFSch : public TAvecFolio
{
public:
    explicit TCustomPFSch(int AFolio = 0) : TAvecFolio(AFolio) {}
    TCustomPFSch(const TCustomPFSch&) = delete;
    TCustomPFSch& operator=(const TCustomPFSch&) = delete;

    TPoint GetPos() const { return FPosition.Pos; }
    void SetPos(TPoint APos) { FPosition.Pos = APos; }
    TPoint Pos() const { return FPosition.Pos; }

    /// The folio and the position; Source must be a TCustomPFSch.
    void Assign(const TAncetre& Source) override;
    void Agrandir(double Coef, bool Plus, TDirHV AdirHV) override;
    bool DansRectangle(TPoint AA1, TPoint AA2) const override;
    void Deplacer(TPoint Dep) override;
    void Miroir2D(TPoint Paxe, bool Hori) override;
    void Tourner(TPoint Paxe, int Angle) override;

private:
    TAvecPosition FPosition;
};
