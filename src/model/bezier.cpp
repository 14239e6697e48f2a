/*
 * Samples cubic Bezier paths so that they can be measured, hit-tested and drawn. DistanceEntiere
 * gives integer leg lengths. NbPasSegment turns the length of a segment's control polygon into a
 * sample count, and PointBezier evaluates each sample. ParcourirBezier and PointProcheDeBezier
 * walk a path three points at a time with that same count, so both see identical samples.
 * AngleTangenteBezier builds de Casteljau points at a single t instead.
 */
#include "model/bezier.h"

#include "foundation/arith.h"
#include "foundation/erreurs.h"
#include "model/canvas.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <numbers>

TTabBezier TabBezier{};

int64_t DistanceEntiere(int X1, int Y1, int X2, int Y2)
{
    // |dx| and |dy| stay below 2^32, so e stays below 2^65 and the steps,
    // from at most 2^64, end below 2^53.
    const uint64_t dx = uint64_t(std::abs(int64_t(X2) - X1));
    const uint64_t dy = uint64_t(std::abs(int64_t(Y2) - Y1));
    const unsigned __int128 e = (unsigned __int128)dx * dx + (unsigned __int128)dy * dy;
    // The 64-bit branch serves ordinary lengths and the 128-bit branch the rest; both start Newton
    // at ceil(e / 2). E.g. dx 3, dy 4: e 25, x goes 13, 7, 5, 5.
    if (e <= UINT64_MAX) {
        const uint64_t e64 = uint64_t(e);
        // This is (e64 + 1) / 2 written so that it cannot wrap when e64 is UINT64_MAX.
        uint64_t x = e64 / 2 + (e64 & 1);
        // The x > 0 test guards the division: for e 0, x starts at 0 and 0 is returned.
        for (int i = 0; i < 12 && x > 0; ++i)
            x = (x + e64 / x) / 2;
        return int64_t(x);
    }
    unsigned __int128 x = (e + 1) / 2;
    for (int i = 0; i < 12 && x > 0; ++i)
        x = (x + e / x) / 2;
    return int64_t(x);
}

TPoint PointBezier(TPoint P0, TPoint P1, TPoint P2, TPoint P3, float t)
{
    const float u = 1 - t;
    // Bernstein weights. E.g. t 0.5 gives 0.125, 0.375, 0.375, 0.125; X values 0, 0, 100, 100 then
    // give 37.5 + 12.5 = 50.
    const float b0 = u * u * u;
    const float b1 = 3 * t * u * u;
    const float b2 = 3 * t * t * u;
    const float b3 = t * t * t;
    const auto coordonnee = [&](int a, int b, int c, int d) {
        const double v = double(b0) * a + double(b1) * b + double(b2) * c + double(b3) * d;
        return Round(std::clamp(v, double(std::min({a, b, c, d})), double(std::max({a, b, c, d}))));
    };
    return TPoint(coordonnee(P0.X, P1.X, P2.X, P3.X), coordonnee(P0.Y, P1.Y, P2.Y, P3.Y));
}

TPoint InterpolerPoints(TPoint A, TPoint B, float t)
{
    const float u = 1 - t;
    // E.g. t 0.25, A.X 100, B.X 0 gives 25.
    return TPoint(Round(double(t) * A.X + double(u) * B.X), Round(double(t) * A.Y + double(u) * B.Y));
}

float AngleVecteur(double dx, double dy)
{
    // Below 0.001 the vector counts as vertical, so atan never divides by a tiny dx; dy <= 0 is
    // upward on screen.
    if (std::fabs(dx) < 0.001)
        return dy <= 0 ? 1.5707964f : 4.712389f;
    // atan gives the angle of a rightward vector, and a leftward one is mirrored as pi - a: (-1,
    // -1) gives a = pi/4, answer 3pi/4.
    const double a = std::atan(-dy / std::fabs(dx));
    return float(dx > 0 ? a : std::numbers::pi - a);
}

namespace {

void VerifierChemin(std::span<const TPoint> points, int high, int nb)
{
    // After this check, the walks read APoints[i] for every i < ANbPoints without any further
    // test.
    if (high < 3 || nb > int(points.size()) || high >= int(points.size()))
        throw ERangeError();
}

int Canal(int couleur, int decalage)
{
    // One 8-bit channel; shifts 0, 8 and 16 pick the three bytes the shading blends.
    return (couleur >> decalage) & 0xFF;
}

/// The number of points a segment is walked in: one per 8 units of the
/// length of its control polygon, at least one, at most PasMaxSegmentBezier.
int NbPasSegment(TPoint p0, TPoint p1, TPoint p2, TPoint p3)
{
    // Each leg is below 2^53: the sum fits.
    const int64_t l = DistanceEntiere(p0.X, p0.Y, p1.X, p1.Y) + DistanceEntiere(p1.X, p1.Y, p2.X, p2.Y)
                      + DistanceEntiere(p2.X, p2.Y, p3.X, p3.Y);
    // E.g. legs 100, 60 and 100 give 260 / 8 = 32 samples; a segment with four equal points still
    // gets 1.
    return int(std::clamp<int64_t>(l / 8, 1, PasMaxSegmentBezier));
}

}  // namespace

void ParcourirBezier(std::span<const TPoint> APoints, int AHigh, int ANbPoints, TTaille& ARect, int64_t& ALongueur,
                     int AColor1, int AColor2, int AMode, TCanvas* ACanvas)
{
    VerifierChemin(APoints, AHigh, ANbPoints);
    // Modes outside 1..4 drop the canvas, so the walk only measures even if a canvas is passed.
    TCanvas* canvas = AMode >= 1 && AMode <= 4 ? ACanvas : nullptr;
    if (canvas) {
        canvas->SetStyleStylo(psSolid);
        canvas->SetCouleurStylo(AColor2);
        canvas->SetCouleurPinceau(AColor1);
    }
    // Read before ALongueur is reset below; kept at least 8 so that mode 3's ratio never divides
    // by zero.
    const double total = double(std::max<int64_t>(ALongueur, 8));
    ARect = TTaille(APoints[3].X, APoints[3].Y, APoints[0].X, APoints[0].Y);
    if (canvas)
        canvas->MoveTo(APoints[0]);
    ALongueur = 0;
    // Starts at the path's first point, so the first sample's length is measured from it.
    TPoint precedent = APoints[0];
    // Segments share their ends: segment i uses points i-3..i, so ANbPoints 7 gives two segments.
    for (int i = 3; i < ANbPoints; i += 3) {
        const TPoint p0 = APoints[i - 3], p1 = APoints[i - 2], p2 = APoints[i - 1], p3 = APoints[i];
        const int pas = NbPasSegment(p0, p1, p2, p3);
        const float dt = 1.0f / float(pas);
        float t = 0;
        for (int k = 0; k < pas; ++k) {
            // t is advanced before evaluating, so samples run from dt to 1 and a segment's start
            // (the previous end) is not sampled again.
            t += dt;
            const TPoint p = PointBezier(p0, p1, p2, p3, t);
            // A sample rounding to the previous pixel draws nothing, leaves the box alone and adds
            // no length.
            if (p == precedent)
                continue;
            if (canvas) {
                switch (AMode) {
                case 1:
                    canvas->LineTo(p);
                    break;
                case 2:
                    canvas->Pixel(p, AColor2);
                    break;
                case 3: {
                    // A single segment shades by t; longer paths shade by the share of the total
                    // walked so far. E.g. channel 0 in AColor2 and 200 in AColor1 at f 0.25 gives
                    // 50.
                    const double f = ANbPoints == 4 ? double(t) : double(ALongueur) / total;
                    auto canal = [&](int d) {
                        const int c2 = Canal(AColor2, d);
                        return std::clamp(int(std::lrint(c2 + (Canal(AColor1, d) - c2) * f)), 0, 255);
                    };
                    canvas->SetCouleurStylo(canal(0) | (canal(8) << 8) | (canal(16) << 16));
                    canvas->LineTo(p);
                    break;
                }
                case 4:
                    canvas->Ellipse(TRectPixel(p.X - 4, p.Y - 4, p.X + 4, p.Y + 4));
                    // The pause and event processing run on the calling thread for every drawn
                    // sample, so the trace appears step by step.
                    QThread::msleep(10);
                    QCoreApplication::processEvents();
                    break;
                default:
                    break;
                }
            }
            if (p.X < ARect.Xmin)
                ARect.Xmin = p.X;
            else if (p.X > ARect.Xmax)
                ARect.Xmax = p.X;
            if (p.Y < ARect.Ymin)
                ARect.Ymin = p.Y;
            else if (p.Y > ARect.Ymax)
                ARect.Ymax = p.Y;
            // Throws EIntOverflow instead of wrapping when the summed length exceeds int64.
            if (__builtin_add_overflow(ALongueur, DistanceEntiere(precedent.X, precedent.Y, p.X, p.Y), &ALongueur))
                throw EIntOverflow();
            precedent = p;
        }
    }
}

bool PointProcheDeBezier(std::span<const TPoint> APoints, int AHigh, int ANbPoints, float& AT, int& AIndex,
                         int ADistance, int AY, int AX)
{
    // Unlike ParcourirBezier, a short path answers false rather than throwing.
    if (AHigh < 3 || ANbPoints < 4)
        return false;
    VerifierChemin(APoints, AHigh, ANbPoints);
    // Widened to 64 bits so that AX ± ADistance cannot overflow int.
    const int64_t gauche = int64_t(AX) - ADistance, droite = int64_t(AX) + ADistance;
    const int64_t haut = int64_t(AY) - ADistance, bas = int64_t(AY) + ADistance;
    // The first matching sample in path order wins, not the nearest one.
    for (int i = 3; i < ANbPoints; i += 3) {
        const TPoint p0 = APoints[i - 3], p1 = APoints[i - 2], p2 = APoints[i - 1], p3 = APoints[i];
        const int pas = NbPasSegment(p0, p1, p2, p3);
        const float dt = 1.0f / float(pas);
        float t = 0;
        for (int k = 0; k < pas; ++k) {
            t += dt;
            const TPoint p = PointBezier(p0, p1, p2, p3, t);
            if (p.X >= gauche && p.X < droite && p.Y >= haut && p.Y < bas) {
                AIndex = i - 3;
                AT = t;
                return true;
            }
        }
    }
    return false;
}

float AngleTangenteBezier(std::span<const TPoint> APoints, int AHigh, float t, int AIndex)
{
    if (t < 0 || t > 1)
        return 0;
    // AIndex + 3 is computed in 64 bits so that a large AIndex cannot wrap past the check.
    if (AIndex < 0 || int64_t(AIndex) + 3 > AHigh || AHigh >= int(APoints.size()))
        throw ERangeError();
    const TPoint p0 = APoints[AIndex], p1 = APoints[AIndex + 1], p2 = APoints[AIndex + 2], p3 = APoints[AIndex + 3];
    // De Casteljau at t: each interpolation runs from the earlier point (t = 0)
    // to the later one.
    const TPoint q0 = InterpolerPoints(p1, p0, t);
    const TPoint q1 = InterpolerPoints(p2, p1, t);
    const TPoint q2 = InterpolerPoints(p3, p2, t);
    // Second de Casteljau level: the vector from r0 to r1 gives the tangent direction at t.
    const TPoint r0 = InterpolerPoints(q1, q0, t);
    const TPoint r1 = InterpolerPoints(q2, q1, t);
    // The differences are taken in 64 bits so that coordinates at opposite ends of the int range
    // do not overflow.
    return AngleVecteur(double(int64_t(r1.X) - r0.X), double(int64_t(r1.Y) - r0.Y));
}
