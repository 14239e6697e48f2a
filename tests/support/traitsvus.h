#pragma once

#include "foundation/police.h"
#include "support/affichagetypes.h"

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

// Checks of the dash walks restricted to the zone an output shows: they must
// give the very dashes of the whole walk wherever the zone sees them.

namespace essai {

/// Whether the piece DF meets the zone (edges included), worked out apart
/// from the walks.
inline bool TraitDansZone(TPoint d, TPoint f, const TZoneVisible& z)
{
    const auto dedans = [&](TPoint p) { return p.X >= z.Gauche && p.X <= z.Droite && p.Y >= z.Haut && p.Y <= z.Bas; };
    if (dedans(d) || dedans(f))
        return true;
    const QLineF l(d.X, d.Y, f.X, f.Y);
    const QLineF cotes[] = {{z.Gauche, z.Haut, z.Droite, z.Haut},
                            {z.Droite, z.Haut, z.Droite, z.Bas},
                            {z.Droite, z.Bas, z.Gauche, z.Bas},
                            {z.Gauche, z.Bas, z.Gauche, z.Haut}};
    for (const QLineF& c : cotes)
        if (l.intersects(c, nullptr) == QLineF::BoundedIntersection)
            return true;
    return false;
}

/// The walk in the zone is, in order, a part of the whole walk that holds
/// every piece of it meeting the zone.
template <class T, class Bouts>
void VerifierTraitsVus(const std::vector<T>& tous, const std::vector<T>& vus, const TZoneVisible& z, Bouts bouts)
{
    size_t j = 0;
    for (const T& t : tous) {
        if (j < vus.size() && vus[j] == t) {
            ++j;
            continue;
        }
        const auto [d, f] = bouts(t);
        EXPECT_FALSE(TraitDansZone(d, f, z))
            << "piece seen but left out: " << testing::PrintToString(d) << " " << testing::PrintToString(f);
    }
    EXPECT_EQ(j, vus.size()) << "pieces that the whole walk does not give";
}

/// Segments of a few thousand pixels in every direction around and through
/// a zone of 100 x 60 pixels at (0, 0), and the zone.
struct TCasZone
{
    TPoint A;
    TPoint B;
};
inline const TZoneVisible ZoneEssai{0, 0, 100, 60};
inline const TCasZone CasZone[] = {
    {{-3000, 30}, {3000, 30}},      {{3000, 31}, {-3000, 29}},      {{50, -3000}, {50, 3000}},
    {{-2000, -1200}, {2000, 1240}}, {{2500, 1700}, {-2500, -1400}}, {{-3000, -3000}, {3000, 3000}},
    {{40, 20}, {4000, 2500}},       {{-4000, 61}, {4000, 61}},      {{-4000, 70}, {4000, 70}},
    {{101, -4000}, {103, 4000}},    {{-1000, 5000}, {5000, -1000}}, {{0, 0}, {0, 0}},
    {{-2000, 1500}, {1500, -2000}},
};

/// The same line drawn whole on a picture wide enough for all of it, and
/// through a window of 60 x 12 pixels that shows its middle only: the
/// window's pixels are those of the whole picture.
inline void VerifierMemePixels(const std::function<void(QPainter&, TPoint, TPoint)>& tracer, TPoint a, TPoint b,
                               int largeurPinceau)
{
    QImage entiere(3001, 12, QImage::Format_RGB32);
    entiere.fill(Qt::white);
    {
        QPainter p(&entiere);
        p.setPen(QPen(Qt::black, largeurPinceau));
        tracer(p, a, b);
    }
    QImage fenetre(60, 12, QImage::Format_RGB32);
    fenetre.fill(Qt::white);
    {
        QPainter p(&fenetre);
        p.translate(-1500, 0);
        p.setPen(QPen(Qt::black, largeurPinceau));
        tracer(p, a, b);
    }
    EXPECT_EQ(fenetre, entiere.copy(1500, 0, 60, 12));
}

}  // namespace essai
