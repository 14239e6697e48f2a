#pragma once

#include "foundation/police.h"
#include "model/avecposition.h"

#include <QString>

class TListPoint;

/// An arc or a full circle centred on Pos.
///
/// Angles are whole degrees counted counter-clockwise on the sheet from the
/// positive X axis: the point of angle a lies at (Pos.X + Rayon cos a,
/// Pos.Y - Rayon sin a), Y growing downwards. The arc runs from Debut to Fin
/// counter-clockwise; Debut 0 with Fin 360, or equal angles as a rotation
/// leaves them, is a full circle.
///
/// The transformations keep both angles within 0 to 360 (a Fin of 0 is
/// written 360), so the box and the hit test never meet a negative angle made
/// by a mirror. Angles read from a file are kept as written; the box and the
/// hit test read any angle modulo 360.
class TArc : public TAvecPosition
{
public:
    TArc() = default;
    TArc(TPoint APos, int ARayon, int ADebut, int AFin, int AWidth, TArcStyle AStyle);
    /// Reads a record line "x·y·Rayon·Debut·Fin·Width·Style·Color·Gr·0·"; the
    /// radius is made positive and the group read as 0. EListError for a
    /// short line, EConvertError for a field that is not an integer.
    explicit TArc(const QString& LigneFichier);

    int Rayon = 0;
    int Debut = 0;
    int Fin = 0;
    /// Pen width, 1/100 mm.
    int Width = 20;
    TArcStyle Style = asExt;
    TColor Color = clBlue;
    /// Group number: always 0 in this program; written, never read or copied.
    int Gr = 0;

    /// Pos, Rayon, Debut, Fin, Width, Style, Color (not Gr); Source must be a TArc.
    void Assign(const TAncetre& Source) override;
    TArc* Dupliquer() const override;
    /// Width, Style and Color only.
    void AssignCarac(const TArc& Source);

    /// Pos scaled on the axes asked, the radius by Coef whatever the axes.
    void Agrandir(double Coef, bool Plus, TDirHV AdirHV) override;
    /// Pos mirrored; the angles become a - Fin and a - Debut (a = 180 when
    /// Hori, else 360), brought back into 0..360.
    void Miroir2D(TPoint Paxe, bool Hori) override;
    /// Pos turned about Paxe (clockwise on the sheet for a positive angle),
    /// then Anguler.
    void Tourner(TPoint Paxe, int Angle) override;

    /// Turns the angles by -Angle: (angle + 360 - Angle) mod 360, a Fin of 0
    /// becoming 360.
    void Anguler(int Angle);
    void RayonPositif();
    /// Debut 360 becomes 0, Fin 0 becomes 360, equal angles become 0 and 360;
    /// then RayonPositif.
    void Simplifier();
    bool IsCercle() const;
    /// The swept angle as the canvas arc functions count it.
    int AngleCanvas() const;
    int AngleBulge() const;
    /// tan(AngleBulge / 4), the bulge of the arc in exchange formats; 0 for a
    /// whole turn.
    double Bulge() const;
    /// The direction of Pg seen from Pos, in degrees (0 to 360) rounded to a
    /// multiple of 5; 0 when Pg is the centre.
    int Alpha(TPoint Pg) const;
    TPoint PointDebut() const;
    TPoint PointFin() const;
    /// Pg lies within Dmin of the centre.
    bool PointSurCentre(TPoint Pg, double Dmin) const;
    /// Pg lies within Dmin of the arc (of the disc for a filled arc).
    /// APosition tells the start (pBout1), the end (pBout2) or the inside
    /// (pEntre); Dmin is lowered to the distance found.
    bool PointSurArc(TPoint Pg, TPositionSD& APosition, double& Dmin) const;
    /// The bounding box of the arc (with the centre for every style but asExt).
    void CalculerTaille(TTaille& Taille) const;
    /// Appends points along the arc every DeltaAngle radians from Debut,
    /// the last one at or up to DeltaAngle past Fin; then Pos when
    /// AjouterCentre. ERangeError for a step that is not positive.
    void Lineariser(TListPoint& LResultPoint, double DeltaAngle, bool AjouterCentre) const;
    /// "[x,y], Rayon=r, Début=d°, Fin=f°, Epaisseur=0.2mm, Style=Extérieur"
    QString TexteInfo() const;
    QString EcrireFichier() const;

protected:
    TArc(const TArc&) = default;
    TArc& operator=(const TArc&) = default;

private:
    TPoint PointAngle(int AAngle) const;
};
