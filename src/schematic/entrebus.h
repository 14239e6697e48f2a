#pragma once

#include "foundation/police.h"
#include "model/avecfolio.h"
#include "schematic/filbus.h"

#include <QString>
#include <memory>

/// The steps that repeat a bus entry: the editor places further entries with
/// the name prefix Fixe and numbers Ini + k x IncV, each IncX, IncY further on.
struct TRepeatEn
{
    QString Fixe;
    int IncX = 0;
    int IncY = 0;
    int IncV = 0;
    /// The number of the last entry.
    int Ini = 0;
    int Ctr = 0;
    TSens Sens = haut;
    int Taille = 0;
};

/// A bus entry: a short bent link from a pin or a wire (A1) to a bus (A2),
/// carrying the name of one signal of the bus.
///
/// Sens is the direction from A1 to the bus (haut, bas, droite, gauche). The
/// entry runs from A1 along Sens to its bend (PointCoude), Taille x 50 from
/// the bus, then to A2; after AjusterA2 that last stretch lies at 45 degrees.
///
/// Record line: "A1.X·A1.Y·A2.X·A2.Y·Text·Sens·folio·Taille·" then the font
/// "Nom·Haut·Angle·Color·Style·" and "0·". A stored direction that names none
/// of TSens is held and written back as it was; no operation moves it. The
/// text and the font name are written through TexteChampSur.
class TEntreBus : public TAvecFolio
{
public:
    /// An empty entry on AFolio from (0, 0) to (0, 0), direction haut, in the
    /// default font.
    explicit TEntreBus(int AFolio = 0);
    /// An entry on sheet 0 in Arial 300, angle 0, black, plain; Sens from the
    /// ends: when the Y differ bas if A1 is above A2, else haut; when they are
    /// equal droite if A1 is left of A2, else gauche.
    TEntreBus(TPoint AA1, TPoint AA2, const QString& AText, int ATaille);
    /// Reads fields 0 to 12 of a record line (EListError, EConvertError).
    explicit TEntreBus(const QString& LigneFichier);

    /// The end away from the bus (on a pin or a wire).
    TPoint A1;
    /// The end on the bus.
    TPoint A2;
    QString Text;
    TSens Sens = haut;
    /// The bend lies Taille x 50 from the bus.
    int Taille = 0;
    TPolice Police;

    /// Folio, A1, A2, Text, Sens, Police, Taille; Source must be a TEntreBus.
    void Assign(const TAncetre& Source) override;
    TEntreBus* Dupliquer() const override;
    /// Both ends on both axes and the font height; AdirHV is not used.
    void Agrandir(double Coef, bool Plus, TDirHV AdirHV) override;
    /// Always false.
    bool DansRectangle(TPoint AA1, TPoint AA2) const override;
    void Deplacer(TPoint Dep) override;
    /// Does nothing: an entry is never mirrored.
    void Miroir2D(TPoint Paxe, bool Hori) override;
    /// Both ends turned about Paxe, then Sens the next direction of a quarter
    /// turn whatever Angle is (the editor turns blocks by 90 degrees).
    void Tourner(TPoint Paxe, int Angle) override;

    /// Copies Police and Taille.
    void AssignCarac(const TEntreBus& Source);
    /// Moves A2 across the entry by Taille x 50 so that the last stretch lies
    /// at 45 degrees.
    void AjusterA2();
    /// Text angle 90 for haut and bas, 0 for droite and gauche.
    void AjusterOrientationPolice();
    /// The bend point.
    TPoint PointCoude() const;
    /// The entry slides along its bus by Dep's component along the bus, and
    /// its A1 end stretches by the other component.
    void DeplacerA1(TPoint Dep);
    /// A2 alone moves across the bus (by Dep.Y for haut and bas, Dep.X for
    /// droite and gauche): it follows its bus moved sideways.
    void DeplacerA2(TPoint Dep);
    /// The normalised box of A1 and A2.
    void CalculerTaille(TTaille& ATaille) const;
    QString EcrireFichier() const;
    /// "Folio: 1, Pos=[x1,y1][x2,y2], Text=D0, Taille=2, Sens=0, " and the
    /// font description.
    QString TexteInfo() const;
    /// The receiver is the previous entry and New the one just placed: true,
    /// with Reb filled, when both have the same direction and bend, lie on one
    /// line, and carry names of one prefix (exact) with numbers.
    bool Repeter(const TEntreBus& New, TRepeatEn& Reb) const;
};

/// The record of a bus entry attached to symbols, twin of TDeleteF: the entry
/// is referenced, except in records filled by DupliquerDans or Dupliquer,
/// which hold a copy of their own (ProprietaireE), freed with them.
class TDeleteE : public TAncetre
{
public:
    TDeleteE(bool AAutoConnect, TEntreBus* AE) : AutoConnect(AAutoConnect), E(AE) {}
    ~TDeleteE() override;
    TDeleteE(const TDeleteE&) = delete;
    TDeleteE& operator=(const TDeleteE&) = delete;

    bool AutoConnect = false;
    TEntreBus* E = nullptr;
    /// E is the record's own copy.
    bool ProprietaireE() const { return ECopie && E == ECopie.get(); }

    void DupliquerDans(TDeleteE& Cible) const;
    TDeleteE* Dupliquer() const override;

private:
    std::unique_ptr<TEntreBus> ECopie;
};

/// The bus entries of a document, or a selection of them. Names are compared
/// exactly, case counted. Null entries are skipped.
class TListEntB : public TListObjetAF
{
public:
    TEntreBus* EntreBus(int Index) const { return Objet<TEntreBus>(Index); }

    /// Appends every entry of S's sheet whose A1 lies on a pin of S.
    void ChercherEntreBusSurSymbole(const TSymbole& S, TListObjet& LResult) const;
    /// The first entry of sheet Fe whose A1 is the connection end of B; null
    /// when none.
    TEntreBus* BrocheToEntreBus(const TBroche& B, int Fe) const;
    /// Entries named as E (E counted when it is in the list).
    int NombreEntreBusDeMemeNom(const TEntreBus& E) const;
    int NombreEntreBusDeNom(const QString& ANom) const;
    /// The first entry named AEntreBus; null when none.
    TEntreBus* EntreBusExiste(const QString& AEntreBus) const;
    /// Empties LResult, then appends every entry named AEntreBus.
    bool EntreBusExiste(const QString& AEntreBus, TListObjet& LResult) const;
};
