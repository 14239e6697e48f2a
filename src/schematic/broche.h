#pragma once

#include "foundation/geometrie.h"
#include "foundation/police.h"
#include "foundation/textes.h"
#include "model/avecposition.h"
#include "model/listobjet.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

// Pins of a symbol: the connection points that wires attach to, with their
// number and name texts, their graphic kind and the four electrical
// classifications that the rule check and the netlists read; the pin list of a
// symbol with the queries and sorts the netlist builders need; and the texts
// of the pin enumerations.
//
// The enumerations have a fixed underlying type: a value read from a file
// that names no member is held and written back as it was, and gets the
// defined text of its enumeration (see each text function).
//
// A pin's line runs from its connection end Pos over Long in the direction
// of its side: haut toward increasing Y, bas toward decreasing Y, droite
// toward decreasing X, gauche toward increasing X. Its other end, the inner
// end, touches the symbol body. Any other Sens has no direction.

/// What a pin does.
enum TTypeBrocheF : int32_t { entree, sortie, neutre };
/// Electrical kind of a pin: digitalCO is an open-collector digital output,
/// sondeD a digital probe, eHorsSim a pin left out of the simulation.
enum TTypeBrocheE : int32_t { eNone, analogique, digital, digitalCO, sondeD, eHorsSim };
/// Logic technology of a pin.
enum TTypeBrocheT : int32_t { tNone, cmos, ttl };
/// Connection priority of a pin.
enum TTypeBrocheP : int32_t { prNone, prPrioritaire };

/// The pin test TListBro::ModifierNoeud applies (see TestTypeBroche).
enum TTypeBrocheN : int32_t {
    tb_SDCO,
    tb_SD,
    tb_ED,
    tb_A,
    tb_SDCO_cmos,
    tb_SD_cmos,
    tb_ED_cmos,
    tb_SDCO_ttl,
    tb_SD_ttl,
    tb_ED_ttl,
    tb_sondeD,
};

/// "haut", "bas", "droite", "gauche", "centré"; with AMiroir droite and gauche
/// exchange their texts. The empty text for sensNonValide and for a value
/// that names no side.
QString TexteSens(TSens ASens, bool AMiroir);
/// "entrée", "sortie", "neutre"; the empty text for another value.
QString TexteTypeBrocheF(TTypeBrocheF AType);
/// "aucun", "ana.", "dig.", "dig. CO", "sonde Dig.", "hors sim."; the empty
/// text for another value.
QString TexteTypeBrocheE(TTypeBrocheE AType);
/// "Aucun", "CMOS", "TTL"; the text of tNone for another value.
QString TexteTypeBrocheT(TTypeBrocheT AType);
/// "Non prioritaire", "Reliée prioritairement"; the text of prNone for
/// another value.
QString TexteTypeBrocheP(TTypeBrocheP AType);

/// A numbered text pattern of a pin row: fixed prefix, first number, step,
/// counter.
struct TRepeatBrN
{
    QString Fixe;
    int Ini = 0;
    int Inc = 0;
    int Ctr = 0;

    friend bool operator==(const TRepeatBrN&, const TRepeatBrN&) = default;
};

/// The pattern of a row of pins, found by TBroche::Repeter.
struct TRepeatBr
{
    TSens Sens = haut;
    int Long = 0;
    int IncX = 0;
    int IncY = 0;
    TRepeatBrN Nom;
    TRepeatBrN Num;

    friend bool operator==(const TRepeatBr&, const TRepeatBr&) = default;
};

/// A connection point of a symbol. Pos is the connection end, where wires
/// attach.
class TBroche : public TAvecPosition
{
public:
    /// A pin of these values; both fonts Arial, height 300, angle 0, black,
    /// no style.
    TBroche(const QString& ANumero, TPoint APos, TPoint APosNom, TPoint APosNum, TGenreBroche AGenre, TSens ASens,
            const QString& ANom, int ALong, TTypeBrocheF ATypeF, TTypeBrocheE ATypeE, TTypeBrocheT ATypeT,
            TTypeBrocheP ATypeP);
    /// A pin from its record line (see EcrireFichier): EListError for a line
    /// of fewer than 25 fields, EConvertError for a numeric field that is not
    /// an integer. Only the four style bits of each font are kept.
    explicit TBroche(const QString& LigneFichier);

    QString Num;  ///< number as shown, usually digits, any text
    QString Nom;
    TPoint PosNom;
    TPoint PosNum;
    TPolice PoliceNom;
    TPolice PoliceNum;
    TGenreBroche Genre = TGenreBroche::simpl;
    TSens Sens = haut;
    int Long = 0;
    TTypeBrocheF TypeF = entree;
    TTypeBrocheE TypeE = eNone;
    TTypeBrocheT TypeT = tNone;
    TTypeBrocheP TypeP = prNone;
    /// The net of the pin, set by the netlist builders; never stored.
    QString Noeud;

    /// "Num·X·Y·XNom·YNom·XNum·YNum·<name font>·<number font>·Genre·Sens·Nom·
    /// Long·TypeF·TypeE·TypeT·TypeP·0·" (26 fields). Texts and font names go
    /// through TexteChampSur, so the line always reads back as one pin.
    QString EcrireFichier() const;

    /// Every field but Noeud; Source must be a TBroche.
    void Assign(const TAncetre& Source) override;
    TBroche* Dupliquer() const override;
    /// The two fonts only.
    void AssignCarac(const TBroche& Source);

    /// Pos as every positioned object; the name and number positions on the
    /// axes ADirHV; the length and both font heights.
    void Agrandir(double Coef, bool Plus, TDirHV ADirHV) override;
    void Deplacer(TPoint Dep) override;
    /// The three positions mirrored; Hori exchanges droite and gauche,
    /// otherwise haut and bas.
    void Miroir2D(TPoint Paxe, bool Hori) override;
    /// The name and number positions, then Pos, turn about Pr; then the side
    /// turns by Angle / 90 quarter turns (toward zero).
    void Tourner(TPoint Pr, int Angle) override;
    /// Turns the side |N| quarter turns: for N > 0 haut, droite, bas, gauche,
    /// haut; for N < 0 the other way. Other sides never change.
    void TournerSurPlace(int ANbRotation90);

    /// The inner end: Pos moved by Long in the pin's direction.
    TPoint BoutInterieur() const;
    /// Moves Pos by Decal along the pin's direction; nothing for other sides.
    void Decaler(int Decal);
    /// A new length that keeps the inner end in place: the connection end
    /// moves.
    void ChangerLongueur(int ANewLongueur);
    /// The box of the pin line, from Pos extended by Long on the pin's side
    /// (haut Ymax, bas Ymin, droite Xmin, gauche Xmax); the point box of Pos
    /// for other sides.
    void CalculerTaille(TTaille& ATaille) const;
    /// Pg is within Accro / 2 of Pos, or, when SurTrait, of the pin line.
    bool PointSur(TPoint Pg, double Accro, bool SurTrait) const;
    /// Both pins lie on one line and face each other: haut and bas with the
    /// same X, or gauche and droite with the same Y.
    bool FaceAFace(const TBroche& Bx) const;

    /// Num as an integer (the run time's conversion); -1 when it is not one.
    int NumI() const;
    /// Num reads as a real.
    bool NumValide() const;

    /// Puts the name back at its default place for its side and font angle.
    void ReplacerNom();
    /// Puts the number back at its default place for its side and font angle.
    void ReplacerNum();
    /// Name font angle 90 for haut and bas pins, 0 for droite and gauche
    /// (unchanged otherwise); the number font takes the name font's angle.
    void ForcerOrientationPolice();
    /// Exchanges one attribute with ABroPer: 1 Nom, 2 PoliceNom, 3 Num,
    /// 4 PoliceNum, 5 Genre, 6 TypeF; any other index does nothing.
    void Permuter(int AIndex, TBroche& ABroPer);
    /// Compares this pin with New, the next pin of a row: true when they make
    /// a row (same side and length, aligned, numbers with the same prefix),
    /// with Rbr filled with the row's steps.
    bool Repeter(const TBroche& New, TRepeatBr& Rbr) const;

    /// Adds both font names to the list unless it holds them.
    void AddPolice(QStringList& AListePolice) const;
    /// Each font that is not installed takes the name ANewPolice; true when
    /// one was replaced.
    bool RemplacerPoliceAbs(const QString& ANewPolice);

    bool IsSortie() const { return TypeF == sortie; }
    bool IsSortieD() const { return IsSortie() && TypeE == digital; }
    bool IsSortieDCO() const { return IsSortie() && TypeE == digitalCO; }
    bool IsEntreeD() const { return TypeF == entree && TypeE == digital; }
    bool IsSortieD_cmos() const { return IsSortieD() && TypeT == cmos; }
    bool IsSortieDCO_cmos() const { return IsSortieDCO() && TypeT == cmos; }
    bool IsEntreeD_cmos() const { return IsEntreeD() && TypeT == cmos; }
    bool IsSortieD_ttl() const { return IsSortieD() && TypeT == ttl; }
    bool IsSortieDCO_ttl() const { return IsSortieDCO() && TypeT == ttl; }
    bool IsEntreeD_ttl() const { return IsEntreeD() && TypeT == ttl; }
    bool IsAnalogique() const { return TypeE == analogique; }
    bool IsSondeD() const { return TypeE == sondeD; }
    bool IsESSansTechnologie() const { return (IsEntreeD() || IsSortieD()) && TypeT == tNone; }
    bool IsSansTypeE() const { return TypeE == eNone; }
    bool IsPrioritaire() const { return TypeP == prPrioritaire; }

    /// "N°=<Num>, Nom=<Nom>, Long.=<Long>, Genre=…, Orient=…, TypeF=…,
    /// TypeE=…, TypeT=…, TypeP=…", with APosition followed by the three
    /// positions in brackets.
    QString TexteInfo(bool APosition) const;
    /// 1: Num, followed by " ( <Nom> )" when the name is neither empty nor
    /// "Nom" in any case; 2: "Broche <Num> ( <Nom or Non nommée> )"; the empty
    /// text for another code.
    QString TexteInfo(int ACode) const;

protected:
    TBroche(const TBroche&) = default;
    TBroche& operator=(const TBroche&) = default;
};

/// The test of a pin that ATest names; false for a value that names none.
bool TestTypeBroche(const TBroche& B, TTypeBrocheN ATest);

/// Supply pins are drawn unless the symbol hides them.
inline bool BrocheVisible(const TBroche& B, bool AAfficherAlim)
{
    return B.Genre != TGenreBroche::alim || AAfficherAlim;
}

/// Units of the snap steps a symbol's pins are checked against.
enum TZoneUnite : int32_t { zuMetrique, zuAngloSax };
/// Snap steps of a symbol's pins, in 1/100 mm: metric 4, 2, 1, 0.5 mm
/// (indexes 0 to 3), then 1/10, 1/20, 1/40, 1/80 inch (indexes 4 to 7).
inline constexpr std::array<double, 8> PasAccrochage{400, 200, 100, 50, 254, 127, 63.5, 31.75};

/// A pair of facing pins (referenced, not owned).
struct T2Broche
{
    TBroche* B1 = nullptr;
    TBroche* B2 = nullptr;
};

/// The pins of a symbol, or pins gathered by a netlist builder. The symbol's
/// list owns its pins (a TListeProprio); the builders' lists only reference
/// them. Null entries are skipped by every operation.
///
/// Besides the list's own queries, this is where the symbol's operations on
/// its pins live: the symbol hands them its pin list.
class TListBro : public TListObjetV
{
public:
    /// The entry at Index as a pin (null for a null entry); EListError
    /// outside 0..Count-1.
    TBroche* Broche(int Index) const { return Objet<TBroche>(Index); }

    /// 1 by Num, 2 by Nom: two integers (EstEntier) compare as integers,
    /// other texts as numbered names (prefix, then trailing number); equal
    /// keys keep their order. Other codes leave the order.
    void TrierSelonOrdre(int ACode, TTriAlpha ATriAlpha = taIgnore) override;
    /// By increasing Pos.X (Pos.Y), equal keys keeping their order.
    void ClasserDeGaucheADroite();
    void ClasserDeBasEnHaut();
    /// The pin of the smallest Pos.X (Pos.Y), the first among equals; null
    /// for an empty list.
    TBroche* LaPlusAGauche() const;
    TBroche* LaPlusBasse() const;
    /// The first pin numbered Old (exact comparison) is renumbered New and
    /// returned; null when none.
    TBroche* ChangerBrocheNumero(const QString& Old, const QString& New);

    void AffecterNoeud(const QString& ANoeud);
    /// Noeud of every pin that passes the test Tn.
    void ModifierNoeud(TTypeBrocheN Tn, const QString& ANoeud);
    /// Every pin becomes a digital probe.
    void ModifierSondeD();

    bool HasBrocheLongueurNulle() const;
    /// True at the first priority pin, which AB receives. AB receives each
    /// pin examined: after false it holds the last pin (untouched when the
    /// list is empty).
    bool HasBrochePrioritaire(TBroche*& AB) const;
    /// Every pin has the side of the first (true for an empty list).
    bool TouteMemeSens() const;
    /// Sets the eleven counters to 0, then counts every pin in each counter
    /// whose test it passes (a pin may count in several).
    void CompterSortie(int& A, int& SDCO, int& SD, int& ED, int& SDCO_cmos, int& SD_cmos, int& ED_cmos, int& SDCO_ttl,
                       int& SD_ttl, int& ED_ttl, int& Br_SondeD) const;
    int NbSortie() const;
    int NbSortieD() const;
    int NbESSansTechnologie() const;
    int NbSansTypeE() const;
    int NbAnalogique() const;
    int NbSondeD() const;

    // ---- the symbol's operations on its pins ----

    bool HasBroche() const { return IsNotVide(); }
    /// Pins of kind alim; NombreBrocheNomAlim the others.
    int NombreBrocheAlim() const;
    int NombreBrocheNomAlim() const;
    /// The first pin numbered Numero (exact comparison); null when none.
    TBroche* BrocheExiste(const QString& Numero) const;
    /// B is one of these pins.
    bool BrocheExiste(const TBroche* B) const { return B && IsDansListe(B); }
    /// Two pins share a number; Num receives the number of the first pin, in
    /// list order, that has a namesake.
    bool BrocheDouble(QString& Num) const;
    /// -1 without pins; the index of the pin with the smallest integer
    /// number (non-integers skipped, the first among equals); 0 when no
    /// number is an integer.
    int BrocheNumeroMin() const;
    /// Empty with fewer than two pins; otherwise the smaller and the greater
    /// (as plain texts) of the first two numbers, joined by "-".
    QString TexteNumBroche() const;
    /// TypeT of the first pin; tNone without pins.
    TTypeBrocheT Technologie() const;
    bool IsAnalogique() const { return NbAnalogique() > 0; }
    /// Pins left out of the simulation (eHorsSim).
    int NbBrocheTypeHorsSimu() const;

    void ChangerBrocheTypeF(TTypeBrocheF AValeur);
    void ChangerBrocheTypeE(TTypeBrocheE AValeur);
    void ChangerBrocheTypeT(TTypeBrocheT AValeur);
    void ChangerBrocheGenre(TGenreBroche AValeur);
    void ChangerBrocheLongueur(int ANewLongueur);
    void ChangerBrochePoliceNom(const TPolice& APolice);
    void ChangerBrochePoliceNum(const TPolice& APolice);
    /// Every pin takes the model's name (number) font name, height, colour
    /// and style, and its angle too when AvecOrientation.
    void ModifierPoliceBrocheNom(const TBroche& BModele, bool AvecOrientation);
    void ModifierPoliceBrocheNum(const TBroche& BModele, bool AvecOrientation);
    void ReplacerNomBroche();
    void ReplacerNumBroche();
    void ForcerOrientationPolice();

    /// Sorts the pins by NumI with an exchange sort of halving gap; numbers
    /// that are not integers count as -1 and come first. Nothing for fewer
    /// than two pins.
    void TrierBrocheParNumero();
    /// Union of every pin line's box with every name and number position,
    /// from the empty box (MaxInt, MaxInt, MinInt, MinInt), which is the
    /// answer without pins.
    void TailleBroche(TTaille& ATaille) const;
    /// Some pin has its connection end at Pg.
    bool PointSur(TPoint Pg) const { return PointSurBroche(Pg) != nullptr; }
    /// The first pin whose connection end is Pg; null when none.
    TBroche* PointSurBroche(TPoint Pg) const;
    /// Pins whose Pos is not on the grid of step Pas.
    int NbBrocheNonAuPas(double Pas) const;
    /// The largest snap step of the unit on which every pin lies, its index
    /// into PasAccrochage stored in AIndexTabAccro; -1 when none fits
    /// (AIndexTabAccro untouched).
    double AccrochageBroche(TZoneUnite AZoneUnite, int& AIndexTabAccro) const;
    /// For each pin P, the first other pin Q facing it gives the pair
    /// (Q, P), appended to LResult: a facing pair is listed from both sides.
    void Chercher2BrFaceAFace(std::vector<T2Broche>& LResult) const;

private:
    template <class F>
    void PourChaqueBroche(F f) const;
    template <class F>
    int Compter(F f) const;
};
