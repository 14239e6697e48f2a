#pragma once

#include "model/ancetre.h"
#include "model/listobjet.h"

#include <QString>

/// A segment from A1 to A2 (1/100 mm): the base of drawn contours. Every
/// transformation applies to both ends.
class TCustomA1A2 : public TVisible
{
public:
    TCustomA1A2() = default;
    TCustomA1A2(TPoint AA1, TPoint AA2) : A1(AA1), A2(AA2) {}

    TPoint A1;
    TPoint A2;

    /// Copies A1 and A2; Source must be a TCustomA1A2.
    void Assign(const TAncetre& Source) override;
    void Agrandir(double Coef, bool Plus, TDirHV AdirHV) override;
    /// One end in the rectangle is enough.
    bool DansRectangle(TPoint AA1, TPoint AA2) const override;
    void Deplacer(TPoint Dep) override;
    void Miroir2D(TPoint Paxe, bool Hori) override;
    void Tourner(TPoint Paxe, int Angle) override;

    /// Exchanges A1 and A2.
    virtual void Permuter();
    /// "[x1,y1], [x2,y2]"
    virtual QString TexteInfo() const;
    /// "x1·y1·x2·y2·"
    virtual QString EcrireFichier() const;

    /// The normalised box of the two ends.
    void CalculerTaille(TTaille& Taille) const;
    /// Moves through the virtual Deplacer; directions other than the four do
    /// not move.
    void Decaler(int ValeurDec, TSens SensDec) { Deplacer(VecteurSens(ValeurDec, SensDec)); }

    double Longueur() const;
    /// The integer midpoint, truncated toward zero.
    TPoint Milieu() const;
    bool IsPoint() const { return A1 == A2; }
    bool IsVertical() const { return A1.X == A2.X; }
    bool IsHorizontal() const { return A1.Y == A2.Y; }
    bool Is45() const;
    /// The slope dy / dx; 1.7e308 for a vertical segment (a point included).
    double CoefDir() const;
    /// The angle of A1-A2 in radians (AnglePoints).
    double Alpha() const;
    /// arccos(dx / length) in degrees, 0 to 180; 0 for a zero-length segment.
    double Angle() const;
    /// The ends are P1 and P2 in either order.
    bool SurLesPoints(TPoint P1, TPoint P2) const;
    /// The same ends as Cx in either order.
    bool IdentiqueA(const TCustomA1A2& Cx) const { return SurLesPoints(Cx.A1, Cx.A2); }
    /// Pg within Dmini of the segment (PointPresSegment): Pos tells an end or
    /// the inside, and Dmini is lowered to the distance found.
    bool DuPoint(TPoint Pg, double& Dmini, TPositionSD& Pos) const;
    /// True when this segment starts where ACx ends; when instead it ends
    /// there it is reversed and the answer is true.
    bool IsSuivantDe_A2(const TCustomA1A2& ACx);
    /// Reverses the segment so that A1.X <= A2.X and a vertical segment runs
    /// upwards (A1.Y >= A2.Y).
    void Ordonner();
    /// Ordonner, then A2 := AP.
    void Couper(TPoint AP);

protected:
    TCustomA1A2(const TCustomA1A2&) = default;
    TCustomA1A2& operator=(const TCustomA1A2&) = default;
};

/// The value of CoefDir for a vertical segment.
inline constexpr double CoefDirVertical = 1.7e308;

/// A list of segments that owns them: its optimising operations free the
/// segments they drop.
class TListCustomA1A2 : public TListObjetV
{
public:
    TCustomA1A2* Segment(int Index) const { return Objet<TCustomA1A2>(Index); }

    /// Frees every segment whose ends are equal.
    void OptimiserNul();
    /// The first segment other than Cx with the same ends; null when none.
    TCustomA1A2* ChercherIdentiqueA(const TCustomA1A2* Cx) const;
    /// Keeps the first of every set of identical segments and frees the others.
    void OptimiserSuperpose();
    /// The first other segment sharing an end with C and having exactly the
    /// same slope; Ind receives its index (-1 when none).
    TCustomA1A2* ChercherAligne(const TCustomA1A2* C, int& Ind) const;
    /// Removes null and superposed segments, then merges aligned segments
    /// that share an end into one.
    void OptimiserAngle();
    /// The first other segment having an end equal to C.A2; Index receives its
    /// index (-1 when none).
    TCustomA1A2* ChercherContiguA2A1(const TCustomA1A2* C, int& Index) const;
    /// Reorders the segments into chains, each following segment starting where
    /// the previous one ends (reversed when needed).
    void OptimiserUsinage();
    /// The nearest segment within Dmin of Pg and its position code; null when
    /// none (ties go to the later segment).
    TCustomA1A2* Chercher(TPoint Pg, double Dmin, TPositionSD& Pos) const;
};
