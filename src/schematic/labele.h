#pragma once

#include "foundation/police.h"
#include "schematic/custompfsch.h"

#include <QString>
#include <cstdint>

/// The outline of a net label, stored as its ordinal. A stored value that
/// names no outline is held and written back as it was.
enum TTypeLabel : int32_t { la_sim, la_siD, la_siG, la_E_D, la_S_G, la_ESG, la_E_G, la_S_D, la_ESD };

/// "simple", "droite", ... "E/S D"; the empty text for a value outside the
/// nine outlines.
QString TexteTypeLabel(TTypeLabel ATipe);

/// A net label: a text placed on a wire, naming the net of that wire. Wires
/// carrying labels of the same text (case counted) belong to one net.
///
/// Record line: "Pos.X·Pos.Y·Text·Tipe·folio·" then the font
/// "Nom·Haut·Angle·Color·Style·" and "0·". The text and the font name are
/// written through TexteChampSur, so a line always reads back; only the four
/// style bits of the font are read.
class TLabele : public TCustomPFSch
{
public:
    /// An empty simple label on AFolio at (0, 0) in the default font.
    explicit TLabele(int AFolio = 0);
    /// A label on sheet 0 in Arial of height AHPolice, angle 0, black, plain.
    TLabele(TPoint APos, const QString& AText, TTypeLabel ATipe, int AHPolice);
    /// Reads fields 0 to 9 of a record line (EListError, EConvertError).
    explicit TLabele(const QString& LigneFichier);

    QString Text;
    TTypeLabel Tipe = la_sim;
    TPolice Police;

    /// Folio, position, Text, Tipe, Police; Source must be a TLabele.
    void Assign(const TAncetre& Source) override;
    TLabele* Dupliquer() const override;
    /// The position as the base scales it, and the font height.
    void Agrandir(double Coef, bool Plus, TDirHV AdirHV) override;

    /// From Pos to Pos + (500, 500).
    void CalculerTaille(TTaille& Taille) const;
    QString EcrireFichier() const;
    /// "Folio: 1, Pos=[X,Y], Type=simple, Text=VCC, " and the font description.
    QString TexteInfo() const;
};

/// The net labels of a document, or a selection of them. Names are compared
/// exactly, case counted. Null entries are skipped.
class TListLab : public TListObjetAF
{
public:
    TLabele* Label(int Index) const { return Objet<TLabele>(Index); }

    bool LabelPresent(const QString& S) const;
    /// The first label named ALabel; null when none.
    TLabele* LabelExiste(const QString& ALabel) const;
    /// Empties LResult, then appends every label named ALabel.
    bool LabelExiste(const QString& ALabel, TListObjet& LResult) const;
    /// A label of sheet Fe lies exactly at Pg.
    bool PointSurLabel(TPoint Pg, int Fe) const;
    int NombreLabelDeNom(const QString& ANom) const;
    /// Code 1 sorts by Text (ComparerNomsTri); other codes leave the order.
    void TrierSelonOrdre(int ACode, TTriAlpha ATriAlpha) override;
};
