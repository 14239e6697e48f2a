#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>

/// A point of the model, in 1/100 mm; y grows down the sheet.
struct TPoint
{
    int X = 0;
    int Y = 0;

    constexpr TPoint() = default;
    constexpr TPoint(int x, int y) : X(x), Y(y) {}
    friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

/// A point as the key of a hashed set or map.
struct HachagePoint
{
    std::size_t operator()(TPoint p) const noexcept
    {
        return std::hash<uint64_t>()((uint64_t(uint32_t(p.X)) << 32) | uint32_t(p.Y));
    }
};

inline constexpr TPoint Point(int x, int y)
{
    return TPoint(x, y);
}

/// A bounding box, also seen as its two corners Min and Max.
struct TTaille
{
    int Xmin = 0;
    int Ymin = 0;
    int Xmax = 0;
    int Ymax = 0;

    constexpr TTaille() = default;
    constexpr TTaille(int xmin, int ymin, int xmax, int ymax) : Xmin(xmin), Ymin(ymin), Xmax(xmax), Ymax(ymax) {}
    constexpr TPoint Min() const { return {Xmin, Ymin}; }
    constexpr TPoint Max() const { return {Xmax, Ymax}; }
    constexpr void SetMin(TPoint p)
    {
        Xmin = p.X;
        Ymin = p.Y;
    }
    constexpr void SetMax(TPoint p)
    {
        Xmax = p.X;
        Ymax = p.Y;
    }
    friend constexpr bool operator==(const TTaille&, const TTaille&) = default;
};

#include <cstdint>

/// A Windows colour value: red in the low byte, blue in the high byte; negative
/// values name system colours. Converted to and from QColor in one place only.
using TColor = int32_t;
