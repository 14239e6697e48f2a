#pragma once

#include "foundation/types.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class QPainter;

// Fonts, line styles and colours: the two small value records every drawable
// object carries (TPolice, TTraitStyle), their one-line codecs, their readable
// descriptions, the French names of colours and patterns, installed fonts, and
// the drawing procedures for the program's own dash patterns and turned text.
//
// This is also the one place where the Windows colour value (TColor: red in
// the low byte, negative for system colours) meets QColor.

// --- Colours ---

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clMoneyGreen = 0xC0DCC0;
inline constexpr TColor clSkyBlue = 0xF0CAA6;
inline constexpr TColor clCream = 0xF0FBFF;
inline constexpr TColor clMedGray = 0xA4A0A0;
/// "No colour" (transparent) and "the control's default colour".
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

/// A system colour: the Windows system colour index with the high byte set.
constexpr TColor CouleurSysteme(int index)
{
    return TColor(0xFF000000u | uint32_t(index & 0xFF));
}
inline constexpr TColor clWindow = CouleurSysteme(5);
inline constexpr TColor clWindowText = CouleurSysteme(8);
inline constexpr TColor clHighlight = CouleurSysteme(13);
inline constexpr TColor clHighlightText = CouleurSysteme(14);
inline constexpr TColor clBtnFace = CouleurSysteme(15);
inline constexpr TColor clBtnShadow = CouleurSysteme(16);
inline constexpr TColor clGrayText = CouleurSysteme(17);
inline constexpr TColor clBtnText = CouleurSysteme(18);
inline constexpr TColor clInfoText = CouleurSysteme(23);
inline constexpr TColor clInfoBk = CouleurSysteme(24);

constexpr TColor RGBCouleur(int rouge, int vert, int bleu)
{
    return TColor((rouge & 0xFF) | ((vert & 0xFF) << 8) | ((bleu & 0xFF) << 16));
}
constexpr int RougeCouleur(TColor c)
{
    return c & 0xFF;
}
constexpr int VertCouleur(TColor c)
{
    return (c >> 8) & 0xFF;
}
constexpr int BleuCouleur(TColor c)
{
    return (c >> 16) & 0xFF;
}

/// The colour to paint with: system colours come from the application's
/// palette, clNone is transparent, clDefault is the palette's text colour.
QColor CouleurVersQColor(TColor couleur);
/// The colour value of a QColor (alpha dropped; an invalid or fully
/// transparent colour gives clNone).
TColor QColorVersCouleur(const QColor& couleur);

// --- Fonts ---

/// Style bits of a font, stored as one byte.
enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;

/// A font as the model stores it.
struct TPolice
{
    QString Nom;
    int32_t Haut = 0;   ///< character height, 1/100 mm
    int32_t Angle = 0;  ///< whole degrees
    TColor Color = 0;
    TFontStyles Style = 0;

    friend bool operator==(const TPolice&, const TPolice&) = default;
};

/// Arial, 300, 0°, black, no style.
extern const TPolice PoliceDefautConst;
/// The program's default font, a copy of PoliceDefautConst made at start-up;
/// object constructors and TexteEnPolice take it.
extern TPolice PoliceDefaut;

/// "Nom·Haut·Angle·Color·Style·"
QString PoliceEnTexte(const TPolice& police);
/// Reads a font record; the empty text gives the default font. A short record
/// raises EListError, a field that is not an integer EConvertError; the
/// target is left untouched then.
void TexteEnPolice(const QString& texte, TPolice& police);
/// Copies everything but the angle.
void CopierPolice(const TPolice& source, TPolice& cible);
/// "Arial, 3 mm, 0°, Noir, gras"
QString DescriptionPolice(const TPolice& police);
QString DescriptionPoliceSansCouleur(const TPolice& police);
QString DescriptionPoliceCrochets(const TPolice& police);
QString TextePolice(const TPolice& police);
/// "gras", "italique", "souligné" joined by "+".
QString TexteStylePolice(TFontStyles style);
/// French name of a colour, "inconnue" for system colours, else "RGB(r,g,b)".
QString NomCouleur(TColor couleur);

/// Loads the program's own fonts, compiled into it, into the application's
/// font database: the symbol font "Arial ferolane", which draws U+00A3,
/// U+00A7 and U+2021 as the Ohm, Sigma and Phi signs, and "Arial ferolane
/// indice", the same glyphs under the name the symbols' first field takes;
/// each in regular, bold, italic and bold italic. Called once the
/// application object exists and before anything measures or draws text; a
/// later call does nothing. Answers the files that could not be loaded
/// (empty when all were).
QStringList ChargerPolicesProgramme();

/// The text a painter is given to draw in the font `police`. A picture read
/// by other programs (SVG) carries the text and the font's name, and other
/// programs lack the program's symbol fonts: they are given the Ohm, Sigma
/// and Phi signs those fonts draw for U+00A3, U+00A7 and U+2021, with the
/// same glyphs in these fonts. Every other painter gets the text as it is.
QString TexteDessine(const QPainter& painter, const QString& police, const QString& texte);

/// True when the font is installed, or is a common Windows font whose
/// metric-compatible twin is installed (Arial, Times New Roman, Courier New).
/// A name the system would merely replace by some other font is missing.
/// The program's own fonts count once loaded (ChargerPolicesProgramme).
bool PoliceInstallee(const QString& nom);
inline bool PoliceNonInstallee(const QString& nom)
{
    return !PoliceInstallee(nom);
}

/// A QFont of a face, a pixel height and the style bits.
QFont PoliceQt(const QString& nom, int hauteurPixels, TFontStyles style);
/// Extent of a text in a model font: its height is Haut and its width keeps
/// the text's proportions. (0, 0) when nothing can be measured.
void LargeurTextePolice(const QString& texte, const TPolice& police, TPoint& taille);

/// Set once the user asked not to be asked again about the symbol font.
extern bool NePlusDemanderPoliceSymbole;

// --- Line styles ---

/// Line pattern drawn by the program.
enum TStyloStyle : uint8_t { pSolid, pPoint1, pPoint2, pPoint3, pDot, pDashDot, pPointPerso, pPointBiColor };
/// The platform's pen styles, by their stored ordinals.
enum TPenStyle : uint8_t {
    psSolid,
    psDash,
    psDot,
    psDashDot,
    psDashDotDot,
    psClear,
    psInsideFrame,
    psUserStyle,
    psAlternate
};
/// The platform's brush styles, by their stored ordinals.
enum TBrushStyle : uint8_t {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};
/// How an arc is drawn: open, as a pie, filled, or hatched.
enum TArcStyle : uint8_t {
    asExt,
    asCam,
    asPle,
    asDiagCross,
    asBDiagonal,
    asHorizontal,
    asFDiagonal,
    asVertical,
    asCross
};

/// Line and fill style of a drawing.
struct TTraitStyle
{
    TColor ColorT = 0;
    int32_t Width = 0;
    TStyloStyle StyleL = pSolid;
    TPenStyle StyleR = psSolid;
    TBrushStyle BrushInt = bsSolid;
    TColor ColorInt = 0;

    friend bool operator==(const TTraitStyle&, const TTraitStyle&) = default;
};

/// "ColorT·Width·StyleL·StyleR·BrushInt·ColorInt·"
QString TraitStyleEnTexte(const TTraitStyle& style);
/// Reads the six fields; the three patterns keep the low byte of their value.
/// Errors as TexteEnPolice.
void TexteEnTraitStyle(const QString& texte, TTraitStyle& style);
QString NomStyleTrait(TStyloStyle style, bool unPixel);
/// "Continu", "Pointillé", "Axe"; the empty text for other pen styles.
QString NomStylePinceau(TPenStyle style);
QString NomStyleRemplissage(TBrushStyle style);
QString NomStyleArc(TArcStyle style);
QString DescriptionTraitStyle(const TTraitStyle& style);

/// The user's custom dash: gap and dash lengths (pixels) and the two colours
/// of the custom and two-colour dashes. Set at start-up to 200, 200, black and
/// red.
struct TReglagesPointille
{
    int Longueur1 = 200;
    int Longueur2 = 200;
    TColor Couleur1 = clBlack;
    TColor Couleur2 = clRed;
};
extern TReglagesPointille ReglagesPointille;

// --- Drawing ---

using TTrait = std::pair<TPoint, TPoint>;

/// Dash, gap, dot, gap of the dash-dot pattern, in elevenths of a period.
inline constexpr int MotifTraitStyle[4] = {6, 2, 1, 2};

/// The part of the plane an output shows, in pixels, edges included, already
/// widened by what a line drawn there may spill over it (half the pen).
///
/// The dash walks below take one so that their cost follows what is seen, not
/// the length of the line: a line of a few billion pixels through a small
/// picture walks only the dashes near the picture. Every dash is still placed
/// from the line's start, so those near the zone are exactly the dashes of the
/// whole walk; the others may be left out.
struct TZoneVisible
{
    double Gauche = 0;
    double Haut = 0;
    double Droite = 0;
    double Bas = 0;
};

/// The stretch [ADebut, AFin] of distances from A along AB that lies in the
/// zone widened by AMarge pixels; false when AB misses it (A = B: whether A
/// lies in it, with both distances 0).
bool IntervalleVisible(TPoint a, TPoint b, const TZoneVisible& zone, double marge, double& debut, double& fin);
/// Narrows [APremier, ADernier] to the periods of a walk from A to B that may
/// reach the zone (period k covering the distances k × APeriode to
/// (k + 1) × APeriode from A), with one period to spare on each side for the
/// rounding of dash ends to pixels; false (and the range empty) when none is
/// left. Without a zone the range stays whole.
bool PeriodesVisibles(TPoint a, TPoint b, const TZoneVisible* zone, double periode, int64_t& premier, int64_t& dernier);
/// The zone a painter shows: its device's area seen through the painter's
/// transformation and clipping, widened by AMarge on every side; false
/// without a device or with a transformation that cannot be reversed.
bool ZoneVisiblePainter(const QPainter& painter, double marge, TZoneVisible& zone);

/// Each dash of a dashed line from A to B with a dash length `c` (pixels),
/// in order; with a zone, only those that may reach it (see TZoneVisible).
void ParcourirPointille(TPoint a, TPoint b, int c, const std::function<void(TPoint, TPoint)>& trait,
                        const TZoneVisible* zone = nullptr);
/// Each piece of a dash-dot line from A to B with a period `g` (pixels).
void ParcourirTraitStyle(TPoint a, TPoint b, int g, const std::function<void(TPoint, TPoint)>& trait,
                         const TZoneVisible* zone = nullptr);
std::vector<TTrait> TraitsPointille(TPoint a, TPoint b, int c, const TZoneVisible* zone = nullptr);
std::vector<TTrait> TraitsTraitStyle(TPoint a, TPoint b, int g, const TZoneVisible* zone = nullptr);
/// Draws AB dashed with the painter's pen (dash length: pen width × facteur),
/// walking only the dashes the painter shows. The pen is left solid.
void TracerPointille(QPainter& painter, TPoint a, TPoint b, int facteur);
/// Draws AB with the dash-dot pattern (period: pen width × facteur), walking
/// only the pieces the painter shows. The pen is left solid.
void TracerTraitStyle(QPainter& painter, TPoint a, TPoint b, int facteur);
/// Draws a text turned by 90 degrees (reading upwards) at P. Method 1 writes
/// it directly with `align` (0 left, 2 right, 6 centre of the text at P);
/// methods 2 and 3 go through a picture placed by `align` (0: the text starts
/// at P, 2: it ends at P, 6: centred on P), copied whole (2, white box behind)
/// or only its text pixels (3).
void DessinerTexteVertical(QPainter& painter, TPoint p, const QString& texte, int methode, int align, TColor couleur,
                           int hauteur, TFontStyles style, const QString& police);
