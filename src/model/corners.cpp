/*
 * Builds QPainterPath outlines with rounded corners. TCorners turns a point list into sides, each
 * followed by an arc slot. Execute first trims each side pair in ArrondirCoin and then appends
 * every piece in list order, so the arcs bridge the trimmed sides. CheminRectangleArrondi feeds it
 * a closed five-point rectangle.
 */
#include "model/corners.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double Deg = 180 / std::numbers::pi;

// A path whose fill rule was set already holds a move to (0, 0): it counts as
// empty, and the first piece moves from there instead of joining it.
void Joindre(QPainterPath& path, QPointF p)
{
    if (path.isEmpty())
        path.moveTo(p);
    else
        path.lineTo(p);
}

}  // namespace

double TCornersLine::Longueur() const
{
    return std::hypot(double(FnewX2) - FnewX1, double(FnewY2) - FnewY1);
}

void TCornersLine::addToPath(QPainterPath& path) const
{
    // When both ends of a side are trimmed by half its length, nothing is left of it. For a square
    // of side 10 with radius 10, the side is skipped and the arcs meet directly.
    if (!Visible() || Longueur() <= 0.01)
        return;
    Joindre(path, QPointF(FnewX1, FnewY1));
    path.lineTo(FnewX2, FnewY2);
}

void TCornersArc::addToPath(QPainterPath& path) const
{
    if (!Visible() || Fwidth <= 0 || Fheight <= 0)
        return;
    // Angles here turn clockwise on the screen; the path counts them the other
    // way.
    const QRectF r(Fx, Fy, Fwidth, Fheight);
    if (path.isEmpty())
        path.arcMoveTo(r, -FstartAngle);
    path.arcTo(r, -FstartAngle, -FsweepAngle);
}

TCorners::TCorners(const TPoints& points, float radius) : Fpoints(points), Fradius(radius)
{
    const size_t n = Fpoints.size();
    if (n == 2) {
        Flist.push_back(std::make_unique<TCornersLine>(Fpoints[0].X, Fpoints[0].Y, Fpoints[1].X, Fpoints[1].Y));
        return;
    }
    // A closed outline also gets an arc after its last side. A rectangle's five points give four
    // sides and four arcs.
    const bool ferme = n > 2 && Fpoints.front().X == Fpoints.back().X && Fpoints.front().Y == Fpoints.back().Y;
    for (size_t i = 0; i + 1 < n; ++i) {
        Flist.push_back(std::make_unique<TCornersLine>(Fpoints[i].X, Fpoints[i].Y, Fpoints[i + 1].X, Fpoints[i + 1].Y));
        if (i + 2 < n || ferme)
            Flist.push_back(std::make_unique<TCornersArc>());
    }
}

void TCorners::ArrondirCoin(TCornersLine& l1, TCornersArc& arc, TCornersLine& l2) const
{
    // The corner is the end of the first side; v1 points back along it, v2
    // along the second side.
    const double cx = l1.X2(), cy = l1.Y2();
    const double v1x = l1.X1() - cx, v1y = l1.Y1() - cy;
    const double v2x = double(l2.X2()) - l2.X1(), v2y = double(l2.Y2()) - l2.Y1();
    const double n1 = std::hypot(v1x, v1y), n2 = std::hypot(v2x, v2y);
    // atan2 of the cross and dot products gives the signed angle between the two sides, so aa runs
    // from 0 to pi. Both 0 (a reversal) and pi (a straight run) leave no corner to round.
    const double a = std::atan2(v1x * v2y - v1y * v2x, v1x * v2x + v1y * v2y);
    const double aa = std::fabs(a);
    if (n1 == 0 || n2 == 0 || aa < 1e-9 || std::fabs(aa - std::numbers::pi) < 1e-9) {
        arc.SetVisible(false);
        return;
    }
    double r = std::fabs(double(Fradius));
    // This is the distance from the corner to each tangent point. A right angle gives tan(pi/4) =
    // 1, so d = r.
    double d = r / std::tan(aa / 2);
    const double demi = std::min(n1, n2) / 2;
    // The cap keeps neighbouring arcs from overlapping. A right angle on a side of 10 with r = 8
    // gives d = 5, and the radius shrinks to 5.
    if (d > demi) {
        d = demi;
        r = d * std::tan(aa / 2);
    }
    const double u1x = v1x / n1, u1y = v1y / n1, u2x = v2x / n2, u2y = v2y / n2;
    const double t1x = cx + u1x * d, t1y = cy + u1y * d;
    const double t2x = cx + u2x * d, t2y = cy + u2y * d;
    l1.SetNewFin(float(t1x), float(t1y));
    l2.SetNewDebut(float(t2x), float(t2y));

    double bx = u1x + u2x, by = u1y + u2y;
    const double nb = std::hypot(bx, by);
    bx /= nb;
    by /= nb;
    // The centre lies on the bisector at r/sin(aa/2) from the corner; with r = 5 at a right angle,
    // that is about 7.07.
    const double dc = r / std::sin(aa / 2);
    const double ox = cx + bx * dc, oy = cy + by * dc;
    const double debut = std::atan2(t1y - oy, t1x - ox) * Deg;
    // Normalising the sweep to -180..180 makes the arc take the short way between the tangent
    // points.
    double balayage = std::atan2(t2y - oy, t2x - ox) * Deg - debut;
    while (balayage > 180)
        balayage -= 360;
    while (balayage < -180)
        balayage += 360;
    arc.Definir(float(ox - r), float(oy - r), float(2 * r), float(2 * r), float(debut), float(balayage));
}

void TCorners::Execute(QPainterPath& path)
{
    for (size_t i = 0; i + 1 < Flist.size(); ++i) {
        auto* l1 = dynamic_cast<TCornersLine*>(Flist[i].get());
        auto* arc = dynamic_cast<TCornersArc*>(Flist[i + 1].get());
        if (!l1 || !arc)
            continue;
        // The side after the last arc is the first side.
        auto* l2 = dynamic_cast<TCornersLine*>(i + 2 < Flist.size() ? Flist[i + 2].get() : Flist[0].get());
        if (l2)
            ArrondirCoin(*l1, *arc, *l2);
    }
    for (const auto& item : Flist)
        item->addToPath(path);
}

QPainterPath CheminRectangleArrondi(int X, int Y, int Width, int Height, float ARayon)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    // The sum is done in 64 bits, so X + Width cannot overflow int before it becomes float.
    const float x1 = float(X), y1 = float(Y), x2 = float(int64_t(X) + Width), y2 = float(int64_t(Y) + Height);
    TCorners coins({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}}, ARayon);
    coins.Execute(path);
    path.closeSubpath();
    return path;
}
