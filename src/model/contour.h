#pragma once

#include "foundation/police.h"
#include "model/customa1a2.h"

/// A drawn segment of a symbol, footprint or title-block drawing.
class TContour : public TCustomA1A2
{
public:
    TContour(TPoint AA1, TPoint AA2) : TCustomA1A2(AA1, AA2) {}
    TContour(TPoint AA1, TPoint AA2, TColor AColor) : TCustomA1A2(AA1, AA2), Color(AColor) {}
    /// Reads a record line "x1·y1·x2·y2·Width·Style·Color·Gr·0·"; the group
    /// is read as 0. EListError for a short line, EConvertError for a field
    /// that is not an integer.
    explicit TContour(const QString& LigneFichier);

    /// Pen width, 1/100 mm.
    int Width = 20;
    TStyloStyle Style = pSolid;
    TColor Color = clBlue;
    /// Group number: always 0 in this program; written, never read or copied.
    int Gr = 0;

    /// A1, A2, Width, Style, Color (not Gr); Source must be a TContour.
    void Assign(const TAncetre& Source) override;
    TContour* Dupliquer() const override;
    /// Width, Style and Color only.
    void AssignCarac(const TContour& Source);
    /// Both ends in the rectangle.
    bool ToutDansRectangle(TPoint AA1, TPoint AA2) const;
    /// "[x1,y1], [x2,y2], Epaisseur=0.2mm, Continu"
    QString TexteInfo() const override;
    QString EcrireFichier() const override;

protected:
    TContour(const TContour&) = default;
    TContour& operator=(const TContour&) = default;
};
