#pragma once

#include "model/ancetre.h"
#include "model/listpoint.h"

#include <vector>

/// The vertices of a zone copied for drawing and for the inside test: vertex i
/// at index i, then a copy of vertex 0 that closes the outline. It grows with
/// the zone, so a zone may have any number of vertices.
using TTabZoneDessin = std::vector<TPoint>;

/// A polygon: its vertices in order, the outline closing from the last vertex
/// back to the first without a repeated point. The zone owns its vertices.
class TCustomZone : public TVisible
{
public:
    TCustomZone() = default;
    TCustomZone(const TCustomZone&) = delete;
    TCustomZone& operator=(const TCustomZone&) = delete;

    TListeProprio<TListPoint> LPt;

    /// Frees the vertices and empties LPt.
    void FreeObjetPointe() { LPt.Vider(); }

    /// Checks that Source is a zone and copies nothing: vertices are copied
    /// with DupliquerDans.
    void Assign(const TAncetre& Source) override;
    TCustomZone* Dupliquer() const override;
    /// Appends copies of the vertices to Cible's (which keeps its own).
    void DupliquerDans(TCustomZone& Cible) const;

    void Agrandir(double Coef, bool Plus, TDirHV AdirHV) override;
    /// Every vertex lies in the rectangle (true without vertices).
    bool DansRectangle(TPoint AA1, TPoint AA2) const override;
    /// At least one vertex lies in the rectangle.
    bool DansRectangle1(TPoint AA1, TPoint AA2) const;
    void Deplacer(TPoint Dep) override;
    void Miroir2D(TPoint Paxe, bool Hori) override;
    void Tourner(TPoint Paxe, int Angle) override;

    /// The box of the vertices; a zone without vertices gives the empty box
    /// (2147483647, 2147483647, -2147483648, -2147483648).
    void CalculerTaille(TTaille& Taille) const;
    /// The vertex after IndP on the closed outline.
    TPointObjet* PointApres(int IndP) const;
    /// The vertex before IndP on the closed outline.
    TPointObjet* PointAvant(int IndP) const;
    /// Inserts Pg after vertex AIndice (after the last one it goes to index 0,
    /// the same edge of the closed outline) and answers its index. EListError
    /// when AIndice names no vertex and is not Count.
    int InsererPoint(int AIndice, TPoint Pg);
    /// True with the index of the first vertex equal to Pg.
    bool PointSurAngle(TPoint Pg, int& IndP) const;
    /// True with the index of the vertex nearest to PgV among those closer
    /// than Acro / 2 (the earlier one on a tie).
    bool PointSurAngleProche(TPoint PgV, double Acro, int& IndP) const;
    /// Pg lies inside the polygon, winding rule, with the edges of a filled
    /// polygon: the point's unit square is tested by its centre, so the left
    /// and top edges belong to the zone and the right and bottom ones do not.
    bool PointDansZone(TPoint Pg) const;
    /// The vertices, then a copy of vertex 0 ((0, 0) without vertices).
    void RemplirTableau(TTabZoneDessin& Tableau) const;
    /// Appends the four corners of a box: (Xmin, Ymin), (Xmin, Ymax),
    /// (Xmax, Ymax), (Xmax, Ymin).
    void FormeTaille(const TTaille& ATaille);

protected:
    TPointObjet* GetPoint(int Index) const;
};
