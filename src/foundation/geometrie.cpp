/*
 * Integer geometry for drawing coordinates: points, rectangles given by two corners, TTaille
 * boxes, grid snapping, hit tests with a tolerance, zoom steps and direction vectors. Differences
 * and sums are first taken in 64 bits (128 in PointPresSegment) so that intermediate values stay
 * exact near the ends of the 32-bit range. Results go back to int through SubChk, AddChk, MulChk,
 * NegChk, VersInt or Round. Rectangle helpers name corners and sides through Coins, in the order
 * of the angle1..angle4 and cote1..cote4 codes.
 */
#include "foundation/geometrie.h"

#include "foundation/arith.h"
#include "foundation/erreurs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr double DegresVersRadians = std::numbers::pi / 180.0;

bool Tient32(int64_t v)
{
    return v >= INT32_MIN && v <= INT32_MAX;
}

// Segment sides of a rectangle in the order of the side codes cote1..cote4.
struct TCotes
{
    // Side cote1 joins A1 to A2 (x = A.X), cote2 joins A2 to A3 (y = B.Y), cote3 joins A3 to A4 (x
    // = B.X) and cote4 joins A4 to A1 (y = A.Y).
    TPoint A1, A2, A3, A4;  // A, (A.X, B.Y), B, (B.X, A.Y)
};

TCotes Coins(TPoint A, TPoint B)
{
    return {A, TPoint(A.X, B.Y), B, TPoint(B.X, A.Y)};
}

}  // namespace

// ---- Points ---------------------------------------------------------------

bool PointsEgaux(TPoint A, TPoint B)
{
    return A == B;
}

bool PointsDifferents(TPoint A, TPoint B)
{
    return A != B;
}

void DifferencePoints(TPoint A, TPoint B, TPoint& R)
{
    // The vector from A to B (B minus A), not from B to A.
    R = TPoint(SubChk(B.X, A.X), SubChk(B.Y, A.Y));
}

void AjouterPoint(TPoint& P, TPoint D)
{
    P = TPoint(AddChk(P.X, D.X), AddChk(P.Y, D.Y));
}

void MilieuPoints(TPoint A, TPoint B, TPoint& M)
{
    // The midpoint of two 32-bit values always fits; summing in 64 bits keeps it
    // from failing near the ends of the range.
    M = TPoint(static_cast<int>((int64_t(A.X) + B.X) / 2), static_cast<int>((int64_t(A.Y) + B.Y) / 2));
}

void EchangerPoints(TPoint& A, TPoint& B)
{
    std::swap(A, B);
}

void MiroirPoint(TPoint& P, TPoint C, bool Horizontal)
{
    if (Horizontal)
        P.X = VersInt(2 * int64_t(C.X) - P.X);
    else
        P.Y = VersInt(2 * int64_t(C.Y) - P.Y);
}

void TournerPoint(TPoint& P, TPoint Centre, int Angle)
{
    const int64_t dx = int64_t(P.X) - Centre.X;
    const int64_t dy = int64_t(P.Y) - Centre.Y;
    switch (Angle) {
    case 90:
    case -270:
        // Quarter turns are exact integer swaps: P = (10, 0) about (0, 0) turned by 90 gives (0,
        // 10).
        P = TPoint(VersInt(Centre.X - dy), VersInt(Centre.Y + dx));
        return;
    case 180:
    case -180:
        P = TPoint(VersInt(Centre.X - dx), VersInt(Centre.Y - dy));
        return;
    case 270:
    case -90:
        P = TPoint(VersInt(Centre.X + dy), VersInt(Centre.Y - dx));
        return;
    default:
        break;
    }
    const double fx = double(dx);
    const double fy = double(dy);
    const double r = std::sqrt(fx * fx + fy * fy);
    // The centre itself stays where it is.
    if (r == 0)
        return;
    // The point's own angle is taken in whole degrees before turning: the
    // drawings of the program have always been turned this way.
    int a = Round(std::acos(std::clamp(fx / r, -1.0, 1.0)) / DegresVersRadians);
    if (dy < 0)
        a = -a;
    const double t = (double(Angle) + a) * DegresVersRadians;
    P = TPoint(Round(Centre.X + r * std::cos(t)), Round(Centre.Y + r * std::sin(t)));
}

void EchelleCoordonnee(int& V, bool Multiplier, double Coef)
{
    if (Coef == 2) {
        // Halving uses integer division, which truncates toward zero: 5 gives 2 and -5 gives -2.
        V = Multiplier ? MulChk(V, 2) : V / 2;
        return;
    }
    V = Multiplier ? Round(V * Coef) : Round(V / Coef);
}

void EchellePoint(TPoint& P, bool Multiplier, double Coef)
{
    EchelleCoordonnee(P.X, Multiplier, Coef);
    EchelleCoordonnee(P.Y, Multiplier, Coef);
}

void EchellePointAxe(TPoint& P, bool Multiplier, TDirHV Axe, double Coef)
{
    if (Axe == dirH || Axe == dirHV)
        EchelleCoordonnee(P.X, Multiplier, Coef);
    if (Axe == dirV || Axe == dirHV)
        EchelleCoordonnee(P.Y, Multiplier, Coef);
}

// ---- Grid -----------------------------------------------------------------

void AlignerCoordonneeSurGrille(int& V, double Pas)
{
    // Snaps toward zero rather than to the nearest line: with step 5, 17 gives 15 and -17 gives
    // -15.
    V = Round(Pas * std::trunc(V / Pas));
}

void AlignerSurGrille(TPoint& P, double Pas)
{
    AlignerCoordonneeSurGrille(P.X, Pas);
    AlignerCoordonneeSurGrille(P.Y, Pas);
}

bool EstMultiple(int V, double Pas)
{
    const double q = V / Pas;
    // A zero step gives an infinite or NaN quotient, so false.
    return std::isfinite(q) && q == std::trunc(q);
}

bool SurGrille(int V, double Pas)
{
    // Large steps need an exact multiple. Smaller ones accept any value within 2 units of the
    // nearest multiple: with step 10, 21 passes, while 25 rounds to the multiple 2 (half to even
    // in the default rounding mode) and fails at distance 5.
    if (Pas > 63.5)
        return EstMultiple(V, Pas);
    const double q = V / Pas;
    if (!std::isfinite(q))
        return false;
    const double n = std::nearbyint(q);
    return std::fabs(Pas * n - V) <= 2;
}

bool PointSurGrilleReel(TPoint P, double Pas)
{
    return EstMultiple(P.X, Pas) && EstMultiple(P.Y, Pas);
}

// ---- Distances and hit tests -----------------------------------------------

double DistancePoints(TPoint A, TPoint B)
{
    const int64_t dx = int64_t(B.X) - A.X;
    const int64_t dy = int64_t(B.Y) - A.Y;
    // A difference that does not fit 32 bits, as from INT32_MIN to 1, gives DistanceInfinie
    // instead of a huge finite value.
    if (!Tient32(dx) || !Tient32(dy))
        return DistanceInfinie;
    return std::sqrt(double(dx) * double(dx) + double(dy) * double(dy));
}

double AnglePoints(TPoint A, TPoint B)
{
    if (A == B)
        return 0;
    const double dx = double(int64_t(B.X) - A.X);
    const double dy = double(int64_t(B.Y) - A.Y);
    const double a = std::acos(std::clamp(dx / std::sqrt(dx * dx + dy * dy), -1.0, 1.0));
    // Radians from -pi to pi, positive when B is below A in y: from (0, 0) to (0, 5) gives pi/2.
    // Equal points give 0.
    return dy < 0 ? -a : a;
}

bool PointDansRectangle(TPoint P, TPoint A, TPoint B)
{
    return P.X >= std::min(A.X, B.X) && P.X <= std::max(A.X, B.X) && P.Y >= std::min(A.Y, B.Y)
           && P.Y <= std::max(A.Y, B.Y);
}

bool PointSurSegmentHorizontal(TPoint P, TPoint A, TPoint B)
{
    // Only A.Y is tested; B.Y plays no part.
    return P.Y == A.Y && P.X >= std::min(A.X, B.X) && P.X <= std::max(A.X, B.X);
}

bool PointSurSegmentVertical(TPoint P, TPoint A, TPoint B)
{
    return P.X == A.X && P.Y >= std::min(A.Y, B.Y) && P.Y <= std::max(A.Y, B.Y);
}

// Dist is both the tolerance coming in and the best distance found going out; it stays untouched
// when nothing is within it. B is tested after A against the narrowed Dist, so of two ends in
// reach the nearer one wins. A tie goes to B.
bool PointPresSegment(TPoint A, TPoint B, TPoint P, TPositionSD& Code, double& Dist)
{
    Code = pNul;
    if (A == B)
        return false;
    bool trouve = false;
    double d = DistancePoints(P, A);
    if (d <= Dist) {
        Dist = d;
        Code = pBout1;
        trouve = true;
    }
    d = DistancePoints(P, B);
    if (d <= Dist) {
        Dist = d;
        Code = pBout2;
        trouve = true;
    }
    // Exact products: the foot's parameter must be tested strictly inside 0..1.
    const __int128 abx = int64_t(B.X) - A.X;
    const __int128 aby = int64_t(B.Y) - A.Y;
    const __int128 apx = int64_t(P.X) - A.X;
    const __int128 apy = int64_t(P.Y) - A.Y;
    const __int128 produit = abx * apx + aby * apy;
    const __int128 carre = abx * abx + aby * aby;
    // The perpendicular counts only when its foot lies strictly between the ends. It can lower
    // Dist below an end's distance, but the end's code is kept.
    if (produit > 0 && produit < carre) {
        const __int128 croix = abx * apy - aby * apx;
        // For A = (0, 0), B = (10, 0), P = (5, 3) and Dist 4: the ends are about 5.83 away,
        // produit = 50 lies inside 0..100, croix = 30, and dp = 3, so Dist becomes 3 and Code
        // pEntre.
        const long double dp = std::fabs(static_cast<long double>(croix)) / std::sqrt(static_cast<long double>(carre));
        if (dp <= Dist) {
            Dist = static_cast<double>(dp);
            if (!trouve)
                Code = pEntre;
            trouve = true;
        }
    }
    return trouve;
}

bool PositionSurRectangle(TPoint P, TPoint A, TPoint B, TPositionSD& Pos)
{
    const TCotes c = Coins(A, B);
    Pos = pNul;
    if (P == c.A1)
        Pos = angle1;
    else if (P == c.A2)
        Pos = angle2;
    else if (P == c.A3)
        Pos = angle3;
    else if (P == c.A4)
        Pos = angle4;
    else if (P.X == A.X && A.Y < P.Y && P.Y < B.Y)
        Pos = cote1;
    else if (P.Y == B.Y && A.X < P.X && P.X < B.X)
        Pos = cote2;
    else if (P.X == B.X && A.Y < P.Y && P.Y < B.Y)
        Pos = cote3;
    else if (P.Y == A.Y && A.X < P.X && P.X < B.X)
        Pos = cote4;
    return Pos != pNul;
}

bool PositionPresCoin(TPoint P, TPoint A, TPoint B, TPositionSD& Pos, double Tolerance)
{
    const TCotes c = Coins(A, B);
    Pos = pNul;
    // The first corner in A1..A4 order within the tolerance wins, not the nearest one.
    if (DistancePoints(P, c.A1) <= Tolerance)
        Pos = angle1;
    else if (DistancePoints(P, c.A2) <= Tolerance)
        Pos = angle2;
    else if (DistancePoints(P, c.A3) <= Tolerance)
        Pos = angle3;
    else if (DistancePoints(P, c.A4) <= Tolerance)
        Pos = angle4;
    return Pos != pNul;
}

bool PositionPresRectangle(TPoint P, TPoint A, TPoint B, TPositionSD& Pos, double Tolerance)
{
    if (PositionPresCoin(P, A, B, Pos, Tolerance))
        return true;
    const TCotes c = Coins(A, B);
    double dist = Tolerance;
    TPositionSD code;
    // The else-if chain stops at the first side within the tolerance, in cote1..cote4 order. The
    // end or between code from PointPresSegment is not used.
    if (PointPresSegment(c.A1, c.A2, P, code, dist))
        Pos = cote1;
    else if (PointPresSegment(c.A2, c.A3, P, code, dist))
        Pos = cote2;
    else if (PointPresSegment(c.A3, c.A4, P, code, dist))
        Pos = cote3;
    else if (PointPresSegment(c.A4, c.A1, P, code, dist))
        Pos = cote4;
    else
        Pos = pNul;
    return Pos != pNul;
}

bool PointSurCercle(TPoint P, TPoint A, TPoint B)
{
    TPoint m;
    MilieuPoints(A, B, m);
    // Half the span as a length: a circle drawn from right to left is hit too.
    const double h = std::fabs(double(int64_t(m.X) - A.X));
    const double d = DistancePoints(P, m);
    return d >= h - h / 20 && d <= h + h / 20;
}

// ---- Boxes ----------------------------------------------------------------

void UnionTaille(const TTaille& A, const TTaille& B, TTaille& R)
{
    // The boxes are expected to be normalised already; NormaliserTaille swaps the corners that are
    // reversed.
    R = TTaille(std::min(A.Xmin, B.Xmin), std::min(A.Ymin, B.Ymin), std::max(A.Xmax, B.Xmax), std::max(A.Ymax, B.Ymax));
}

void NormaliserTaille(const TTaille& T, TTaille& R)
{
    R = TTaille(std::min(T.Xmin, T.Xmax), std::min(T.Ymin, T.Ymax), std::max(T.Xmin, T.Xmax), std::max(T.Ymin, T.Ymax));
}

void TailleDepuisPoint(TPoint P, int Cote, TTaille& T)
{
    // A square of side Cote with P as its minimum corner.
    T = TTaille(P.X, P.Y, AddChk(P.X, Cote), AddChk(P.Y, Cote));
}

void TailleDepuisPoints(TPoint A, TPoint B, TTaille& T)
{
    NormaliserTaille(TTaille(A.X, A.Y, B.X, B.Y), T);
}

void NormaliserEtAgrandirTaille(TTaille& T, int Marge)
{
    TTaille n;
    NormaliserTaille(T, n);
    T = TTaille(SubChk(n.Xmin, Marge), SubChk(n.Ymin, Marge), AddChk(n.Xmax, Marge), AddChk(n.Ymax, Marge));
}

bool TaillesChevauchent(const TTaille& A, const TTaille& B)
{
    // Closed ranges: boxes that only touch still overlap.
    return A.Xmin <= B.Xmax && B.Xmin <= A.Xmax && A.Ymin <= B.Ymax && B.Ymin <= A.Ymax;
}

void TailleDesPoints(std::span<const TPoint> Points, int N, TTaille& T)
{
    // Points are read from index 1 to N, so index 0 is skipped and index N must exist: with 4
    // points, N = 3 reads 1..3 and N = 4 throws.
    if (N >= 0 && static_cast<size_t>(N) >= Points.size())
        throw ERangeError();
    // With N at 0 or below, the loop does not run and the box stays inverted (min above max).
    T = TTaille(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN);
    for (int i = 1; i <= N; ++i) {
        const TPoint& p = Points[i];
        T.Xmin = std::min(T.Xmin, p.X);
        T.Ymin = std::min(T.Ymin, p.Y);
        T.Xmax = std::max(T.Xmax, p.X);
        T.Ymax = std::max(T.Ymax, p.Y);
    }
}

// ---- Texts ----------------------------------------------------------------

QString PointEnTexteCrochets(TPoint P)
{
    // For example "[12,-5]".
    return QStringLiteral("[%1,%2]").arg(P.X).arg(P.Y);
}

QString PointeurEnTexte(const void* Objet)
{
    return QString::asprintf("%p", Objet);
}

// ---- Zoom and angles --------------------------------------------------------

bool ZoomSuperieur(double& Zoom, double Actuel)
{
    // Takes the first entry, in table order, above Actuel. Zoom is left unchanged when the
    // function returns false.
    for (double z : TableZoom)
        if (z > Actuel) {
            Zoom = z;
            return true;
        }
    return false;
}

bool ZoomInferieur(double& Zoom, double Actuel)
{
    // Scans from the table's end for the last entry below Actuel.
    for (auto it = TableZoom.rbegin(); it != TableZoom.rend(); ++it)
        if (*it < Actuel) {
            Zoom = *it;
            return true;
        }
    return false;
}

double CosDegres(double Angle)
{
    return std::cos(Angle * DegresVersRadians);
}

double SinDegres(double Angle)
{
    return std::sin(Angle * DegresVersRadians);
}

TPoint VecteurSens(int Valeur, TSens Sens)
{
    switch (Sens) {
    case haut:
        // y grows downward, so up is a negative Y: 5 with haut gives (0, -5).
        return TPoint(0, NegChk(Valeur));
    case bas:
        return TPoint(0, Valeur);
    case droite:
        return TPoint(Valeur, 0);
    case gauche:
        return TPoint(NegChk(Valeur), 0);
    default:
        // Any other TSens value gives the null vector.
        return TPoint(0, 0);
    }
}
