#pragma once

#include "schematic/custompfsch.h"

#include <QString>

class TFilBus;

/// A junction dot: where wires meeting in a T or crossing are joined.
///
/// Record line: "Pos.X·Pos.Y·folio·0·".
class TJonction : public TCustomPFSch
{
public:
    /// A junction on AFolio at (0, 0).
    explicit TJonction(int AFolio = 0) : TCustomPFSch(AFolio) {}
    /// A junction at APos on sheet 0 until the caller sets the folio.
    explicit TJonction(TPoint APos);
    /// Reads fields 0 to 2 of a record line (EListError, EConvertError).
    explicit TJonction(const QString& LigneFichier);

    TJonction* Dupliquer() const override;

    QString EcrireFichier() const;
    /// "Folio: 1, [X,Y]"
    QString TexteInfo() const;
    /// From Pos to Pos + (10, 10).
    void CalculerTaille(TTaille& Taille) const;
    /// On the sheet of AFil and on it.
    bool IsSurFil(const TFilBus& AFil) const;
};

/// The junctions of a document, or a selection of them. Null entries are
/// skipped.
class TListJon : public TListObjetAF
{
public:
    TJonction* Jonction(int Index) const { return Objet<TJonction>(Index); }

    /// A junction of sheet Fe lies exactly at Pg; indJ receives the index of
    /// the first one (left as it was when none).
    bool PointSurJonction(TPoint Pg, int& indJ, int Fe) const;
    bool PointSurJonction(TPoint Pg, int Fe) const;
    /// Among the junctions lying on AFil (same sheet), the nearest to AP, the
    /// first in list order on equal distances; null when none.
    TJonction* LaPlusProcheSurFil(TPoint AP, const TFilBus& AFil) const;
    /// Appends every junction lying on AFil.
    void ChercherJonctionSurFil(const TFilBus& AFil, TListObjet& LResult) const;
    /// Appends J unless a junction of its sheet already lies at its position;
    /// then J is not added, stays the caller's, and the answer is false.
    bool AddNew(TJonction* J);
};
