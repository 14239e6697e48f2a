#pragma once

#include "foundation/police.h"
#include "model/customzone.h"

#include <QString>

/// The filled polygon of symbol and title-block drawings.
class TZoneDessin : public TCustomZone
{
public:
    TZoneDessin() = default;
    /// Reads a record line (see EcrireFichier). EListError for a short line,
    /// EConvertError for a field that is not an integer.
    explicit TZoneDessin(const QString& LigneFichier);

    /// Fill colour when ColorDef is false.
    TColor Color = 0;
    /// Fill with the default colour of the drawing instead of Color.
    bool ColorDef = true;
    TBrushStyle Style = bsSolid;
    /// Outline width, 1/100 mm.
    int Width = 20;
    /// Reserved: always 0, written, never read.
    int Fo = 0;

    /// Reads the fields of a record line; a width of 0 becomes 20 and the
    /// vertices are appended to those already present.
    void Lire(const QString& LigneFichier);
    /// Color, ColorDef, Style and Width (no vertices); Source must be a TZoneDessin.
    void Assign(const TAncetre& Source) override;
    void AssignCarac(const TZoneDessin& Source);
    TZoneDessin* Dupliquer() const override;
    /// Appends copies of the vertices to Cible and copies the four fields.
    void DupliquerDans(TZoneDessin& Cible) const;
    /// "n Points, Largeur=w mm, Style=..., Couleur=..., [x,y], ..."
    QString TexteInfo() const;
    /// "Color·ColorDef·Style·n·Width·Fo·x0·y0·...·0·"
    QString EcrireFichier() const;
};
