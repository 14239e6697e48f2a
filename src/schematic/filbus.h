#pragma once

#include "model/avecfolio.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// Wires and buses of a sheet, and the records that carry them along with a
// symbol.
//
// The connection rules every caller relies on (the editor, net tracing, the
// rule check, automatic labels):
// - wiring is drawn horizontally and vertically; the point tests here stand for
//   "on the segment" only for such segments (the closed box of the two ends);
// - two wires sharing an end are connected;
// - a T joint (an end of one on the inside of the other) or an X crossing
//   connects two wires only where a junction lies;
// - JonctionUtile says where a junction is needed, so that the editor adds the
//   missing ones and drops those left useless after a deletion or a split.
//
// Several searches turn the segments they find (Permuter, Ordonner) so that the
// end of interest is A2: no code relies on a segment keeping its end order.
//
// The sheet-wide searches (ChercherReseau, PlacerJonctionSiFilEnT) bucket the
// sheet's segments in a grid and test only those whose boxes touch, since
// segments meet nowhere else; they find what full scans of the list find, in
// the same order, at a cost that grows with the sheet rather than its square.

class TBroche;
class TJonction;
class TLabele;
class TListJon;
class TListLab;
class TSymbole;
struct T2Broche;

/// The kind of a segment, stored as its ordinal (0 bus, 1 wire). A stored
/// value that names neither is held and written back as it was; it is not a
/// wire for the queries, and reads "Fil" in TexteInfo.
enum TTipeBusFil : int32_t { bus, fil };

/// The direction of a segment as Orientation tells it.
enum TOrientationHV : uint8_t { Hori, Verti, niHniV };

/// A wire or bus segment from A1 to A2 on one sheet.
///
/// Record line: "A1.X·A1.Y·A2.X·A2.Y·folio·Tipe·0·".
class TFilBus : public TAvecFolio
{
public:
    /// A bus from (0, 0) to (0, 0) on AFolio; the creator of a class chosen at
    /// run time uses it before Assign.
    explicit TFilBus(int AFolio = 0) : TAvecFolio(AFolio) {}
    TFilBus(TPoint AA1, TPoint AA2, TTipeBusFil ATipe, int AFeuille);
    /// Reads a record line: fields 0 to 5 as integers (EListError for a short
    /// line, EConvertError for a field that is not an integer).
    explicit TFilBus(const QString& LigneFichier);

    TPoint A1;
    TPoint A2;
    TTipeBusFil Tipe = bus;

    /// Folio, A1, A2, Tipe; Source must be a TFilBus.
    void Assign(const TAncetre& Source) override;
    TFilBus* Dupliquer() const override;
    /// Both ends scaled on both axes; AdirHV is not used.
    void Agrandir(double Coef, bool Plus, TDirHV AdirHV) override;
    /// Always false: wiring is never taken by a selection rectangle on its own.
    bool DansRectangle(TPoint AA1, TPoint AA2) const override;
    void Deplacer(TPoint Dep) override;
    void Miroir2D(TPoint Paxe, bool Hori) override;
    void Tourner(TPoint Paxe, int Angle) override;

    QString EcrireFichier() const;
    /// "Folio: 1, Type=Fil, [100,200], [900,200]"
    QString TexteInfo() const;

    bool IsFil() const { return Tipe == fil; }
    bool IsBus() const { return Tipe == bus; }

    /// The integer midpoint of the ends.
    TPoint PointMilieu() const;
    double Longueur() const;
    /// The normalised box of the two ends.
    void CalculerTaille(TTaille& Taille) const;

    void Permuter();
    /// Afterwards A1.X <= A2.X, and a vertical segment has its larger Y in A1.
    void Ordonner();

    bool IsHorizontal() const { return A1.Y == A2.Y; }
    bool IsVertical() const { return A1.X == A2.X; }
    bool HoriVerti() const { return IsHorizontal() || IsVertical(); }
    bool IsOblique() const { return !HoriVerti(); }
    /// Horizontal, vertical or at 45 degrees.
    bool HoriVerti45() const;
    /// Verti when the X are equal (a zero-length segment included), else Hori
    /// when the Y are equal, else niHniV.
    TOrientationHV Orientation() const;

    /// Pg at an end: Pos = pBout1 (for either end) and true. Otherwise
    /// Pos = pEntre and Pg lies in the closed box of the ends.
    bool PointSurHV(TPoint Pg, TPositionSD& Pos) const;
    bool PointSurHV(TPoint Pg) const;
    /// Pg lies on the segment but at none of its ends.
    bool PointStrictementEntre(TPoint Pg) const;

    /// Shortens the segment to AP: the end farther from AP stays (on equal
    /// distances A2 stays); a horizontal or vertical segment keeps its
    /// direction, AP being projected on its line.
    void Couper(TPoint AP);
    /// Ordonner, then A1 takes the coordinate of AP along the segment.
    void CouperEnA1(TPoint AP);
    /// Ordonner, then A2 takes the coordinate of AP along the segment.
    void CouperEnA2(TPoint AP);

    /// An end of one segment lies on the other, tested in the order F.A1,
    /// F.A2 on Fx, then Fx.A1, Fx.A2 on F; Pi receives the first such end.
    bool LiaisonFilParBout(const TFilBus& Fx, TPoint& Pi) const;
    /// T joint: same sheet, no shared end, one horizontal and the other
    /// vertical, and an end of one on the other.
    bool CoupantEnTAvec(const TFilBus& Fx, TPoint& Pi) const;
    /// I joint: no shared end, both horizontal or both vertical, and an end of
    /// one on the other (overlapping collinear segments). The sheet is not
    /// compared.
    bool CoupantEnIAvec(const TFilBus& Fx, TPoint& Pi) const;
    /// X crossing at a junction of LJ on this segment's sheet. Both segments
    /// are ordered (their ends may be swapped).
    bool CoupantEnXAvec(TFilBus& Fx, const TListJon& LJ, TPoint& Pi);
    /// Connected: same sheet, and a shared end, or a T joint or an X crossing
    /// at a junction of LJ. May swap the ends of both segments.
    bool BienRelieA(TFilBus& Fx, const TListJon& LJ);

    /// Counts in Nb the labels of LL on this sheet and on the segment; L1 and
    /// L2 receive the first two (null when fewer). Entries of LL that are not
    /// labels are skipped.
    bool AvecLabel(TLabele*& L1, TLabele*& L2, const TListObjet& LL, int& Nb) const;
    /// Appends to LResult every label or junction of LL on this sheet lying on
    /// the segment; answers LResult's count afterwards.
    int LabelSurLeFil(const TListObjet& LL, TListLab& LResult) const;

    /// A wire (not a bus) on which both pins lie strictly between the ends.
    bool CoupleBrSurFil(const T2Broche& T2Bx) const;
    /// Cuts the segment where a symbol sits on it between two facing pins: this
    /// segment ends at the first pin and a new one of the same kind and sheet,
    /// returned to the caller who owns it, runs from the second pin to the old
    /// end. Null, with the segment only ordered, for a pair that is not
    /// left/right or bottom/top.
    TFilBus* CouperFilAvec2Br(const T2Broche& T2Bx);

protected:
    TFilBus(const TFilBus&) = default;
    TFilBus& operator=(const TFilBus&) = default;
};

/// The record of a wire attached to symbols, kept by the editor when it
/// deletes symbols or builds a block: the wire and whether both of its ends lie
/// on pins.
///
/// A record made by the constructor references a wire of the document. A
/// record filled by DupliquerDans or Dupliquer holds a copy of its own
/// (ProprietaireF), freed with it.
class TDeleteF : public TAncetre
{
public:
    TDeleteF(bool AAutoConnect, TFilBus* AF) : AutoConnect(AAutoConnect), F(AF) {}
    ~TDeleteF() override;
    TDeleteF(const TDeleteF&) = delete;
    TDeleteF& operator=(const TDeleteF&) = delete;

    bool AutoConnect = false;
    TFilBus* F = nullptr;
    /// F is the record's own copy.
    bool ProprietaireF() const { return FCopie && F == FCopie.get(); }

    /// Cible receives a copy of the wire (freeing a copy it owned) and the
    /// same AutoConnect.
    void DupliquerDans(TDeleteF& Cible) const;
    /// A new record holding a copy of the wire.
    TDeleteF* Dupliquer() const override;

private:
    std::unique_ptr<TFilBus> FCopie;
};

/// The link of a wire attached to a symbol pin, made when a symbol is dragged
/// so that its wires follow it. Every object is referenced, never owned.
class TLiaisonFS
{
public:
    TLiaisonFS(bool AAutoConnect, TFilBus* AF1);
    TLiaisonFS(const TLiaisonFS&) = delete;
    TLiaisonFS& operator=(const TLiaisonFS&) = delete;

    /// Both ends of F1 lie on pins of the symbol.
    bool AutoConnect = false;
    /// The wire; its end on the pin is A2.
    TFilBus* F1 = nullptr;
    /// The wire continuing at A1 of F1, its end there being A2; or null.
    TFilBus* F2 = nullptr;
    /// F1 was horizontal, vertical when the link was made.
    bool F1H = false;
    bool F1V = false;
    /// The junction at A1 of F1, or null.
    TJonction* J1 = nullptr;

    /// F1H and F1V from the current F1.
    void CalculerChamp();
};

using TListLiaisonFS = std::vector<std::unique_ptr<TLiaisonFS>>;

/// The wires and buses of a document, or a selection of them. A "wire" below
/// is an item whose Tipe is fil; "item" means a wire or a bus. Sheet tests
/// compare folio indexes. Null entries are skipped.
class TListFBu : public TListObjetAF
{
public:
    /// The item at Index (EListError outside the list, EInvalidCast for
    /// another kind of object).
    TFilBus* FilBus(int Index) const { return Objet<TFilBus>(Index); }

    /// Takes out, last to first, every item whose two ends are equal. With
    /// AEnleves the items are appended to it for the caller to free once
    /// nothing refers to them; without it they are freed at once. Answers
    /// how many were taken out.
    int VerifierValidite(TListObjet* AEnleves = nullptr);

    /// AF->Couper(AP).
    void Couper(TFilBus* AF, TPoint AP);
    /// Splits AF at AP into two segments of the same kind: AF keeps the part
    /// from its (ordered) A1, and the new piece, appended to this list and
    /// returned, runs from AP to the old A2. Null, and nothing changes, when AP
    /// is an end of AF.
    TFilBus* Scinder(TFilBus* AF, TPoint AP);

    /// Cuts the wires running through facing pins of Sx (each pair checked on
    /// each item of Sx's sheet in its current state); the new pieces are
    /// appended after the scan.
    void CouperFilSousSymbole(const TSymbole& Sx);
    /// Appends to LResult, once each, the items of Sx's sheet running through a
    /// pair of facing pins of Sx; true when LResult is then not empty.
    bool ChercherFilSousSymbole(const TSymbole& Sx, TListObjet& LResult) const;

    /// No junction of LJ on sheet Fe at Pg, and at least two wires of Fe hold
    /// Pg strictly between their ends.
    bool CroisementFilAuPoint(TPoint Pg, const TListJon& LJ, int Fe) const;
    /// Appends every junction of LJ lying on a wire of this list.
    void ChercherJonctionSurLesFil(const TListJon& LJ, TListObjet& LResult) const;
    /// Appends every label of LL lying on a wire of this list.
    void ChercherLabelSurLesFil(const TListLab& LL, TListObjet& LResult) const;

    /// A new TDeleteF, appended to LResult, for every wire of S's sheet with an
    /// end on a pin of S; the wire is turned so that its end on the pin is A2,
    /// unless both ends are on pins (AutoConnect). LResult's owner frees the
    /// records, not the wires.
    void ChercherFilSurSymbole(const TSymbole& S, TListObjet& LResult);
    /// The same wires, each as a TLiaisonFS completed with the wire continuing
    /// at its far end and the junction there; a collinear continuation without
    /// junction is merged into the wire and left as a zero-length wire.
    void ChercherFilSurSymbole(const TSymbole& S, const TListJon& LJ, TListLiaisonFS& LResult);
    /// Appends every item (wire or bus) of Sx's sheet on which the connection
    /// end of its pin Bx lies.
    void ChercherFilSurUneBroche(const TSymbole& Sx, const TBroche& Bx, TListObjet& LResult) const;

    /// Appends every item of kind ATipe on sheet Fact, other than F, with an
    /// end at Ptx; each is turned so that this end is A2.
    void ChercherSur1Point(int Fact, const TFilBus* F, TPoint Ptx, TListObjet& LResult, TTipeBusFil ATipe);
    void ChercherFilSur1Point(int Fact, const TFilBus* F, TPoint Ptx, TListObjet& LResult);
    void ChercherBusSur1Point(int Fact, const TFilBus* F, TPoint Ptx, TListObjet& LResult);
    /// The first wire of sheet Fo, other than SaufFil, with an end at Ptx,
    /// turned so that this end is A2; null when none.
    TFilBus* ChercherFilSur1Point(TPoint Ptx, const TFilBus* SaufFil, int Fo);
    /// Empties LResult, then the wires at either end of F on its sheet.
    void ChercherFilSur2Bout(const TFilBus* F, TListObjet& LResult);
    /// The same for buses.
    void ChercherBusSur2Bout(const TFilBus* F, TListObjet& LResult);

    /// Some horizontal or vertical wire of sheet Fe holds Pg; Pos as that
    /// wire's PointSurHV gives it (pNul when none).
    bool PointSurFilHV(TPoint Pg, int Fe, TPositionSD& Pos) const;
    /// Some horizontal or vertical bus of sheet Fe holds Pg.
    bool PointSurBusHV(TPoint Pg, int Fe) const;
    /// Wires of sheet Fe with an end at Pg.
    int NombreDeFil_Bout(TPoint Pg, int Fe) const;
    /// Horizontal or vertical wires of sheet Fe holding Pg strictly between
    /// their ends.
    int NombreDeFil_Entre(TPoint Pg, int Fe) const;
    /// Every item lies on the sheet of the first one (true for an empty list).
    bool FilSurMemeFeuille() const;
    /// Some wire of F's sheet makes an I joint with F, at Pi.
    bool FilEnI(const TFilBus& F, TPoint& Pi) const;
    /// Some wire of F's sheet makes a T joint with F at a point Pi where LJ has
    /// no junction of that sheet.
    bool FilEnTSansJonction(const TFilBus& F, const TListJon& LJ, TPoint& Pi) const;
    /// New junctions at the T joints of sheet Fe that have none, at most one
    /// per wire (its first T joint found); they are appended to LResultJ for
    /// the caller to add to the document (ListJ is not changed) and owned by
    /// the caller.
    void PlacerJonctionSiFilEnT(int Fe, const TListJon& ListJ, TListObjet& LResultJ) const;
    /// Some wire of J's sheet holds its position.
    bool JonctionSurFil(const TJonction& J) const;
    /// A junction is needed at Pg on sheet Fo: two wires passing through it,
    /// or one passing and at least one ending there, or three wire ends.
    bool JonctionUtile(TPoint Pg, int Fo) const;
    bool JonctionUtile(const TJonction& AJ) const;
    /// Some wire of L's sheet holds its position.
    bool LabelSurFil(const TLabele& L) const;
    /// The first wire of sheet Fe with an end at the connection end of B; null
    /// when none.
    TFilBus* BrocheToFil(const TBroche& B, int Fe) const;

    /// The items of kind ATipe on sheet Feuille connected to Fx, directly or
    /// through others, appended to LResultF after Fx (LResultF is not emptied
    /// and what it holds counts as connected); then the junctions of LJ on
    /// that sheet lying on a wire of LResultF, appended to LResultJ.
    void ChercherReseau(TFilBus* Fx, TTipeBusFil ATipe, int Feuille, const TListJon& LJ, TListObjet& LResultJ,
                        TListFBu& LResultF) const;
};
