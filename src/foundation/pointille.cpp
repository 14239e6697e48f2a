/*
 * Walks the custom dash and the two-colour dash along a segment from A to B, and draws them with a
 * QPainter. Each walker reads the lengths and colours from ReglagesPointille and gets the
 * direction and length of AB. It places the start of every period at k × period from A, so
 * rounding never builds up along the line. PeriodesVisibles narrows the periods to those that may
 * reach the painter's visible zone. The Tracer functions build that zone from the painter and give
 * the walkers a lambda that draws each piece.
 */
#include "foundation/pointille.h"

#include "foundation/arith.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

void DefinirLongueursPointille(int Longueur1, int Longueur2)
{
    // Both lengths are raised to 5 pixels, so a 0 or a negative value still gives a walk that
    // advances: 3 and 12 are stored as 5 and 12.
    ReglagesPointille.Longueur1 = std::max(Longueur1, 5);
    ReglagesPointille.Longueur2 = std::max(Longueur2, 5);
}

void DefinirCouleursPointille(TColor Couleur1, TColor Couleur2, TNiveauGris Mode)
{
    switch (Mode) {
    case ngNB:
        ReglagesPointille.Couleur1 = clBlack;
        ReglagesPointille.Couleur2 = clBlack;
        break;
    case ngNG:
        ReglagesPointille.Couleur1 = CouleurEnGris(Couleur1);
        ReglagesPointille.Couleur2 = CouleurEnGris(Couleur2);
        break;
    // Any value other than ngNB and ngNG, ngColor among them, keeps the colours as given.
    default:
        ReglagesPointille.Couleur1 = Couleur1;
        ReglagesPointille.Couleur2 = Couleur2;
        break;
    }
}

TColor CouleurEnGris(TColor AColor)
{
    if (AColor < 0)
        return clBlack;
    // Integer mean of the three channels: (30, 60, 91) gives 60 in each channel.
    const int m = (RougeCouleur(AColor) + VertCouleur(AColor) + BleuCouleur(AColor)) / 3;
    return RGBCouleur(m, m, m);
}

double ComposanteX(double ALongueur, double AAngle)
{
    return ALongueur * std::cos(AAngle * std::numbers::pi / 180);
}

double ComposanteY(double ALongueur, double AAngle)
{
    return ALongueur * std::sin(AAngle * std::numbers::pi / 180);
}

double DistancePixels(TPoint A, TPoint B)
{
    const double dx = double(int64_t(A.X) - B.X);
    const double dy = double(int64_t(A.Y) - B.Y);
    return std::sqrt(dx * dx + dy * dy);
}

double AngleSegment(TPoint A, TPoint B)
{
    const double dx = double(int64_t(B.X) - A.X);
    const double dy = double(int64_t(B.Y) - A.Y);
    constexpr double deg = 180 / std::numbers::pi;
    // A vertical segment gets 90 (down the screen) or 270 (up); A = B gets 0.
    if (dx == 0)
        return dy < 0 ? 270 : (dy > 0 ? 90 : 0);
    if (dx > 0 && dy >= 0)
        return std::atan(dy / dx) * deg;
    if (dx < 0 && dy > 0)
        return 180 - std::atan(dy / -dx) * deg;
    // Left of A and above it (dy < 0): atan(dy/dx) is positive there, so B = A + (-1, -1) gives 45
    // + 180 = 225.
    if (dx < 0)
        return std::atan(dy / dx) * deg + 180;
    // Right of A and above it: B = A + (1, -1) gives 360 - 45 = 315.
    return 360 - std::atan(-dy / dx) * deg;
}

namespace {

// The point at `distance` pixels from A along the direction `angle`; the
// offset is rounded in 64 bits, the point itself must be a pixel.
TPoint PointSurSegment(TPoint A, double distance, double angle)
{
    return TPoint(VersInt(A.X + Round64(ComposanteX(distance, angle))),
                  VersInt(A.Y + Round64(ComposanteY(distance, angle))));
}

struct TMotif
{
    int64_t Tiret;   // Longueur2
    int64_t Espace;  // Longueur1
    int64_t Periode;
};

TMotif MotifCourant()
{
    // The setters keep both lengths at 5 or more; a value written straight
    // into the settings must still not stall the walk.
    const int64_t tiret = std::max(ReglagesPointille.Longueur2, 1);
    const int64_t espace = std::max(ReglagesPointille.Longueur1, 1);
    return {tiret, espace, tiret + espace};
}

/// The periods of the walk from A to B (of length d) that may reach the zone.
void PeriodesDuMotif(TPoint A, TPoint B, double d, const TMotif& m, const TZoneVisible* zone, int64_t& premier,
                     int64_t& dernier)
{
    premier = 0;
    // One period past the last start that lies on the segment; the loop's test k × Periode < d
    // drops it. d = 100 and a period of 20 give 5, and k runs from 0 to 4.
    dernier = int64_t(std::ceil(d / double(m.Periode)));
    PeriodesVisibles(A, B, zone, double(m.Periode), premier, dernier);
}

}  // namespace

void ParcourirPointillePerso(TPoint A, TPoint B, const std::function<void(TPoint, TPoint)>& trait,
                             const TZoneVisible* zone)
{
    const double theta = AngleSegment(A, B);
    const double d = DistancePixels(A, B);
    const TMotif m = MotifCourant();
    int64_t premier, dernier;
    PeriodesDuMotif(A, B, d, m, zone, premier, dernier);
    for (int64_t k = premier; k <= dernier && double(k * m.Periode) < d; ++k) {
        const double debut = double(k * m.Periode);
        const TPoint s = PointSurSegment(A, debut, theta);
        // The last dash stops at B when less than a dash length is left.
        if (d - debut < double(m.Tiret))
            trait(s, B);
        else
            trait(s, TPoint(VersInt(int64_t(s.X) + Round64(ComposanteX(double(m.Tiret), theta))),
                            VersInt(int64_t(s.Y) + Round64(ComposanteY(double(m.Tiret), theta)))));
    }
}

void ParcourirPointilleBicolore(TPoint A, TPoint B, const std::function<void(TPoint, TPoint, TColor)>& trait,
                                const TZoneVisible* zone)
{
    const double theta = AngleSegment(A, B);
    const double d = DistancePixels(A, B);
    const TMotif m = MotifCourant();
    const TColor c1 = ReglagesPointille.Couleur1;
    const TColor c2 = ReglagesPointille.Couleur2;
    int64_t premier, dernier;
    PeriodesDuMotif(A, B, d, m, zone, premier, dernier);
    for (int64_t k = premier; k <= dernier && double(k * m.Periode) < d; ++k) {
        const double debut = double(k * m.Periode);
        const TPoint s = PointSurSegment(A, debut, theta);
        if (d - debut < double(m.Tiret)) {
            trait(s, B, c1);
            continue;
        }
        const TPoint milieu(VersInt(int64_t(s.X) + Round64(ComposanteX(double(m.Tiret), theta))),
                            VersInt(int64_t(s.Y) + Round64(ComposanteY(double(m.Tiret), theta))));
        trait(s, milieu, c1);
        // The second colour fills the gap up to the next period's start, itself computed from A,
        // so the pieces meet the next dash without a hole.
        if (d - debut < double(m.Periode))
            trait(milieu, B, c2);
        else
            trait(milieu, PointSurSegment(A, double((k + 1) * m.Periode), theta), c2);
    }
}

namespace {

void PinceauPleinCouleur(QPainter& painter, TColor couleur)
{
    QPen pen = painter.pen();
    pen.setStyle(Qt::SolidLine);
    pen.setColor(CouleurVersQColor(couleur));
    painter.setPen(pen);
}

}  // namespace

void TracerPointillePerso(QPainter& painter, TPoint A, TPoint B)
{
    PinceauPleinCouleur(painter, ReglagesPointille.Couleur1);
    TZoneVisible zone;
    // The zone is widened by the pen width, at least one pixel, so a dash whose stroke spills into
    // view is kept.
    const bool vue = ZoneVisiblePainter(painter, std::max<double>(1, painter.pen().widthF()), zone);
    ParcourirPointillePerso(
        A, B, [&](TPoint d, TPoint f) { painter.drawLine(d.X, d.Y, f.X, f.Y); }, vue ? &zone : nullptr);
}

void TracerPointilleBicolore(QPainter& painter, TPoint A, TPoint B)
{
    TZoneVisible zone;
    const bool vue = ZoneVisiblePainter(painter, std::max<double>(1, painter.pen().widthF()), zone);
    ParcourirPointilleBicolore(
        A, B,
        [&](TPoint d, TPoint f, TColor c) {
            // The pen is set again for each piece, since pieces of the two colours alternate.
            PinceauPleinCouleur(painter, c);
            painter.drawLine(d.X, d.Y, f.X, f.Y);
        },
        vue ? &zone : nullptr);
}
