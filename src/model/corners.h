#pragma once

#include <QPainterPath>
#include <memory>
#include <vector>

// Outlines with rounded corners: each side is trimmed where its corner arc
// begins, and each corner gets the arc tangent to both sides. Coordinates are
// single-precision pixels; angles of arcs are in degrees, clockwise on the
// screen (y grows downwards), as the path methods of the classic graphics
// library counted them. A path built here joins its pieces into one figure.

/// A float point of an outline.
struct TPointCorners
{
    float X = 0;
    float Y = 0;
};
using TPoints = std::vector<TPointCorners>;

/// One piece of a rounded outline.
class TCornersItem
{
public:
    virtual ~TCornersItem() = default;
    /// Adds the piece to the path, joined to what the path already holds.
    virtual void addToPath(QPainterPath& path) const = 0;
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }

private:
    bool FVisible = true;
};

/// One side: its ends before and after trimming.
class TCornersLine final : public TCornersItem
{
public:
    TCornersLine(float x1, float y1, float x2, float y2)
        : Fx1(x1), Fy1(y1), Fx2(x2), Fy2(y2), FnewX1(x1), FnewY1(y1), FnewX2(x2), FnewY2(y2)
    {
    }
    /// Adds the trimmed side when visible and longer than 0.01.
    void addToPath(QPainterPath& path) const override;

    float X1() const { return Fx1; }
    float Y1() const { return Fy1; }
    float X2() const { return Fx2; }
    float Y2() const { return Fy2; }
    float NewX1() const { return FnewX1; }
    float NewY1() const { return FnewY1; }
    float NewX2() const { return FnewX2; }
    float NewY2() const { return FnewY2; }
    void SetNewDebut(float x, float y)
    {
        FnewX1 = x;
        FnewY1 = y;
    }
    void SetNewFin(float x, float y)
    {
        FnewX2 = x;
        FnewY2 = y;
    }
    /// Length of the trimmed side.
    double Longueur() const;

private:
    float Fx1, Fy1, Fx2, Fy2;
    float FnewX1, FnewY1, FnewX2, FnewY2;
};

/// One corner arc: its bounding square and its angles.
class TCornersArc final : public TCornersItem
{
public:
    /// Adds the arc when visible.
    void addToPath(QPainterPath& path) const override;

    float X() const { return Fx; }
    float Y() const { return Fy; }
    float Width() const { return Fwidth; }
    float Height() const { return Fheight; }
    float StartAngle() const { return FstartAngle; }
    float SweepAngle() const { return FsweepAngle; }
    void Definir(float x, float y, float width, float height, float startAngle, float sweepAngle)
    {
        Fx = x;
        Fy = y;
        Fwidth = width;
        Fheight = height;
        FstartAngle = startAngle;
        FsweepAngle = sweepAngle;
    }

private:
    float Fx = 0, Fy = 0, Fwidth = 0, Fheight = 0;
    float FstartAngle = 0, FsweepAngle = 0;
};

/// Rounds the corners of an outline of points by a radius.
class TCorners
{
public:
    /// Two points give one side; more give one side per pair of points, each
    /// followed by a corner arc, the last side only when the outline is
    /// closed (last point = first point).
    TCorners(const TPoints& points, float radius);
    /// Trims the sides, places the arcs, and adds every piece to the path in
    /// order. A corner too tight for the radius gets the largest radius its
    /// two half-sides allow; a corner without an angle gets no arc.
    void Execute(QPainterPath& path);

    const std::vector<std::unique_ptr<TCornersItem>>& Items() const { return Flist; }

private:
    void ArrondirCoin(TCornersLine& l1, TCornersArc& arc, TCornersLine& l2) const;

    TPoints Fpoints;
    float Fradius;
    std::vector<std::unique_ptr<TCornersItem>> Flist;
};

/// A new closed path (alternate fill) of the rectangle X, Y, Width, Height with
/// its four corners rounded by ARayon; a radius larger than half the shorter
/// side gives half-circles of that half-side.
QPainterPath CheminRectangleArrondi(int X, int Y, int Width, int Height, float ARayon);
