#pragma once

#include "foundation/police.h"
#include "model/avecfolio.h"
#include "model/natureobjet.h"

#include <QString>
#include <cstdint>
#include <span>

class TArc;
class TCanvas;
struct TRectPixel;

/// Kind of a drawing without text. The three arc kinds keep an arc in the
/// fields of the two-point shape: A1 the centre, A2.X the start angle, A2.Y
/// the end angle (degrees, counter-clockwise), Style.ColorInt the radius.
enum TDessinSansTexte : uint8_t {
    dst_rect,    ///< rectangle A1-A2
    dst_recA,    ///< rectangle with rounded corners
    dst_lign,    ///< line A1-A2
    dst_cerc,    ///< ellipse inscribed in the rectangle A1-A2
    dst_arcExt,  ///< arc, outline only (DXF import)
    dst_arcCam,  ///< arc with its two radii
    dst_arcPle   ///< filled pie
};

/// Kind of a drawing with text.
enum TDessinAvecTexte : uint8_t {
    dat_fct,   ///< function box: a rectangle with a text
    dat_flV,   ///< voltage arrow: line A1-A2, arrowhead at A2
    dat_flI,   ///< current arrow: an arrowhead at A2 pointing from A1
    dat_flD,   ///< double arrow
    dat_flCs,  ///< dimension: a double arrow whose text is its length
    dat_flCc   ///< dimension with attach lines
};

/// The construction points of a dimension with attach lines: C-D the arrow,
/// G-E and H-F the attach lines.
struct T6Points
{
    TPoint C, D, E, F, G, H;
};

/// Where a point lies seen from A1 (y grows down the sheet).
enum TQuadrant : uint8_t { qdNE, qdNO, qdSo, qdSE };

/// A drawing defined by two points A1 and A2 (1/100 mm) and a line style, on
/// one sheet. Drawings are never mirrored.
class TCustomDessin : public TAvecFolio
{
public:
    /// Both points (0, 0) and a zero style.
    explicit TCustomDessin(int AFolio = 0) : TAvecFolio(AFolio) {}
    TCustomDessin(int AFolio, TPoint AA1, TPoint AA2, const TTraitStyle& AStyle)
        : TAvecFolio(AFolio), A1(AA1), A2(AA2), Style(AStyle)
    {
    }

    TPoint A1;
    TPoint A2;
    TTraitStyle Style;

    /// The folio, A1, A2 and Style; Source must be a TCustomDessin.
    void Assign(const TAncetre& Source) override;
    /// Both points scaled (EchellePointAxe).
    void Agrandir(double Coef, bool Plus, TDirHV AdirHV) override;
    /// Both points lie in the rectangle.
    bool DansRectangle(TPoint AA1, TPoint AA2) const override;
    void Deplacer(TPoint Dep) override;
    /// Does nothing: drawings are not mirrored.
    void Miroir2D(TPoint Paxe, bool Hori) override;
    void Tourner(TPoint Paxe, int Angle) override;

    void Permuter();
    void SauverA1A2(TPoint& P1, TPoint& P2) const;
    void RestaurerA1A2(TPoint P1, TPoint P2);
    /// Line and fill colour black.
    void InitColor();
    bool MemeCouleurTI() const { return Style.ColorT == Style.ColorInt; }

    /// The normalised box of A1 and A2 (the arc kinds give the arc's box).
    virtual void CalculerTaille(TTaille& Taille) const;
    TTaille Taille() const;
    /// Width and height of Taille (EIntOverflow beyond 32 bits).
    int TailleH() const;
    int TailleV() const;

    double Longueur() const;
    bool IsVertical() const { return A1.X == A2.X; }
    bool IsHorizontal() const { return A1.Y == A2.Y; }
    /// arccos((A2.X - A1.X) / Longueur) in degrees, 0 to 180, whichever side
    /// of A1 the point A2 lies vertically; 0 for a zero length.
    double AngleR() const;
    int AngleI() const;

protected:
    TCustomDessin(const TCustomDessin&) = default;
    TCustomDessin& operator=(const TCustomDessin&) = default;
};

/// A drawing without text: rectangle, rounded rectangle, line, ellipse or arc.
/// The reference frames and the margin preview are made of them too.
class TDessinDsT : public TCustomDessin
{
public:
    /// A rectangle at (0, 0), nature noNone.
    explicit TDessinDsT(int AFolio = 0) : TCustomDessin(AFolio) {}
    TDessinDsT(int AFolio, TDessinSansTexte ATipe, TPoint AA1, TPoint AA2, const TTraitStyle& AStyle)
        : TCustomDessin(AFolio, AA1, AA2, AStyle), Tipe(ATipe)
    {
    }
    /// Reads a record line (see EcrireFichier): EListError for a short line,
    /// EConvertError for a field that is not an integer.
    explicit TDessinDsT(const QString& LigneFichier);

    TDessinSansTexte Tipe = dst_rect;
    TNatureObjet NatureObjet = noNone;

    /// Reads fields 0 to 12 of a record line; the two kinds keep the low byte
    /// of their value.
    void Lire(const QString& LigneFichier);
    /// "x1·y1·x2·y2·Tipe·Folio·ColorT·Width·StyleL·StyleR·BrushInt·ColorInt·NatureObjet·0·"
    QString EcrireFichier() const;

    /// TCustomDessin.Assign, Tipe and NatureObjet; Source must be a TDessinDsT.
    void Assign(const TAncetre& Source) override;
    TDessinDsT* Dupliquer() const override;
    /// The arc kinds scale their centre and radius; the others both points.
    void Agrandir(double Coef, bool Plus, TDirHV AdirHV) override;
    /// The arc kinds test their centre only.
    bool DansRectangle(TPoint AA1, TPoint AA2) const override;
    /// The arc kinds move A1 only (A2 holds angles).
    void Deplacer(TPoint Dep) override;
    /// The arc kinds turn their centre and their angles.
    void Tourner(TPoint Paxe, int Angle) override;
    void CalculerTaille(TTaille& Taille) const override;

    bool IsArc() const { return Tipe == dst_arcExt || Tipe == dst_arcCam || Tipe == dst_arcPle; }
    bool IsLigne() const { return Tipe == dst_lign; }
    bool IsLigneHori() const { return IsLigne() && A1.Y == A2.Y; }
    bool IsLigneVerti() const { return IsLigne() && A1.X == A2.X; }
    /// A line of zero length.
    bool IsPoint() const { return IsLigne() && A1 == A2; }
    /// A horizontal line whose Y lies in the rectangle's Y range and whose X
    /// range holds the rectangle's left or right side (bounds included).
    bool IsLigneHoriEtCoupeRectangle(TPoint AA1, TPoint AA2) const;
    bool IsLigneVertiEtCoupeRectangle(TPoint AA1, TPoint AA2) const;
    /// A1 for the arc kinds, else the midpoint of A1 and A2.
    TPoint Centre() const;

    /// The arc the fields stand for (its style from the arc kind, left as it
    /// was for the other kinds; group 0).
    void VersArc(TArc& AArcCible) const;
    /// Takes an arc: its kind from the arc style (dst_arcExt for the open and
    /// the hatched styles), solid line pattern and clear fill.
    void DepuisArc(const TArc& AArcSource);
    /// Rectangles, rounded rectangles and ellipses: A1 top-left, A2
    /// bottom-right.
    void Ordonner();
    /// The shape can be drawn: the two points differ (in both axes for a
    /// rounded rectangle); the arc kinds always.
    bool DessinValide() const;
    /// The smaller side of the box of A1 and A2 is at least AArcRadius.
    bool RadiusRoundRectValide(int AArcRadius) const;

    /// "rectangle", "rectangle arrondi", "ligne", "cercle", "Arc import DXF".
    QString TexteNature() const;
    /// ATexteFolio, ", ", the kind, ", ", then the arc's text or the two points
    /// and the line style.
    QString TexteInfo(const QString& ATexteFolio) const;

protected:
    TDessinDsT(const TDessinDsT&) = default;
    TDessinDsT& operator=(const TDessinDsT&) = default;
};

/// A drawing with a text: function box, arrows and dimensions.
class TDessinDaT : public TCustomDessin
{
public:
    /// Every field zero or empty (the editor fills a new one).
    explicit TDessinDaT(int AFolio = 0) : TCustomDessin(AFolio) {}
    /// Reads a record line (see EcrireFichier): EListError for a short line,
    /// EConvertError for a field that is not an integer.
    explicit TDessinDaT(const QString& LigneFichier);

    TDessinAvecTexte Tipe = dat_fct;
    /// Where the text is written.
    TPoint PosT;
    QString Text;
    TPolice Police;
    /// Length of the attach lines of a dimension, 1/100 mm.
    int DAttache = 0;

    /// "x1·y1·x2·y2·Tipe·xT·yT·Folio·<6 style fields>·Text·<5 font fields>·DAttache·0·"
    QString EcrireFichier() const;

    /// TCustomDessin.Assign, Tipe, PosT, Text, Police and DAttache; Source
    /// must be a TDessinDaT.
    void Assign(const TAncetre& Source) override;
    TDessinDaT* Dupliquer() const override;
    /// The points and PosT scaled; the font height and DAttache as lengths.
    void Agrandir(double Coef, bool Plus, TDirHV AdirHV) override;
    void Deplacer(TPoint Dep) override;
    void Miroir2D(TPoint Paxe, bool Hori) override;
    void Tourner(TPoint Paxe, int Angle) override;
    /// The box of A1 and A2 (a dimension with attach lines adds E and F).
    void CalculerTaille(TTaille& Taille) const override;

    /// Function boxes only: A1 top-left, A2 bottom-right.
    void Ordonner();
    bool IsCotationSimple() const { return Tipe == dat_flCs; }
    bool IsCotationAvecLigneAttache() const { return Tipe == dat_flCc; }
    bool IsCotationSimpleOuAvecLigne() const { return IsCotationSimple() || IsCotationAvecLigneAttache(); }
    bool IsTexteH() const { return Police.Angle == 0; }
    bool IsTexteV() const { return Police.Angle != 0; }

    /// The length in millimetres at the document scale: "12.5 mm". A scale of
    /// 0 counts as 1.
    QString TexteCotation(double AFacteurEchelle) const;
    /// Text = TexteCotation.
    void SynchroniserCotation(double AFacteurEchelle);
    /// The font angle that makes the text follow the line and read from left
    /// to right.
    void SynchroniserPoliceAngle();
    /// Function boxes and current arrows angle 0; voltage and double arrows
    /// follow their line; dimensions keep their angle.
    void AffecterPoliceSelonDessin();
    /// The first position of the text of a new drawing, by kind.
    void PositionnerTexteInitial(bool ASynchroniserPoliceAngle);
    /// C, E and G at A1, D, F and H at A2; true.
    bool CalculerPointCotation(T6Points& AT6) const;
    /// APg on the arrow C-D of a horizontal or vertical drawing (Pos pFle);
    /// false with Pos pNul otherwise.
    bool PointSur(TPoint APg, TPositionSD& Pos) const;
    TQuadrant Quadrant(TPoint AP) const;

    /// "fonction", "tension", "courant", "double flèche", "Double flèche
    /// cotation", "Cotation avec ligne d'attache".
    QString TexteNature() const;
    QString TexteTypeDat() const { return QString(); }
    QString TexteInfo(const QString& ATexteFolio) const;

protected:
    TDessinDaT(const TDessinDaT&) = default;
    TDessinDaT& operator=(const TDessinDaT&) = default;
};

/// Drawings without text (a document's, a title block's, a frame's). Only
/// EffacerFolio and SupprimerPoint free drawings.
class TListDst : public TListObjetAF
{
public:
    TDessinDsT* Dessin(int Index) const { return Objet<TDessinDsT>(Index); }

    /// Frees and removes, from the end, every line of zero length.
    void SupprimerPoint();
    /// The line colour of every drawing, and the fill colour of all but the
    /// arc kinds (whose fill colour field holds the radius).
    void ModifierCouleur(TColor ANewColor);
    int NbObjet(int AFolio, TNatureObjet ANatureObjet) const;
    /// The horizontal (vertical) drawing of greatest positive length, the
    /// first of equal ones; null when none. The arc kinds do not count.
    TDessinDsT* PlusLongHorizontal() const;
    TDessinDsT* PlusLongVertical() const;
    /// 1 by A1.Y, 2 by A1.X (equal keys keep their order); other codes
    /// change nothing.
    void TrierSelonOrdre(int ACode, TTriAlpha ATriAlpha) override;
};

/// "Nom" of a kind without text (empty for a value no kind has).
QString TexteNatureDessinDsT(TDessinSansTexte ATipe);
QString TexteNatureDessinDaT(TDessinAvecTexte ATipe);

// ---- Drawing on the canvas layer (printing, PDF, pictures, previews) ----
//
// Under the rendering state ParamCanvas: points through PointEcran, lengths
// through LongueurEcran, line widths LongueurEcran(Width x FacteurTrait),
// colours through the colour policy.

/// A drawing without text: fill by its fill style, then its outline by its
/// pen style (solid, dotted, dash-dot); a line in its line pattern; the arc
/// kinds as arcs. Rounded corners are 4 mm, and a rectangle too small for
/// them is drawn as an ellipse.
void DessinerDessinDsT(TCanvas& ACanvas, const TDessinDsT& ADessin);
/// A drawing with text: APartie 0 the graphics then the text, 1 the text, 2
/// the text when horizontal, 3 the text when not horizontal, 4 the graphics;
/// any other value nothing. The text is not drawn when its output height is
/// 0 (a zoom of 0).
void DessinerDessinDaT(TCanvas& ACanvas, const TDessinDaT& ADessin, int APartie);
/// Fills a shape (AForme 1 rectangle, 2 rounded rectangle with corner ellipse
/// ACoin when ACoinValide, else an ellipse, 3 ellipse) in AColor (already
/// under the colour policy): solid, nothing when clear, hatched lines 2 mm
/// apart for the six hatches.
void RemplirFormeDessin(TCanvas& ACanvas, int AForme, TPoint P1, TPoint P2, bool ACoinValide, int ACoin, TColor AColor,
                        TBrushStyle AStyle);
/// Hatches a shape (HachurerForme) with a 0.1 mm pen in AColor, lines 2 mm
/// apart.
void HachurerPolygone(TCanvas& ACanvas, int AForme, const TRectPixel& ARect, int ANbPoints,
                      std::span<const TPoint> APoints, TColor AColor, TBrushStyle AStyle);
/// The opaque colour of a colour value for the rounded outlines; a system
/// colour (negative) gives black.
TColor CouleurGDIPlus(TColor AColor);
