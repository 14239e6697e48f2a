#pragma once

#include "foundation/types.h"

#include <QString>
#include <array>
#include <span>

// Integer geometry of the model: points and boxes in 1/100 mm, y growing down
// the sheet, angles counted from the x axis towards positive y.
//
// Coordinate sums and differences are checked: a result that does not fit 32
// bits raises EIntOverflow instead of wrapping. Reals become coordinates with
// Round (ties to even, ERangeError out of range); grid alignment truncates
// toward zero. Outputs are `var` parameters, as every caller of these
// procedures expects.

/// Where a point lies on an object. The corner and side codes come from the
/// rectangle tests here; the other codes are set by the objects' own hit tests.
enum TPositionSD {
    pBoutQ,  ///< 0
    pBout1,  ///< near the first end
    pBout2,  ///< near the second end
    pEntre,  ///< between the ends
    pDZone,
    cote1,   ///< left side
    cote2,   ///< bottom side
    cote3,   ///< right side
    cote4,   ///< top side
    angle1,  ///< top-left corner
    angle2,  ///< bottom-left corner
    angle3,  ///< bottom-right corner
    angle4,  ///< top-right corner
    ptext,
    BzA1,
    BzA2,
    BzPc1,
    BzPc2,
    BzCbe,
    pFle,
    pLiAt1,
    pLiAt2,
    pNul  ///< nothing
};

/// Which axes a scaling applies to.
enum TDirHV { dirH, dirV, dirHV };

/// A direction on the sheet (y grows downwards), or a side of a symbol. The
/// fixed underlying type lets a value read from a file that names no
/// direction be held and written back as it was; it then acts as no direction.
enum TSens : int32_t { haut, bas, droite, gauche, sensNonValide, centre };

/// The shift of Valeur in a direction: haut (0, -Valeur), bas (0, Valeur),
/// droite (Valeur, 0), gauche (-Valeur, 0); (0, 0) for the other values.
TPoint VecteurSens(int Valeur, TSens Sens);

/// The editor's zoom steps, ascending.
inline constexpr std::array<double, 9> TableZoom{0.2, 0.5, 0.8, 1, 1.5, 2, 4, 6, 8};

/// Returned by DistancePoints when the points are too far apart to measure.
inline constexpr double DistanceInfinie = 1.7e308;

// ---- Points ---------------------------------------------------------------

bool PointsEgaux(TPoint A, TPoint B);
bool PointsDifferents(TPoint A, TPoint B);
/// R = B - A.
void DifferencePoints(TPoint A, TPoint B, TPoint& R);
/// P = P + D.
void AjouterPoint(TPoint& P, TPoint D);
/// Midpoint, each coordinate (A + B) / 2 truncated toward zero.
void MilieuPoints(TPoint A, TPoint B, TPoint& M);
void EchangerPoints(TPoint& A, TPoint& B);
/// Mirror about C: Horizontal gives X = 2 C.X - X, otherwise Y = 2 C.Y - Y.
void MiroirPoint(TPoint& P, TPoint C, bool Horizontal);
/// Turns P about Centre by whole degrees. Quarter turns are exact; any other
/// angle goes through the point's own angle rounded to whole degrees, so a turn
/// and its reverse need not give the point back.
void TournerPoint(TPoint& P, TPoint Centre, int Angle);

/// Scales one coordinate: times Coef when Multiplier, else divided by Coef;
/// a coefficient of exactly 2 doubles or halves (truncating) without rounding.
void EchelleCoordonnee(int& V, bool Multiplier, double Coef);
void EchellePoint(TPoint& P, bool Multiplier, double Coef);
void EchellePointAxe(TPoint& P, bool Multiplier, TDirHV Axe, double Coef);

// ---- Grid -----------------------------------------------------------------

/// Each coordinate becomes Round(Pas x Int(coordinate / Pas)): the multiple of
/// the step toward zero.
void AlignerSurGrille(TPoint& P, double Pas);
void AlignerCoordonneeSurGrille(int& V, double Pas);
/// V / Pas has no fractional part (false for a step of 0).
bool EstMultiple(int V, double Pas);
/// On the grid: exact multiple for steps above 63.5, within 2 of the nearest
/// multiple for smaller steps.
bool SurGrille(int V, double Pas);
/// Both coordinates are exact multiples of the step.
bool PointSurGrilleReel(TPoint P, double Pas);

// ---- Distances and hit tests -----------------------------------------------

/// Euclidean distance; DistanceInfinie when a coordinate difference does not
/// fit 32 bits.
double DistancePoints(TPoint A, TPoint B);
/// Angle of the vector AB in radians, in -pi..pi; 0 when A = B.
double AnglePoints(TPoint A, TPoint B);
/// P lies in the closed rectangle of the corners A and B given in any order.
bool PointDansRectangle(TPoint P, TPoint A, TPoint B);
bool PointSurSegmentHorizontal(TPoint P, TPoint A, TPoint B);
bool PointSurSegmentVertical(TPoint P, TPoint A, TPoint B);
/// Nearness of P to the segment AB within Dist. Code tells an end (pBout1,
/// pBout2) or the inside (pEntre), pNul when nothing is near; Dist is lowered
/// to the best distance found so that a caller scanning many segments keeps the
/// nearest. A segment of zero length is never near.
bool PointPresSegment(TPoint A, TPoint B, TPoint P, TPositionSD& Code, double& Dist);
/// P exactly on a corner (angle1..angle4) or strictly inside a side
/// (cote1..cote4) of the rectangle of top-left A and bottom-right B; Pos is
/// pNul when the answer is false.
bool PositionSurRectangle(TPoint P, TPoint A, TPoint B, TPositionSD& Pos);
/// The first corner (angle1..angle4) within Tolerance of P; Pos is pNul when none.
bool PositionPresCoin(TPoint P, TPoint A, TPoint B, TPositionSD& Pos, double Tolerance);
/// A corner within Tolerance, else the first side (cote1..cote4) within it.
bool PositionPresRectangle(TPoint P, TPoint A, TPoint B, TPositionSD& Pos, double Tolerance);
/// P lies on the circle drawn in the box AB: its distance to the middle of AB
/// is within 5 % of half the horizontal span.
bool PointSurCercle(TPoint P, TPoint A, TPoint B);

// ---- Boxes ----------------------------------------------------------------

/// Smallest box holding A and B.
void UnionTaille(const TTaille& A, const TTaille& B, TTaille& R);
void NormaliserTaille(const TTaille& T, TTaille& R);
/// T = (P.X, P.Y, P.X + Cote, P.Y + Cote).
void TailleDepuisPoint(TPoint P, int Cote, TTaille& T);
void TailleDepuisPoints(TPoint A, TPoint B, TTaille& T);
/// Normalises, then moves each side outward by Marge.
void NormaliserEtAgrandirTaille(TTaille& T, int Marge);
/// The boxes share at least one point (touching edges count); both normalised.
bool TaillesChevauchent(const TTaille& A, const TTaille& B);
/// Box of the points 1 to N (index 0 is not read). N = 0 gives the inverted
/// box (MaxInt, MaxInt, MinInt, MinInt); ERangeError when N is not below the
/// size of the table (the drawing tables hold 101 points, so N <= 100).
void TailleDesPoints(std::span<const TPoint> Points, int N, TTaille& T);

// ---- Texts ----------------------------------------------------------------

/// "[X,Y]"
QString PointEnTexteCrochets(TPoint P);
/// An identity text of an object, its address, stable for its lifetime.
QString PointeurEnTexte(const void* Objet);

// ---- Zoom and angles --------------------------------------------------------

/// The first zoom step strictly above Actuel; false when none.
bool ZoomSuperieur(double& Zoom, double Actuel);
/// The last zoom step strictly below Actuel; false when none.
bool ZoomInferieur(double& Zoom, double Actuel);

double CosDegres(double Angle);
double SinDegres(double Angle);
