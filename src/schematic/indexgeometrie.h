#pragma once

#include "foundation/types.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

// Indexes of sheet points and segments, so that the wiring questions asked of
// a whole document ("which labels lie on this wire", "which wires hold this
// pin", "how many wire ends meet here") cost a lookup instead of a scan of
// every object. Net tracing and the rule check build them once per operation
// from the lists they were given; they answer exactly what the closed-box
// tests of the wiring (TFilBus::PointSurHV) answer, and leave ordering to the
// caller: results come by position, callers sort the ids when list order
// matters.

/// A point of one sheet, as a hash key.
struct TCleFolioPoint
{
    int Folio = 0;
    TPoint P;

    friend bool operator==(const TCleFolioPoint& a, const TCleFolioPoint& b)
    {
        return a.Folio == b.Folio && a.P == b.P;
    }
};

struct THachageFolioPoint
{
    size_t operator()(const TCleFolioPoint& c) const noexcept
    {
        uint64_t h = uint32_t(c.Folio);
        h = h * 0x9E3779B97F4A7C15ULL ^ uint32_t(c.P.X);
        h = h * 0x9E3779B97F4A7C15ULL ^ uint32_t(c.P.Y);
        return size_t(h ^ (h >> 29));
    }
};

/// A value per sheet point.
template <class T>
using TTableFolioPoint = std::unordered_map<TCleFolioPoint, T, THachageFolioPoint>;

/// Points of sheets, each with an id, found by the segment they lie on.
class TIndexPoints
{
public:
    void Ajouter(int AFolio, TPoint AP, int AId);
    /// Sorts what was added; Ajouter after it needs another Finaliser.
    void Finaliser();
    bool IsVide() const { return FNombre == 0; }

    /// Calls AVisiter(id) for every point of sheet AFolio lying in the closed
    /// box of A1 and A2 (for a horizontal or vertical segment: on it).
    void SurSegment(int AFolio, TPoint A1, TPoint A2, const std::function<void(int)>& AVisiter) const;
    /// The ids of the points lying on the segment, ascending.
    std::vector<int> IdsSurSegment(int AFolio, TPoint A1, TPoint A2) const;

private:
    struct TEntree
    {
        int Coord;   ///< along the line (X of a row, Y of a column)
        int Autre;   ///< across
        int Id;
    };
    static uint64_t Cle(int AFolio, int ACoord) { return (uint64_t(uint32_t(AFolio)) << 32) | uint32_t(ACoord); }

    /// (sheet, Y) -> points by X; (sheet, X) -> points by Y; sheet -> points
    /// by X for the boxes of oblique segments.
    std::unordered_map<uint64_t, std::vector<TEntree>> FLignes;
    std::unordered_map<uint64_t, std::vector<TEntree>> FColonnes;
    std::unordered_map<int, std::vector<TEntree>> FFolios;
    size_t FNombre = 0;
};

/// Segments of sheets, each with an id, found by a point they hold.
class TIndexSegments
{
public:
    void Ajouter(int AFolio, TPoint A1, TPoint A2, int AId);
    void Finaliser();

    /// Calls AVisiter(id) for every segment of sheet AFolio whose closed box
    /// holds AP, ends included.
    void Contenant(int AFolio, TPoint AP, const std::function<void(int)>& AVisiter) const;
    /// The ids of those segments, ascending.
    std::vector<int> IdsContenant(int AFolio, TPoint AP) const;

private:
    struct TIntervalle
    {
        int Debut;
        int Fin;
        int Id;
    };
    /// Intervals of one line sorted by start, with the running maximum of their
    /// ends, so that a stabbing query stops as soon as no earlier interval can
    /// reach the point.
    struct TLigne
    {
        std::vector<TIntervalle> Intervalles;
        std::vector<int> FinMax;
        void Finaliser();
        void Contenant(int ACoord, const std::function<void(int)>& AVisiter) const;
    };
    struct TOblique
    {
        TPoint Min;
        TPoint Max;
        int Id;
    };
    static uint64_t Cle(int AFolio, int ACoord) { return (uint64_t(uint32_t(AFolio)) << 32) | uint32_t(ACoord); }

    /// Horizontal segments (zero-length ones included) by (sheet, Y); vertical
    /// ones by (sheet, X); the others by sheet.
    std::unordered_map<uint64_t, TLigne> FLignes;
    std::unordered_map<uint64_t, TLigne> FColonnes;
    std::unordered_map<int, std::vector<TOblique>> FObliques;
};
