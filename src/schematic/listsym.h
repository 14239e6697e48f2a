#pragma once

#include "foundation/types.h"
#include "model/avecfolio.h"

#include <QString>

#include <vector>

class IRapport;
class TBroche;
class TFilBus;
class TListFBu;
class TSymbole;

/// The symbols placed in a document (its ListS), or a list of them built for a
/// purpose (a selection, the symbols of some sheets). It references its
/// symbols; the document owns those of its ListS.
///
/// Besides access and the sheet moves, it answers what the rule check, the
/// netlists, the editor window and the dialogs ask about placed symbols:
/// names and fields, supplies and technologies, pins at a point, symbols
/// whose pins touch, the pieces of a new wire that runs over pins, filters,
/// sorts and the removal of duplicate names.
///
/// Texts are compared exactly (case counts) unless said otherwise. Null
/// entries are skipped by every operation.
///
/// A symbol changes sheet through TSymbole::SetFolio, which moves its texts
/// with it, so the folio operations are overridden here.
class TListSym : public TListObjetAF
{
public:
    using TListObjetAF::ChangerDeFolio;

    // ---- access and sheets ----

    /// The symbol at Index (EListError outside the list, EInvalidCast for
    /// another kind of object).
    TSymbole* GetSymbole(int Index) const;
    void SetSymbole(int Index, TSymbole* S);

    /// Every symbol of sheet AOldFolio goes to ANewFolio, with its texts.
    void ChangerDeFolio(int AOldFolio, int ANewFolio) override;
    /// Every symbol goes to ANewFolio, with its texts.
    void ChangerTousDeFolio(int ANewFolio) override;
    /// The symbols on a sheet.
    int NbSymbole(int AFolio) const { return NombreObjet(AFolio); }

    // ---- names, values and fields ----

    /// Some symbol's field 1 (its name) is Name.
    bool NomExiste(const QString& Name) const;
    /// Empties LResult, then appends, in list order, every symbol whose field
    /// Index has the text Champ. ERangeError, LResult untouched, for an Index
    /// outside 1..8.
    void CreerListeChamp(int Index, const QString& Champ, TListObjet& LResult) const;
    /// CreerListeChamp on field 1.
    void CreerListeNom(const QString& Nom, TListObjet& LResult) const { CreerListeChamp(1, Nom, LResult); }
    /// CreerListeChamp on field 2.
    void CreerListeValeur(const QString& Valeur, TListObjet& LResult) const { CreerListeChamp(2, Valeur, LResult); }
    /// No symbol stands for gate PorteActive (Divers.PorteActive).
    bool PorteLibre(int PorteActive) const;
    /// Every symbol has the size class 2, 4 or 8 (true for an empty list).
    bool ChangerTailleOK() const;
    /// Every symbol read from ASy's library file (same Divers.Fichier.Fichier,
    /// exact) takes ASy's footprint text (field 3).
    void CopierEmpreinte(const TSymbole& ASy);
    /// Every linked file (LienExterne.Fichier1 and Fichier2) equal to
    /// OldFileName, case ignored, becomes NewFileName; the symbol is appended
    /// to LResultS once per changed link.
    void ModifierLien(const QString& OldFileName, const QString& NewFileName, TListSym& LResultS);
    /// Every symbol hides its empty fields.
    void MasquerChampVide();
    /// Keeps the last symbol of each name (field 1, case ignored, so "R1" and
    /// "r1" are one name) and takes the earlier ones out of this list without
    /// freeing them. Each symbol taken out writes "( Doublon: <name> )" in
    /// black to ARapport. The transfer and Calay netlists run it.
    void SupprimerNomDuplique(IRapport& ARapport);
    /// The same, reporting to the program-wide journal.
    void SupprimerNomDuplique();
    /// Takes out, without freeing, every symbol that passes neither test: with
    /// ANom, field 1 is visible and holds AFiltre; with AValeur, field 2 is
    /// visible and holds AFiltre; case ignored. An empty filter is held by
    /// every text.
    void Filtrer(const QString& AFiltre, bool ANom, bool AValeur);
    /// 1 by name (ComparerNomsTri: R2 before R10 with taAlphaN only), 2 by
    /// sheet, 3 by number of pins; every other code leaves the order. Symbols
    /// that compare equal keep their order.
    void TrierSelonOrdre(int ACode, TTriAlpha ATriAlpha) override;

    // ---- supplies and technologies ----

    /// Some symbol is a ground supply: a supply symbol named "GND", case
    /// ignored.
    bool HasMasse() const;
    /// Some symbol is a CMOS supply (special kind sAlimCMOS).
    bool HasAlimCMOS() const;
    /// Reads the voltage of every CMOS supply in list order: field 2 reduced
    /// to "-0123456789,." and read with "." as the decimal point ("5V" gives
    /// 5). Tension receives each value read, so it ends with the last one; a
    /// text that does not read (such as "4,5V") leaves Tension as it was. The
    /// result is the last CMOS supply whose text did not read, null when all
    /// read; Tension is not touched without a CMOS supply.
    TSymbole* TensionAlimCMOS(double& Tension) const;
    /// Some symbol's technology (that of its first pin) is cmos.
    bool HasSymboleCMOS() const;
    /// Some symbol has an analogique pin.
    bool HasSymboleAnalogique() const;

    // ---- pins ----

    /// The first symbol that owns the pin B. AInfo receives "Broche <num> de
    /// <name>", followed by " ( <value> )" when field 2 is visible; without
    /// such a symbol, null and "Erreur: Symbole [Non défini]".
    TSymbole* SymboleBroche(const TBroche* B, QString& AInfo) const;
    /// Empties the net name of every pin; the netlist builders start so.
    void InitNoeudBroche();
    /// Visible pins of the symbols of sheet Fe whose connection end is Pg
    /// (supply pins of a symbol that hides them do not count).
    int NombreDeBrocheAuPoint(TPoint Pg, int Fe) const;
    /// NombreDeBrocheAuPoint at each end of AF, on AF's sheet.
    int NbBrocheRelierAuFil(const TFilBus& AF) const;
    /// Some symbol has a pin end at Pg, whatever its sheet.
    bool PointSurBroche(TPoint Pg) const;
    /// A visible pin of S and a visible pin of another symbol of this list on
    /// S's sheet have the same position: the editor refuses such a placement.
    bool JuxtaSymbole(const TSymbole& S) const;
    /// JuxtaSymbole holds for some symbol of ListBloc, tried in list order;
    /// entries that are not symbols are skipped.
    bool JuxtaBloc(const TListObjet& ListBloc) const;
    /// A wire F just drawn, horizontal or vertical, that runs over pins of the
    /// symbols of its sheet: the pins on F facing along it (gauche and droite
    /// for a horizontal wire, haut and bas for a vertical one) are collected,
    /// and every symbol with such a pin is appended to LResultS. With at least
    /// two such pins not all on the same side, the pieces of wire that join
    /// them outward are made and appended to LResultF, each running from its
    /// free end or the outer pin (A1) to a pin (A2); the caller owns them. F
    /// itself is left as it is. ListF is not used.
    void CouperFilSiSymbole(const TFilBus& F, const TListFBu& ListF, TListFBu& LResultF, TListObjet& LResultS) const;

private:
    /// Keeps, in order, the entries whose flag is set.
    void Compacter(const std::vector<bool>& AGarder);
};
