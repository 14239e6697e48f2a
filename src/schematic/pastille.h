#pragma once

#include "foundation/textes.h"
#include "foundation/types.h"
#include "model/avecposition.h"
#include "model/listobjet.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>

// Pads of printed-circuit footprints, as the layout program stores them in its
// component files, and the enumerations of footprints with their display
// texts. Enumerations are stored as their ordinals and keep the low byte of
// what a file holds, so a value this program does not name reads and writes
// back unchanged and gives no text.

/// A side of the board, or the placement of a footprint.
enum TFace : uint8_t { fCu, fCo, fIm, fCuCo, fMixte, fNone };

/// A set of sides, one byte as the files store it (bit n for ordinal n).
class TSetFace
{
public:
    constexpr TSetFace() = default;
    constexpr TSetFace(std::initializer_list<TFace> faces)
    {
        for (TFace f : faces)
            FOctet = uint8_t(FOctet | Bit(f));
    }
    static constexpr TSetFace DepuisOctet(uint8_t octet)
    {
        TSetFace s;
        s.FOctet = octet;
        return s;
    }

    constexpr uint8_t Octet() const { return FOctet; }
    constexpr bool Contient(TFace f) const { return (FOctet & Bit(f)) != 0; }
    constexpr bool Vide() const { return FOctet == 0; }
    /// The two sets share a side.
    constexpr bool Rencontre(TSetFace autre) const { return (FOctet & autre.FOctet) != 0; }
    void Inclure(TFace f) { FOctet = uint8_t(FOctet | Bit(f)); }
    void Exclure(TFace f) { FOctet = uint8_t(FOctet & ~Bit(f)); }

    friend constexpr bool operator==(TSetFace, TSetFace) = default;

private:
    static constexpr uint8_t Bit(TFace f) { return f < 8 ? uint8_t(1u << f) : uint8_t(0); }
    uint8_t FOctet = 0;
};

/// Shape of a land or a hole.
enum TForme : uint8_t {
    fRonde,
    fRect,
    fRA,
    fCarre,
    fEli,
    fHexa,
    fOcto,
    fExcReG,
    fExcReD,
    fExcReB,
    fExcReH,
    fExcRaG,
    fExcRaD,
    fExcRaB,
    fExcRaH,
    fFreinT1,
    fFreinT2,
    FIgnore
};

/// Thermal relief of a pad.
enum TPGerber : uint8_t { gNone, gFreinT1, gFreinT2, gNoyee };
/// Plating of a hole.
enum TAMetal : uint8_t { mNone, m30_48, m35_56 };
/// Routing state of a pad.
enum TStateRoutage : uint8_t { srNone, srFait };
/// Special kind of a footprint. Scoped: symbols have special kinds of their
/// own (TSpecialDV) whose first value is also named sNone.
enum class TSpecialMK : uint8_t { sNone, sStrap, sTraver, sPastille, sTrouPer, sPlanM, sSegment, sTrouPos, sBordure };

/// The shapes whose size is their width L alone (H plays no part).
bool FormeSurL(TForme AForme);
/// The rectangular eccentric shapes (fExcReG..fExcReH).
bool FormeExcentreRect(TForme AForme);
/// The rounded eccentric shapes (fExcRaG..fExcRaH).
bool FormeExcentreArrondie(TForme AForme);

/// Copper side (form 1 "Le coté cuivre", 2 "Coté cuivre", 3 "Cuivre"),
/// component side ("Le coté composants", "Coté composant", "Composants") and
/// outline layer ("implantation" whatever the form); with ACapitale a first
/// letter a..z goes upper case. The empty text otherwise.
QString TexteCote(TFace AFace, int AForme, bool ACapitale);
/// "Cuivre", "Composants", "implantation", "normal", "mixte"; empty for fNone.
QString TextePlacement(TFace AFace);
QString TexteForme(TForme AForme);
QString TexteGerber(TPGerber AGerber);
QString TexteStateRoutage(TStateRoutage AState);
QString TexteSpecialMK(TSpecialMK ASpecial);
/// "Cu+", "Co+", "Imp.+" for the sides held, the last "+" removed.
QString TexteFacesPastille(TSetFace AFaces);

/// One land or hole: width or diameter L, height H (for the shapes of
/// FormeSurL only L counts), shape.
struct TDimPastille
{
    int L = 0;
    int H = 0;
    TForme Forme = fRonde;

    friend bool operator==(const TDimPastille&, const TDimPastille&) = default;
};

/// Plating of the hole and a width.
struct TPAutre
{
    TAMetal Metal = mNone;
    int Largeur = 0;

    friend bool operator==(const TPAutre&, const TPAutre&) = default;
};

/// "aucune", "30,48µm", "35,56µm".
QString TexteMetal(const TPAutre& AAutre);

/// The fields a view shows, of which the footprint tests use the first ones.
struct TRecordChamp
{
    bool Maitre = true;
    /// Bit i set: field i shown.
    uint16_t Champs = 0;
};

/// What a view of a footprint shows.
struct TCVis
{
    TSetFace Face;
    bool ContourCu = false;
    bool ContourCo = false;
    bool Past = false;
    bool Past_Trou = false;
    bool Past_Num = false;
    bool Pm_VideCo = false;
    bool Pm_Hachure = false;
    TRecordChamp Champ;
    bool IsoPlus = false;
    bool TexteCom = false;
    bool Past_Metal = false;
};

/// The steps of a repeated pad placement.
struct TRepeatPa
{
    struct
    {
        int Ini = 0;
        int Inc = 0;
        int Ctr = 0;
    } Numero;
    QString Nom;
    TGenreBroche Genre = TGenreBroche::simpl;
    TSetFace Face;
    bool FaceIdem = false;
    TDimPastille DimCu;
    TDimPastille DimCo;
    TDimPastille DimTP;
    TPGerber Gerber = gNone;
    int DGerber = 0;
    int IncX = 0;
    int IncY = 0;
};

/// One pad of a footprint, centred on Pos.
///
/// Face holds the sides carrying copper: {fCu, fCo} a through-hole pad,
/// {fCu} or {fCo} a surface-mount pad on that side. With FaceIdem both sides
/// use the copper-side land.
class TPastille : public TAvecPosition
{
public:
    /// Pad 0 at (0, 0), no side, zero lands.
    TPastille() = default;
    TPastille(TPoint APos, int ANumero, int AReseau, TStateRoutage AStateR, const QString& ANom, TGenreBroche AGenre,
              TSetFace AFace, bool AFaceIdem, const TDimPastille& ADimCu, const TDimPastille& ADimCo,
              const TDimPastille& ADimTP, TPGerber AGerber, int ADGerber);
    /// Reads a pad line (see EcrireFichier). Field 20, the width of the
    /// plating, is not read: it becomes 0. EListError for a short line,
    /// EConvertError for a number that is not one.
    explicit TPastille(const QString& LigneFichier);

    int Numero = 0;
    int Reseau = 0;
    TStateRoutage StateR = srNone;
    QString Nom;
    TGenreBroche Genre = TGenreBroche::simpl;
    TSetFace Face;
    bool FaceIdem = false;
    TDimPastille DimCu;
    TDimPastille DimCo;
    TDimPastille DimTP;
    TPGerber Gerber = gNone;
    int DGerber = 0;
    TPAutre Autre;
    /// A colour kept with the pad for its display; not written to the file.
    TColor ColorBril = 0;

    /// Every field but ColorBril; Source must be a TPastille.
    void Assign(const TAncetre& Source) override;
    TPastille* Dupliquer() const override;
    /// Mirrors the centre; a horizontal mirror exchanges the left and right
    /// eccentric shapes, a vertical one the bottom and top ones.
    void Miroir2D(TPoint Paxe, bool Hori) override;
    /// Turns the centre, synchronises the lands, then, whatever the angle,
    /// exchanges L and H of the three records and maps the eccentric shapes
    /// of both lands as a quarter turn does.
    void Tourner(TPoint Paxe, int Angle) override;
    /// The board turned over: the centre mirrored (no shape remapped), then
    /// the lands exchanged (without FaceIdem) or the land of the side in use
    /// copied onto the other. The side set does not change.
    void Miroir3D(TPoint Paxe, bool Hori);

    /// "X·Y·Numero·Reseau·StateR·Nom·Genre·Face·FaceIdem·Cu.L·Cu.H·Cu.Forme·
    /// Co.L·Co.H·Co.Forme·TP.L·TP.H·TP.Forme·Gerber·Metal·Largeur·DGerber·0·"
    QString EcrireFichier() const;

    // ---- sides ----
    bool IsCMSCu() const { return Face == TSetFace{fCu}; }
    bool IsCMSCo() const { return Face == TSetFace{fCo}; }
    bool IsCMS() const { return IsCMSCu() || IsCMSCo(); }
    bool IsNormal() const { return Face.Contient(fCu) && Face.Contient(fCo); }
    bool TrouAPercer() const { return !IsCMS(); }
    bool IsSurFace(TFace AFace) const { return Face.Contient(AFace); }
    bool IsMetal() const { return Autre.Metal == m30_48 || Autre.Metal == m35_56; }
    bool IsNonMetal() const { return Autre.Metal == mNone; }
    /// fCuCo for {fCu, fCo}, fCu for {fCu}, fCo for {fCo}, fNone otherwise.
    TFace FaceDessin() const;
    /// The pad shows in a view: CVis.Past and a side in common with CVis.Face.
    bool IsVisible(const TCVis& CVis) const { return CVis.Past && Face.Rencontre(CVis.Face); }

    // ---- lands ----
    /// DimCo := DimCu for a through-hole pad with FaceIdem.
    void SynchroniserDimension();
    /// The copper land for fCu or a through-hole pad with FaceIdem, else the
    /// component land for fCo; a zero record for any other side.
    TDimPastille DimFace(TFace AFace) const;
    /// The land the pad is drawn with: the component land of a
    /// component-side surface-mount pad without FaceIdem, else the copper land.
    TDimPastille DimFace() const;
    /// The L of that side's land.
    int DimXMax(TFace AFace) const;
    /// L for the shapes of FormeSurL, H otherwise.
    int DimYMax(TFace AFace) const;

    // ---- editing ----
    /// The lands of PSource for the side this pad is drawn on, and its hole.
    void AssignForme(const TPastille& PSource);
    /// Thermal relief and its size.
    void AssignGerber(const TPastille& PSource);
    /// Plating (the whole record).
    void AssignMetal(const TPastille& PSource);
    /// Fills the steps of a repeated placement from this pad and the next one.
    bool Repeter(const TPastille& New, TRepeatPa& Rpa) const;
    /// Pad 1, through-hole, round lands of Diam, round hole of ADTP.
    void DefinirCommeStrap(int Diam, int ADTP);
    /// Through-hole, round lands 50 larger than the round hole ADTP.
    void DefinirCommeTrouPos(int ADTP);
    /// A surface-mount pad moves to the other side, its two lands exchanged;
    /// other pads are left alone.
    void InverserFace();
    /// L and H of both lands grow (AAugmenter) or shrink by AValeur, with no
    /// lower bound. EIntOverflow when a size leaves the integers.
    void ModifierTaille(int AValeur, bool AAugmenter);
    /// The hole grows by AValeur, never below 0.
    void ModifierTailleTP(int AValeur);
    /// Both lands fCarre of side L; a land using both sizes first takes as L
    /// the smaller (AMini) or the larger of L and H.
    void ModifierFormeC(bool AMini);
    /// Shapes of FormeSurL become fCarre, the others fRect.
    void ModifierFormeCR();
    /// fRA becomes fRect and each rounded eccentric shape the rectangular one.
    void ModifierFormeRA();
    /// Splits the rectangular eccentric lands: the land shrinks to the part
    /// around the hole and a new pad (owned by the caller, null when that side
    /// is not split) carries the rest, one per side.
    void ModifierExcentre(TPastille*& ANewPCu, TPastille*& ANewPCo);
    /// DimCu := DimCo.
    void DimTP_Cu_Egal_Co() { DimCu = DimCo; }
    /// DimCo := DimCu.
    void DimTP_Co_Egal_Cu() { DimCo = DimCu; }

    // ---- checks ----
    /// The hole is smaller than the land on each side the pad has.
    bool DimValide() const;
    /// The hole's sizes are positive (only L for the shapes of FormeSurL).
    bool DimTPValide() const;
    /// The land concerned (the copper land of a through-hole pad, the land of
    /// a surface-mount pad on AFace) has a shape the photoplotter macros
    /// cannot make around a hole that is not round.
    bool PbGerberMacro(TFace AFace) const;
    /// P is strictly closer to the centre than half of L_Segment plus the
    /// land's size on AFace (L, or the smaller of L and H for fRect, fRA and
    /// fEli), the half taken toward zero; false when the pad is not on AFace.
    bool PointProche(TPoint P, int L_Segment, TFace AFace) const;

    // ---- texts ----
    /// "Num=1, Res=0, nul, A, Gen=..., Face=Cu+Co, FIdem=N, Cu.Forme=Ronde,
    /// Cu.L=1.5mm, ..., Gerb=néant, DGerb=0mm, Métal=aucune" and, with
    /// APosition, ", Pos[x,y]".
    QString TexteInfo(bool APosition) const;
    /// "1 ( Nom=A, Face=Cu+Co )"
    QString TexteInfoBref() const;
    /// "Ronde, 1.5 mm" or "Rectangulaire, 1.5 x 2 mm".
    static QString TexteInfoDim(const TDimPastille& ADim);
    QString TexteInfoDim_Cu() const { return TexteInfoDim(DimCu); }
    QString TexteInfoDim_TP() const { return TexteInfoDim(DimTP); }

protected:
    TPastille(const TPastille&) = default;
    TPastille& operator=(const TPastille&) = default;
};

/// The pads of a footprint. It owns nothing: the footprint frees its pads.
class TListPas : public TListObjetV
{
public:
    TPastille* GetPastille(int Index) const { return Objet<TPastille>(Index); }
    void SetPastille(int Index, TPastille* APastille) { SetItems(Index, APastille); }

    /// The highest pad number; 0 for an empty list or when none is above 0.
    int NumeroMax() const;
    /// The lowest pad number; 2147483647 for an empty list.
    int NumeroMin() const;
    /// The nearest pad to Pg and its distance; null and 1.7e308 when empty.
    /// The first of equally near pads wins.
    TPastille* LaPlusProche(TPoint Pg, double& Dist) const;
    /// The nearest pad to Px other than Sauf; null when none.
    TPastille* LaPlusProcheSauf(TPoint Px, const TPastille* Sauf) const;
    void SynchroniserDimension();
    void Miroir3D(TPoint Paxe, bool Hori);
};
