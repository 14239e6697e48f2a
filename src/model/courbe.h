#pragma once

#include "foundation/police.h"
#include "model/avecfolio.h"
#include "model/bezier.h"
#include "model/listobjet.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class TCanvas;
class TListeChamps;

/// Kind of a curve; every curve of this program is a Bezier curve (files are
/// read back as one whatever they hold).
enum TTypeCourbe : uint8_t { cbeBezier, cbeArcElliptique };
/// End marker of a curve: none, an open arrow (outline only), a filled arrow.
enum TCourbeTypeExtremite : uint8_t { beNone, beFleche01, beFleche02 };

/// An end marker: its kind and its size Dim (1/100 mm); the arrow head is
/// 2 x Dim long and 2 x Dim wide.
struct TCourbeExtremite
{
    TCourbeTypeExtremite Tipe = beNone;
    int Dim = 200;

    friend bool operator==(const TCourbeExtremite&, const TCourbeExtremite&) = default;
};

/// A cubic Bezier curve: two ends, two control points, an optional arrow at
/// each end, a pen width, a line pattern and a colour. Its box and hit test
/// come from the sampled walk of bezier.h, so they agree with each other and
/// lie within one sample step of the drawn curve.
class TCustomCourbe : public TAvecFolio
{
public:
    /// Both ends and control points at (0, 0), markers none of 200, width 0,
    /// solid, black.
    TCustomCourbe() = default;
    TCustomCourbe(TPoint AA1, TPoint AA2) : A1(AA1), A2(AA2) {}
    /// Reads "Type·A1.X·A1.Y·A2.X·A2.Y·Pc1.X·Pc1.Y·Pc2.X·Pc2.Y·Tipe1·Dim1·
    /// Tipe2·Dim2·Width·Style·Color·Gr·0·"; the type is read as cbeBezier and
    /// the group as 0. EListError for a short line, EConvertError for a field
    /// that is not an integer.
    explicit TCustomCourbe(const QString& LigneFichier);

    TTypeCourbe TypeCourbe = cbeBezier;
    TPoint A1, A2;
    /// Control points attached to A1 and A2.
    TPoint Pc1, Pc2;
    TCourbeExtremite Extrem1, Extrem2;
    int Width = 0;  ///< 1/100 mm
    TStyloStyle Style = pSolid;
    TColor Color = 0;
    /// Group number: always 0 in this program; written, never read or copied.
    int Gr = 0;

    /// Both markers none, of 200.
    void InitExtremite();
    bool HasExtremiteA1() const { return Extrem1.Tipe != beNone; }
    bool HasExtremiteA2() const { return Extrem2.Tipe != beNone; }

    /// Folio, type, points, markers, width, pattern and colour (not Gr);
    /// Source must be a TCustomCourbe.
    void Assign(const TAncetre& Source) override;
    /// A new TCourbe holding a copy.
    TCustomCourbe* Dupliquer() const override;
    void Agrandir(double Coef, bool Plus, TDirHV AdirHV) override;
    /// An end in the rectangle, or a corner (Xmin, Ymin) or (Xmax, Ymax) of
    /// the curve's box.
    bool DansRectangle(TPoint AA1, TPoint AA2) const override;
    void Deplacer(TPoint Dep) override;
    void Miroir2D(TPoint Paxe, bool Hori) override;
    void Tourner(TPoint Paxe, int Angle) override;
    /// Does nothing.
    void Decaler(int /*ValeurDec*/, TSens /*SensDec*/) {}

    /// The box of the sampled curve (EIntOverflow for a leg beyond about
    /// 46,340 units).
    void CalculerTaille(TTaille& T) const;
    /// A1, Pc1, Pc2, A2.
    void RemplirTab(TTabBezier& ATab) const;
    /// A2, Pc2, Pc1, A1.
    void RemplirTab_Inverse(TTabBezier& ATab) const;
    /// The direction (radians, Y upwards) in which the curve leaves A1.
    float TangenteBezierA1() const;
    /// The direction in which the curve leaves A2 going backwards.
    float TangenteBezierA2() const;

    /// Distance A1-A2.
    double Longueur() const;
    /// Integer midpoint of A1 and A2.
    TPoint Milieu() const;
    /// arccos((A2.X - A1.X) / Longueur) in degrees, 0 to 180; 0 when the ends
    /// coincide.
    double Angle() const;
    /// Control points of a new curve: 6 mm from the middle on the
    /// perpendicular of A1-A2, on opposite sides.
    void PlacerPointControle();
    /// Hit test: an end, a control point (strictly within ADmini), then the
    /// sampled curve in the square of half-side ADmini; APosition is BzA1,
    /// BzA2, BzPc1, BzPc2, BzCbe or pNul (false).
    bool PointSurBezier(TPoint Pg, TPositionSD& APosition, double ADmini) const;

    /// "[x,y], [x,y], Points de contrôle: [x,y][x,y], Extrémités: Aucune,200,
    /// Aucune,200, Epaisseur=0.2mm, Noir, Continu"
    QString TexteInfo() const;
    /// Three lines "Trait: ...", "Epaisseur: ... mm", "Couleur: ..." joined by
    /// a carriage return.
    QString TexteInfo_MEF() const;
    QString EcrireFichier() const;

protected:
    TCustomCourbe(const TCustomCourbe&) = default;
    TCustomCourbe& operator=(const TCustomCourbe&) = default;
    /// Fields 1 to 15 of a curve line, from field `premier` on.
    void LireChamps(const TListeChamps& f, int premier);
};

/// A curve of a symbol drawing.
class TCourbe : public TCustomCourbe
{
public:
    using TCustomCourbe::TCustomCourbe;
    TCourbe() = default;

protected:
    TCourbe(const TCourbe&) = default;
    TCourbe& operator=(const TCourbe&) = default;
};

/// The curves of a symbol drawing: a plain list (segment optimisations do not
/// apply to curves).
class TListCourbe : public TListObjetV
{
public:
    TCustomCourbe* Courbe(int Index) const { return Objet<TCustomCourbe>(Index); }
};

/// A free curve on a folio of a document.
class TDessinCourbe : public TCourbe
{
public:
    /// A curve on folio AFolio whose other fields are all zero (markers none
    /// of size 0).
    explicit TDessinCourbe(int AFolio);
    TDessinCourbe(int AFolio, TPoint AA1, TPoint AA2);
    /// Reads "Folio·" and the 18 fields of a curve line; EListError,
    /// EConvertError as TCustomCourbe.
    explicit TDessinCourbe(const QString& LigneFichier);

    /// A new TDessinCourbe (default markers) holding a copy.
    TDessinCourbe* Dupliquer() const override;
    /// "Folio·" then the curve line.
    QString EcrireFichier() const;
    /// ATexteFolio, ", " and the curve's information text.
    QString TexteInfo(const QString& ATexteFolio) const;

protected:
    TDessinCourbe(const TDessinCourbe&) = default;
    TDessinCourbe& operator=(const TDessinCourbe&) = default;
};

/// The free curves of a document.
class TListDessinCourbe : public TListObjetAF
{
public:
    TDessinCourbe* Courbe(int Index) const { return Objet<TDessinCourbe>(Index); }
};

/// The tangent (radians, Y upwards) at t = 0.001 of the segment starting at
/// AIndex of TabBezier as last filled.
float TangenteBezier(int AIndex);

/// "Aucune", "Flèche ( vide )", "Flèche ( pleine )"; the empty text for
/// another value.
QString NomExtremiteCourbe(TCourbeTypeExtremite ATipe);
/// The three names in order, for the choice lists of the dialogs.
QStringList NomsExtremiteCourbe();

/// Draws a curve with the rendering state: a solid pen of the curve's width,
/// one cubic segment through the four points in pixels, then its arrows.
void DessinerCourbe(TCanvas& ACanvas, const TCustomCourbe& ACourbe);
/// One arrow head with its apex at ASommet, pointing away from ABase, 2 x
/// ATaille long and 2 x ATaille wide (pixels): outline with the current pen,
/// inside with CouleurSelonMode(AColor) in ABrushStyle. Nothing when the two
/// points are equal.
void DessinerFlecheCourbe(TCanvas& ACanvas, TPoint ABase, TPoint ASommet, TColor AColor, TBrushStyle ABrushStyle,
                          int ATaille);
