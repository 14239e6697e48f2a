#pragma once

#include "model/listobjet.h"

#include <QString>

/// One vertex of a polygon. It is not a TVisible: its Deplacer, Miroir2D and
/// Tourner are plain operations of the same meaning.
class TPointObjet : public TAncetre
{
public:
    TPointObjet(int aX, int aY) : X(aX), Y(aY) {}
    explicit TPointObjet(TPoint P) : X(P.X), Y(P.Y) {}
    TPointObjet(TPoint P, TAncetre* aO) : X(P.X), Y(P.Y), O(aO) {}
    TPointObjet(const TPointObjet&) = default;
    TPointObjet& operator=(const TPointObjet&) = default;

    int X = 0;
    int Y = 0;
    /// An object associated with the point: referenced, never owned.
    TAncetre* O = nullptr;

    TPoint GetPoint() const { return TPoint(X, Y); }
    void SetPoint(TPoint P)
    {
        X = P.X;
        Y = P.Y;
    }

    /// Copies X, Y and O (the associated object is shared).
    void Assign(const TAncetre& Source) override;
    TPointObjet* Dupliquer() const override;

    void Miroir2D(TPoint Paxe, bool Hori);
    void Deplacer(TPoint Dep);
    void Tourner(TPoint Paxe, int Angle);

    /// "X·Y·"
    QString EcrireFichier() const;
};

/// The vertices of a polygon. Like every TListObjet it only references its
/// points: the polygon zone holds its own in an owning list (TListeProprio),
/// which frees them. The points are copied with TListObjetV::Dupliquer; Assign
/// does nothing here. A point is not a TVisible, so the inherited Deplacer,
/// Tourner, Miroir2D and Agrandir raise EInvalidCast: the holder moves its
/// points one by one.
class TListPoint : public TListObjetV
{
public:
    /// The point at AIndice; (0, 0) outside 0..Count-1.
    TPoint GetPoint(int AIndice) const;

    void AddPoint(int AX, int AY);
    void AddPoint(TPoint AP);
    void AddPoint(TPoint AP, TAncetre* aO);
    /// Appends a new point only when no point has the same X and Y.
    void AddIfNew(TPoint AP);
    void AddIfNew(TPoint AP, TAncetre* aO);
    /// Inserts a new point before AIndice when it lies in 0..Count-1; otherwise
    /// nothing (it never appends).
    void InsererPoint(int AIndice, TPoint AP);
    /// Does nothing: a point list holds its own points, so a reference copy of
    /// another list's points is not offered.
    void Assign(const TListObjet& Source);
    /// Appends a copy of the first point when the list is not empty.
    void FermerSurElleMeme();
    /// Ascending by X (Hori) or by Y; equal keys keep their order.
    void Trier(bool Hori);

    /// Index of the first point holding the smallest (largest) coordinate; 0
    /// for an empty list.
    int Index_Xmin() const;
    int Index_Xmax() const;
    int Index_Ymin() const;
    int Index_Ymax() const;

    /// Index receives the first point equal to AP, -1 when none.
    bool PointExiste(TPoint AP, int& Index) const;
    bool PointExiste(TPoint AP) const;
    /// Frees and deletes the first point equal to AP.
    bool DeletePoint(TPoint AP);
    /// Bounding box of the points; (0, 0, 0, 0) for an empty list.
    TTaille Taille() const;
    /// Centroid, each mean rounded; the sums are checked (EIntOverflow).
    /// ERangeError for an empty list.
    TPoint PointGravite() const;
    /// Index of the point nearest to AP, points equal to AP ignored, the
    /// earlier one on a tie; 0 when none qualifies.
    int PointLePlusProche(TPoint AP) const;

private:
    /// The entry at Index as a point; EInvalidCast for a null entry or an
    /// object of another class.
    const TPointObjet& PointA(int Index) const;
    template <class Meilleur>
    int IndexExtreme(bool SurX, int Depart, Meilleur estMeilleur) const;
};
