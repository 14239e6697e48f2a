#pragma once

#include "foundation/erreurs.h"
#include "foundation/police.h"
#include "foundation/version.h"
#include "model/avecfolio.h"
#include "model/courbe.h"
#include "model/customa1a2.h"
#include "model/listobjet.h"
#include "model/texte.h"
#include "schematic/broche.h"
#include "schematic/classementsymbole.h"
#include "schematic/contact.h"
#include "schematic/dossierfichier.h"
#include "schematic/ecritureschema.h"
#include "schematic/genrespecial.h"
#include "schematic/imagesvg.h"
#include "schematic/minidessin.h"
#include "schematic/ostrune.h"
#include "schematic/porte.h"
#include "schematic/refcroise.h"

#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class TComposant;
class TStringListFile;
class TEnTetesSections;
class TZoneDessin;

// One electronic symbol: a small drawing, its pins, eight positioned text
// fields and the data the rest of the program hangs on it. The same class is
// the symbol of a library file, the preview of the symbol browser and the
// symbol placed on a sheet.

/// An array indexed from 1 to N, as the symbol's fields (1..8) and product
/// entries (1..3) are numbered everywhere; an index outside raises
/// ERangeError.
template <class T, int N>
struct TTableauUn
{
    std::array<T, N> Elements{};

    T& operator[](int AIndex)
    {
        Verifier(AIndex);
        return Elements[size_t(AIndex - 1)];
    }
    const T& operator[](int AIndex) const
    {
        Verifier(AIndex);
        return Elements[size_t(AIndex - 1)];
    }
    static constexpr int Count() { return N; }
    static bool IndexValide(int AIndex) { return AIndex >= 1 && AIndex <= N; }
    auto begin() { return Elements.begin(); }
    auto end() { return Elements.end(); }
    auto begin() const { return Elements.begin(); }
    auto end() const { return Elements.end(); }

    friend bool operator==(const TTableauUn&, const TTableauUn&) = default;

private:
    static void Verifier(int AIndex)
    {
        if (!IndexValide(AIndex))
            throw ERangeError();
    }
};

/// A positioned text of a symbol: one of its eight fields, or its cabinet
/// location text. AlignH: 0 left, 2 right, 6 centred.
struct TChamp
{
    TChamp() = default;
    TChamp(QString AText, TPoint APos, bool AVisible, TPolice APolice, int AAlignH)
        : Text(std::move(AText)), Pos(APos), Police(std::move(APolice)), AlignH(AAlignH), Visible(AVisible)
    {
    }

    // Visible comes last: a symbol holds nine of these, and placed there it
    // takes no padding of its own.
    QString Text;
    TPoint Pos;
    TPolice Police;
    int AlignH = 0;
    bool Visible = false;

    friend bool operator==(const TChamp&, const TChamp&) = default;
};

/// Cabinet-view display mode; kept in memory only.
enum TModeVisuVueArmoire : int32_t { mvvaNone, mvva1, mvva2 };

/// The symbol's miscellany.
struct TDivers
{
    /// Library folder and file the symbol was read from.
    TDossierFichier Fichier;
    /// Price in hundredths of the currency unit.
    int Prix = 100;
    QString Commentaire;
    /// Designator prefix used for numbering (such as "CI").
    QString Designator = QStringLiteral("Abr.");
    bool AfficherNumeroBroche = true;
    bool AfficherNomBroche = true;
    /// Supply pins are drawn.
    bool AfficherAlim = true;
    /// Index (from 0) of the gate this placed symbol stands for.
    int PorteActive = 0;
    /// Size class: 2 small, 4 normal, 8 large; 0 is taken as 4.
    int Taille = 4;
    TSpecialDV Special = sNone;
    /// Accumulated rotation in degrees, kept by Tourner; its sign follows the
    /// turns (-90 is not 270).
    int Orientation = 0;
    /// Not stored.
    TModeVisuVueArmoire ModeVisuVueArmoire = mvvaNone;

    friend bool operator==(const TDivers&, const TDivers&) = default;
};

/// Maker reference of a symbol. Futur is written but never read back.
struct TParamRefConstr
{
    QString Nom;
    QString Ref1;
    QString Ref2;
    QString Futur;

    friend bool operator==(const TParamRefConstr&, const TParamRefConstr&) = default;
};

enum TProduitState : int32_t { psCorrect, psNonUtilise, psNonComplet };

/// One product entry of a symbol.
struct TProduitData
{
    QString Classe;
    QString Code;

    /// psCorrect when both texts are set, psNonUtilise when both are empty,
    /// psNonComplet otherwise.
    TProduitState State() const;

    friend bool operator==(const TProduitData&, const TProduitData&) = default;
};

/// The version stamp of a symbol: the program version that stamped it and
/// its library's name and version.
struct TVersionSymbole
{
    int Exe_majeur = 0;
    int Exe_mineur = 0;
    QString Lib_nom = QStringLiteral("[Non défini]");
    int Lib_version = 1;

    friend bool operator==(const TVersionSymbole&, const TVersionSymbole&) = default;
};

/// External links of a symbol: two web addresses and two files.
struct TLienExterne
{
    QString Internet1;
    QString Internet2;
    QString Fichier1;
    QString Fichier2;

    friend bool operator==(const TLienExterne&, const TLienExterne&) = default;
};

/// Margins in 1/100 mm: top, bottom, right, left.
struct TMarge
{
    int H = 0;
    int B = 0;
    int D = 0;
    int G = 0;

    friend bool operator==(const TMarge&, const TMarge&) = default;
};

/// All four margins are 0.
bool MargeVide(const TMarge& AMarge);
/// "[" + left div 100 + "|" + right div 100 + "]" (whole millimetres).
QString TexteMarge(const TMarge& AMarge);

/// Rail placement in the cabinet.
struct TRailArmoire
{
    bool DejaPlace = false;
    int ID = -1;

    friend bool operator==(const TRailArmoire&, const TRailArmoire&) = default;
};

/// The schematic symbol a cabinet symbol comes from.
struct TSymboleSource
{
    QString Folio;
    QString Fichier;
    QString Classe;
    QString Code;

    friend bool operator==(const TSymboleSource&, const TSymboleSource&) = default;
};

/// Drawing scale, size text and margins of a cabinet symbol.
struct TDimensionArmoire
{
    double Echelle = 1.0;
    QString Taille;
    TMarge Marge;

    friend bool operator==(const TDimensionArmoire&, const TDimensionArmoire&) = default;
};

/// Data kept for the family's cabinet layout program: this program stores it,
/// shows the location text and keeps the background flag up to date.
struct TVueArmoire
{
    /// Location text of the symbol in the cabinet.
    TChamp Localisation;
    /// The cabinet symbol that stands for this one.
    TDossierFichier SymboleArmoire;
    bool APlacer = true;
    /// The symbol has a background shown.
    bool FondVisible = true;
    TRailArmoire Rail;
    TSymboleSource SymboleSource;
    TDimensionArmoire Dimension;

    friend bool operator==(const TVueArmoire&, const TVueArmoire&) = default;
};

/// The parts of a symbol that most symbols leave as a new symbol has them:
/// cross-reference parameters, maker reference, product entries, version
/// stamp, external links and cabinet data.
struct TAnnexeSymbole
{
    TParamRefCroise RefCroise;
    TParamRefConstr RefConstr;
    TTableauUn<TProduitData, 3> ProduitData;
    TVersionSymbole Version;
    TLienExterne LienExterne;
    TVueArmoire VueArmoire;

    friend bool operator==(const TAnnexeSymbole&, const TAnnexeSymbole&) = default;
};

/// The block a symbol holds its TAnnexeSymbole in, shared between symbols
/// and copied on the first write.
struct TBlocAnnexeSymbole : QSharedData, TAnnexeSymbole
{
    TBlocAnnexeSymbole() = default;
    explicit TBlocAnnexeSymbole(TAnnexeSymbole AAnnexe) : TAnnexeSymbole(std::move(AAnnexe)) {}
};

/// One electronic symbol (a resistor, a gate package, a connector, a supply, a
/// probe, a terminal).
///
/// The symbol owns every object of its twelve lists and its SVG picture; they
/// are freed with it. Its folio is that of the sheet it is placed on; its
/// texts follow it (SetFolio), its pins, drawings and fields carry no folio of
/// their own.
///
/// Geometry: the drawing lists, the pins, the mini drawings and the texts
/// move, turn, mirror and scale with the symbol, as do the origin, the
/// fields, the location text and the picture; the gates, simulation
/// parameters, cross references and contacts are not geometric. The
/// cross-reference table moves and mirrors with the symbol but does not turn.
///
/// The record that stores a symbol in documents, blocks and library files is
/// written by Ecrire and read by Lire (symbolefichier.cpp).
class TSymbole : public TAvecFolio
{
public:
    /// Folio 0, empty lists, the defaults of InitChamp.
    TSymbole();
    ~TSymbole() override;
    TSymbole(const TSymbole&) = delete;
    TSymbole& operator=(const TSymbole&) = delete;

    /// Reference point of the symbol (its insertion point).
    TPoint Origine;
    TListeProprio<TListCustomA1A2> LCo;  ///< contour segments (TContour)
    TListeProprio<TListObjetV> LAr;      ///< arcs and circles (TArc)
    TListeProprio<TListCourbe> LCb;      ///< Bezier curves (TCourbe)
    TListeProprio<TListObjetV> LZo;      ///< filled zones of the drawing (TZoneDessin)
    TListeProprio<TListObjetV> LFs;      ///< background zones (TZoneDessin), kept apart from LZo
    TListeProprio<TListBro> LBr;         ///< pins (TBroche); the pin queries and bulk pin edits are its own
    TListeProprio<TListObjetV> LMd;      ///< mini drawings (TMiniDessin)
    TListeProprio<TListTexte> LTe;       ///< free texts (TTexte)
    TListeProprio<TListObjetV> LPo;      ///< gates (TPorte)
    TListeProprio<TListObjetV> LWi;      ///< simulation parameters (TOstrune)
    TListeProprio<TListRefCroise> LRe;   ///< cross references to slave symbols (TRefCroise)
    TListeProprio<TListContact> LCt;     ///< contacts offered by the symbol (TContact)
    /// 1 name (reference, such as R12), 2 value, 3 footprint, 4 SMD
    /// footprint, 5 to 8 free.
    TTableauUn<TChamp, 8> Champ;
    TDivers Divers;
    /// Simulation line template of the symbol.
    QString ChaineOstrune;
    TImageSVG ImageSVG;

    // The parts most symbols keep as a new symbol has them live in one block
    // shared between symbols (TAnnexeSymbole): reading goes through the const
    // accessor below, writing through the ...Modif accessor, which gives this
    // symbol a block of its own first, or through Set..., which does so only
    // when the value changes.

    /// Cross-reference parameters: role, master, contact table.
    const TParamRefCroise& RefCroise() const { return FAnnexe->RefCroise; }
    TParamRefCroise& RefCroiseModif() { return FAnnexe->RefCroise; }
    void SetRefCroise(const TParamRefCroise& AValeur);
    const TParamRefConstr& RefConstr() const { return FAnnexe->RefConstr; }
    TParamRefConstr& RefConstrModif() { return FAnnexe->RefConstr; }
    void SetRefConstr(const TParamRefConstr& AValeur);
    const TTableauUn<TProduitData, 3>& ProduitData() const { return FAnnexe->ProduitData; }
    TTableauUn<TProduitData, 3>& ProduitDataModif() { return FAnnexe->ProduitData; }
    /// ERangeError outside 1..3.
    void SetProduitData(int AIndex, const TProduitData& AValeur);
    const TVersionSymbole& Version() const { return FAnnexe->Version; }
    TVersionSymbole& VersionModif() { return FAnnexe->Version; }
    void SetVersion(const TVersionSymbole& AValeur);
    const TLienExterne& LienExterne() const { return FAnnexe->LienExterne; }
    TLienExterne& LienExterneModif() { return FAnnexe->LienExterne; }
    void SetLienExterne(const TLienExterne& AValeur);
    const TVueArmoire& VueArmoire() const { return FAnnexe->VueArmoire; }
    TVueArmoire& VueArmoireModif() { return FAnnexe->VueArmoire; }
    void SetVueArmoire(const TVueArmoire& AValeur);
    /// This symbol and AAutre hold the same block of those parts.
    bool AnnexeCommune(const TSymbole& AAutre) const { return FAnnexe.constData() == AAutre.FAnnexe.constData(); }

    // ---- life ----

    /// Every default of a new symbol; the cross references are freed with
    /// the reset of their parameters, the other lists are not touched, and
    /// the picture is reset.
    void InitChamp();
    /// No picture: Present false, position and size 0, visible, proportions
    /// kept at 1.0, no file; the picture is freed.
    void InitImageSVG();
    /// Creates an empty picture when there is none.
    void CreerImageSVG();
    /// Empties the twelve lists without freeing their objects (for a symbol
    /// whose objects belong to another owner), then InitChamp.
    void Clear();
    /// Frees the objects of the twelve lists (the lists stay), then InitChamp
    /// when AInitChamp; the picture is reset in any case.
    void ClearFreeObjet(bool AInitChamp);

    /// A new symbol holding a deep copy of this one.
    TSymbole* Dupliquer() const override;
    /// Appends to each of Cible's lists a copy of every object of the matching
    /// list (Cible's own objects stay), then copies the other data, the folio
    /// and the picture.
    void DupliquerDans(TSymbole& Cible) const;
    /// The fields, origin, miscellany, simulation chain, cross-reference
    /// parameters, maker reference, links, version, product entries and
    /// cabinet data; not the lists, the folio or the picture.
    void AssignAutre(const TSymbole& Source);
    /// The fonts of the eight fields and of the location text.
    void AssignCarac(const TSymbole& SSource);
    /// The picture's record, this symbol keeping its own picture.
    void AssignImageSVG(const TSymbole& SSource);

    /// The folio; the texts of LTe move to it too. (TAvecFolio::SetFolio,
    /// which is not virtual, sets the folio alone.)
    void SetFolio(int Value);

    /// A field without text becomes invisible.
    void VerifierChamp();
    /// A size class of 0 becomes 4.
    void VerifierDivers();
    /// Every visible field whose text is empty or blank becomes invisible and
    /// empty.
    void MasquerChampVide();
    /// Field 1 becomes "Ex - " and its old text; field 2 is emptied and hidden.
    void RenommerEx();

    // ---- geometry ----

    /// Scales every drawn part, the origin, the fields and the picture; font
    /// heights and the picture size whatever ADirHV. The size class becomes
    /// Round(Taille x Coef) when Plus, Round(Taille / Coef) otherwise.
    void Agrandir(double Coef, bool Plus, TDirHV ADirHV) override;
    /// The visible picture's corner, or any pin, contour, arc, curve or drawing
    /// zone, lies in the rectangle.
    bool DansRectangle(TPoint AA1, TPoint AA2) const override;
    void Deplacer(TPoint Dep) override;
    void Miroir2D(TPoint Paxe, bool Hori) override;
    /// Turns every drawn part, the origin, the fields and the visible
    /// picture's corner; Orientation becomes (Orientation + Angle) mod 360,
    /// keeping the sign of the sum.
    void Tourner(TPoint Paxe, int Angle) override;

    /// Moves the symbol so that its origin lands on ANewPosition.
    void Positionner(TPoint ANewPosition);
    /// Moves the symbol so that its box with pins is centred in the rectangle
    /// (halves rounded toward zero).
    void Centrer(int RXmin, int RYmin, int RXmax, int RYmax);
    /// Stacks the fields 2 to 8 under field 1, each at field 1's X, one font
    /// height apart; only the visible ones unless ATraiteInvisible.
    void PlacerChampSousChamp1(bool ATraiteInvisible);
    /// Field 1 at the bottom-left corner of the box with pins, the others
    /// stacked under it.
    void PlacerChampDessous();
    /// The highest index of a visible field; 0 when none.
    int DernierChampVisible() const;
    /// The location text goes just above field 1, with its alignment.
    void ModifierLocalisation();

    // ---- pins (the other pin operations are those of LBr) ----

    bool HasBroche() const { return LBr.HasBroche(); }
    /// B is drawn: not a supply pin, or supply pins are shown.
    bool BrocheVisible(const TBroche& B) const { return ::BrocheVisible(B, Divers.AfficherAlim); }
    /// The first pin numbered Numero (exact comparison); null when none.
    TBroche* BrocheExiste(const QString& Numero) const { return LBr.BrocheExiste(Numero); }
    /// A pin has its connection end at Pg: the symbol is hit at its pin ends.
    bool PointSur(TPoint Pg) const { return LBr.PointSur(Pg); }
    /// The first pin whose connection end is Pg; null when none.
    TBroche* PointSurBroche(TPoint Pg) const { return LBr.PointSurBroche(Pg); }
    /// The box of the pin lines with their name and number positions; the
    /// empty box (MaxInt, MaxInt, MinInt, MinInt) without pins.
    TTaille TailleBroche() const;
    /// The middle of TailleBroche.
    TPoint CentreBroche() const;
    /// Sorts the pins by their number as an integer (see TListBro).
    void TrierBrocheParNumero() { LBr.TrierBrocheParNumero(); }

    // ---- gates ----

    bool HasPorte() const { return ::HasPorte(LPo); }
    /// The number of gates; 1 when there is none (a symbol is one gate).
    int NbPorte() const { return ::NbPorte(LPo); }
    /// "Porte A ( n° 1 )  Broches: 1 2 3 "; EListError outside the gates.
    QString TextePorte(int AIndex) const { return ::TextePorte(LPo, AIndex); }
    /// "[A]" for the active gate.
    QString TextePorteActive() const { return ::TextePorteActive(Divers.PorteActive); }
    /// Switches this placed symbol to gate ANewPorte, renumbering its pins
    /// (see ::ChangerPorte); EListError, nothing changed, for a gate index
    /// outside the list.
    void ChangerPorte(int ANewPorte) { ::ChangerPorte(LBr, LPo, Divers.PorteActive, ANewPorte); }

    // ---- simulation ----

    bool HasParamForOstrune() const { return ::HasParamForOstrune(ChaineOstrune, LWi); }
    /// The simulation line: the chain with the parameter tokens, "<nom>" and
    /// "<valeur>" replaced.
    QString ParamOstrune() const { return ::ParamOstrune(ChaineOstrune, LWi, Champ[1].Text, Champ[2].Text); }
    int NbBrocheTypeHorsSimu() const { return LBr.NbBrocheTypeHorsSimu(); }
    /// The symbol needs a model entry in the netlist index.
    bool IsDansIndex() const { return ::IsDansIndex(Divers.Designator, ChaineOstrune); }

    // ---- cross references ----

    /// Frees the cross references and resets every cross-reference parameter.
    void InitRefC_Complet() { ::InitRefC_Complet(RefCroiseModif(), LRe); }
    /// Frees the cross references and removes the links, keeping the table's
    /// place, texts, fonts and display settings.
    void InitRefC_SupLien() { ::InitRefC_SupLien(RefCroiseModif(), LRe); }
    bool IsMaitre() const { return RefCroise().IsMaitre(); }
    bool IsEsclave() const { return RefCroise().IsEsclave(); }
    bool IsMaitreOrEsclave() const { return RefCroise().IsMaitreOrEsclave(); }
    bool LiaisonMaitreEsclave(const TSymbole& S) const { return RefCroise().LiaisonMaitreEsclave(S.RefCroise()); }
    bool LiaisonMemeRefCroise(const TSymbole& S) const { return RefCroise().LiaisonMemeRefCroise(S.RefCroise()); }
    bool LiaisonMaitreValide(const TSymbole& Se, QString& AInfo) const
    {
        return RefCroise().LiaisonMaitreValide(Se.RefCroise(), AInfo);
    }
    bool MaitreSurFolio(const TSetFolio& ASetFolio) const { return RefCroise().MaitreSurFolio(ASetFolio); }
    /// A master's slaves all on its folio, or a slave's master on its folio.
    bool RefCroiseSurFolio() const { return ::RefCroiseSurFolio(RefCroise(), LRe, Folio()); }
    /// The first free cross reference to APathName (any case); -1 when none.
    int RefCroiseLibre(const QString& APathName) const { return LRe.RefCroiseLibre(APathName); }
    int NbRefCroisePlace() const { return LRe.NbRefCroisePlace(); }
    int NbRefCroiseLibre() const { return LRe.NbRefCroiseLibre(); }
    bool HasRefCroisePlace() const { return LRe.HasRefCroisePlace(); }
    int NbContact() const { return LRe.NbContact(); }
    int NbContactPlace() const { return LRe.NbContactPlace(); }
    int NbContactLibre() const { return LRe.NbContactLibre(); }
    bool HasContactPlace() const { return LRe.HasContactPlace(); }
    bool HasRefCroiseIdem() const { return LRe.HasRefCroiseIdem(); }
    /// The library folder holds master (slave) symbols.
    bool PathMaitre() const { return ::PathMaitre(Divers.Fichier.Dossier); }
    bool PathEsclave() const { return ::PathEsclave(Divers.Fichier.Dossier); }
    bool PathRefCroise() const { return ::PathRefCroise(Divers.Fichier.Dossier); }
    bool IsFuturMaitre() const { return ::IsFuturMaitre(IsPrisEnCompte(), Divers.Fichier); }
    bool IsFuturEsclave() const { return ::IsFuturEsclave(Divers.Fichier); }
    void AffecterNbX() { RefCroiseModif().AffecterNbX(); }
    /// The contact table goes under the symbol, below its box with pins.
    void PositionnerRefC();
    /// Shown as a list, the table goes under the last visible field.
    void PlacerRefCroiseSousChampVisible();
    void ModifierPositionHRefC(TAffRefCroise AffRefCroise) { RefCroiseModif().ModifierPositionHRefC(AffRefCroise); }
    /// Refreshes each cross reference from its slave's file in the relay
    /// program's first symbol folder (OptionDossier.QV_RepSym1); a path that
    /// would leave that folder counts as a missing file. A slave file that
    /// cannot be read raises its error.
    void ActualiserRefCPourInfo();

    // ---- mini drawings ----

    int NbMiniDessinTexte() const;
    /// Replaces the text pictogram AMd (freed) by a text of LTe in the font
    /// "Arial ferolane" of its height, colour AColor.
    void ConvertirMdEnTexte_Un(TMiniDessin* AMd, TColor AColor);
    /// Does so for every text pictogram, from the last.
    void ConvertirMdEnTexte_Tous(TColor AColor);

    // ---- boxes and measures ----

    /// The box of the drawing, the texts and the picture, with the pins (and
    /// their texts) when AAvecBroche. A symbol with nothing to measure
    /// occupies 20 mm x 20 mm around its origin. Fields, mini drawings, the
    /// location text and the cross-reference table do not count.
    void CalculerTaille(TTaille& Taille, bool AAvecBroche) const;
    /// The box of the contours, arcs, curves and drawing zones; false (Taille
    /// untouched) without any.
    bool CalculerTaille_Contour(TTaille& Taille) const;
    /// The box without pins.
    TTaille TailleArmoire() const;
    /// The middle of the box with pins (halves rounded toward zero).
    TPoint Centre() const;
    int Largeur(bool AAvecBroche) const;
    /// Origine minus the box's top-left corner.
    TPoint DecalageOrigine(bool AAvecBroche) const;
    /// The width of field AIndex's text in its font; ERangeError outside 1..8.
    int TailleChampX(int AIndex) const;
    /// "12.5 x 8 mm" of the contour box, ADim receiving its width and height;
    /// without contour ADim is (-1, -1) and the text is empty.
    QString TexteTaille(TPoint& ADim) const;
    /// All twelve lists are empty and there is no picture.
    bool IsVide() const;
    /// Nothing drawn to measure: no contour, arc, curve, zone, background or
    /// text, nor pin when AAvecBroche.
    bool IsVide_Taille(bool AAvecBroche) const;
    bool HasContour() const;
    int NbContour() const;
    /// More than 1000 contour items.
    bool IsDessinComplexe() const { return NbContour() > 1000; }
    bool HasFond() const { return LFs.IsNotVide(); }

    // ---- graphic edits ----

    /// The colour of the chosen parts: contours, arcs, curves, drawing zones,
    /// the cross-reference table's line, the texts of LTe.
    void ModifierColor(TColor ANewColor, bool Co, bool Ar, bool Cbe, bool Zo, bool TabRefC, bool Te);
    /// Every part; with AvecTexte also the fonts of the fields, the location
    /// text, the pins and the table.
    void ModifierColor(TColor ANewColor, bool AvecTexte);
    void ModifierWidth(int ANewWidth, bool Co, bool Ar, bool Cb, bool Zo);
    void ModifierWidth(int ANewWidth) { ModifierWidth(ANewWidth, true, true, true, true); }
    void ModifierContourStyle(TStyloStyle AStyle);
    void ModifierArcStyle(TArcStyle AStyle);
    void ModifierBezierStyle(TStyloStyle AStyle);
    void ModifierZoneStyle(TBrushStyle AStyle);
    /// The colour of the first contour, else arc, else curve, else drawing
    /// zone; black without any.
    TColor Couleur() const;
    /// The colour of the first background zone; clNone without one.
    TColor CouleurFond() const;

    // ---- background zones ----

    /// A background zone of colour AColor covering the box without pins,
    /// inserted first.
    void AjouterFondSymbole(TColor AColor);
    /// Moves Zo (with ATous every drawing zone, from the last) from the
    /// drawing zones to the background; the background is then shown.
    void TransfererFondSymbole(TZoneDessin* Zo, bool ATous);
    /// Moves Zo from the background back to the drawing zones; without any
    /// background left, the background is no longer shown.
    void RetirerFondSymbole(TZoneDessin* Zo);
    void SupprimerTousFondSymbole();
    void ModifierCouleurFond(TColor ANewColor);
    /// Zo is one of the background zones.
    bool ZoneDuFond(const TZoneDessin* Zo) const;

    // ---- fonts ----

    /// Adds the font names of the fields, the location text, the pins and the
    /// cross-reference table to the list, each once.
    void AddPolice(QStringList& AListePolice) const;
    /// Every one of those fonts that is not installed takes the name
    /// ANewPolice; AInfo receives "+" and a label for each ("+Ch: 1", "+Loc",
    /// "+Br: CLK", "+Tab RefC"). True when one was replaced.
    bool RemplacerPoliceAbs(const QString& ANewPolice, QString& AInfo);
    /// Reports every font of the symbol that is not installed to
    /// ListePoliceAbsente.
    void VerifierPoliceAbs() const;
    /// Field fonts of the old "Tavernoy" family take the name "Arial ferolane".
    void ModifierPoliceAncienNomTavernoy();

    // ---- picture ----

    /// The picture is present, visible and loaded.
    bool HasImageSVGVisible() const;

    // ---- product data and version ----

    /// ERangeError outside 1..3.
    TProduitState ProduitState(int AIndex) const { return ProduitData()[AIndex].State(); }
    /// Entries in state psCorrect.
    int NbProduit() const;
    /// Entries in state psCorrect or psNonComplet.
    int NbProduitSaisi() const;
    bool ProduitVide(int AIndex) const;
    bool ProduitVide() const;
    /// Entry AIndex's class is in the list (case ignored).
    bool ProduitClasseValide(int AIndex, const QStringList& AListClasse) const;
    /// The entries entered so far (1, 1 and 2, or all three) have valid
    /// classes; true when none is entered.
    bool ProduitClasseValide(const QStringList& AListClasse) const;
    /// 0: the texts of the three entries joined by " / "; 1 to 3: "Produit i: "
    /// followed by "Classe, Code", "Non utilisé" or "Non complet"; the empty
    /// text for another index.
    QString TexteProduitData(int AIndex) const;
    /// Stamps the running program's version and the library's.
    void Version_MAJ(const QString& ALibrairie, int AVersion);
    /// "BZ 8.3, <library>: <version>"
    QString TexteVersion() const;

    // ---- cabinet view ----

    bool HasVueArmoire() const { return !VueArmoire().SymboleArmoire.Fichier.isEmpty(); }
    bool HasMarge() const { return !MargeVide(VueArmoire().Dimension.Marge); }
    /// Makes the symbol a plain grey rectangle of AX x AY with field 1 in its
    /// middle.
    void ArmoireRectangle(int AX_100mm, int AY_100mm);
    /// With a contour box: the origin at (Xmin, (Ymax - Ymin) div 2).
    void ArmoireOrigine();

    // ---- library file and names ----

    /// Folder and file from a full path: the last folder's name and the file
    /// name without extension ("/" and "\" both separate folders).
    void AffecterPathName(const QString& FullPathName);
    /// Dossier + "\" + Fichier: the key that names a library symbol.
    QString PathName() const;
    QString FileName() const { return PathName(); }
    /// Field 1 has a text and is visible.
    bool IsPrisEnCompte() const;

    // ---- information texts ----

    /// The line of the symbol for lists, hints and the journal, by code 0 to 9;
    /// the empty text for another code.
    QString TexteInfo_sansGNF(int ACode) const;
    /// "<text>, Pos.=[x,y], Vis.=vrai, <font>"; ERangeError outside 1..8.
    QString TexteChamp(int AIndex) const;
    /// "Police des 8 champs: " and one line per field.
    QString TexteInfo_MEF() const;
    QString TexteDivers() const;
    /// "Spécial: " and the special kind's text.
    QString TexteSpecial() const;

    // ---- classification, terminals and naming (classementsymbole.cpp) ----

    bool IsNotSpecial() const { return Divers.Special == sNone; }
    bool IsSpecial() const { return !IsNotSpecial(); }
    /// A terminal (sBorne): its field 1 is a terminal designation.
    bool IsBorne() const { return Divers.Special == sBorne; }
    bool IsCable() const { return Divers.Special == sCable; }
    bool IsEntreeSortie() const { return Divers.Special == sEntreeSortie; }
    bool IsVueArmoire() const { return Divers.Special == sVueArmoire; }
    bool IsAlimCMOS() const { return Divers.Special == sAlimCMOS; }
    bool IsAlimTTL() const { return Divers.Special == sAlimTTL; }
    /// The designator is exactly "CI", or the kind is sCI_DV.
    bool IsCI() const;
    /// A supply: the kinds sAlimCMOS and sAlimTTL (Pos untouched), or a
    /// symbol whose one pin is a supply pin (Pos receives the pin's Pos).
    bool IsAlim(TPoint& Pos) const;
    bool IsAlim() const;
    /// A supply whose field 1 is "GND", case ignored.
    bool IsAlimGND() const;
    /// A supply whose field 1 starts with "V" or "v": a DC supply.
    bool IsAlimContinue() const;
    /// sNone, sBorne, sCable, sVueArmoire and back to sNone; other kinds stay.
    void ChangerSpecialKT();

    /// A terminal with exactly two pins at one height (H) or one abscissa (V).
    bool IsBorneH() const;
    bool IsBorneV() const;
    /// A terminal of at most four pins, whose positions go in order into
    /// A1..A4 (as many as it has); false, nothing stored, for any other
    /// symbol or a terminal of five pins or more.
    bool IsBorne(TPoint& A1, TPoint& A2, TPoint& A3, TPoint& A4) const;
    /// Field 1 uses one separator of ".", "-", ":", ";" only, once or twice;
    /// ASeparateur receives it.
    bool IsBorne(QChar& ASeparateur) const;
    /// The analysis of field 1 by the convention; pSU is not analysed.
    TErreurBorne IsBorne(TDesignBorne& ADesignBorne, TPays APays) const;
    /// The first of ".", "-", ":", ";" found in field 1; empty, index 0 when
    /// none.
    QString SeparateurBorne_string() const;
    int SeparateurBorne_index() const;
    /// The analysis of field 1 with a given separator ("#": none). Never
    /// raises.
    TErreurBorne IsBorneFR(QChar ASeparateur, TDesignBorne& ADesignBorne) const;
    /// The analysis with the separator of field 1, for a terminal using one
    /// kind of separator; ebFR_ErreurAnalyse otherwise.
    TErreurBorne IsBorneFR(TDesignBorne& ADesignBorne) const;
    /// Moves the strip name and the terminal number of a terminal
    /// designation; the level, when there is one, is kept. Nothing changes
    /// when field 1 does not analyse.
    void RenommerBorne(TTypeIncrement AIncNomBornier, TTypeIncrement AIncNumBorne);

    /// The prefix of field 1 by which symbols are filtered; false for a
    /// terminal, a blank prefix or a field 1 that is a plain integer.
    bool AbrFiltreValide(QString& Abr) const;
    /// The prefix a user filters by: the strip name of a terminal, else the
    /// prefix of field 1 (a leading "-" kept).
    bool AbrUserFR(QString& AbrUser, bool AUseSeparateurBorne, QChar ASeparateurBorne) const;
    /// The prefix is in AFiltre, case ignored; false for an empty filter.
    bool AbrUserFRDansFiltre(const QStringList& AFiltre, QChar ASeparateurBorne) const;
    /// A terminal of strip ANomBornier (case ignored) numbered ABorneMin to
    /// ABorneMax.
    bool DansFiltre(const QString& ANomBornier, QChar ASeparateurBorne, int ABorneMin, int ABorneMax) const;
    /// The prefix is in SLFiltreOUI unless field 1 is in SLFiltreSauf, or the
    /// prefix is not in SLFiltreOUI and field 1 is in SLFiltreSauf (both
    /// lists case ignored).
    bool DansFiltre(const QStringList& SLFiltreOUI, const QStringList& SLFiltreSauf) const;

    /// ComposerNomIndice of the designator.
    QString ComposerNom(int AIndice, const TOptionCNom& ACNom) const;

    /// The symbol line of the transfer file: fields 1 to 4, the origin, the
    /// visibility of fields 1 to 4, each followed by "·".
    QString TexteTransfertMK() const;
    /// The pin line of the transfer file: field 1, number, kind, name.
    QString TexteBrocheTransfertMK(const TBroche& B) const;
    /// The component line of the Calay netlist: value, tab, name, tab, the
    /// SMD footprint (field 4) when EmpCMS, else the footprint (field 3).
    QString TexteTransfertCalay(bool EmpCMS) const;

    /// Compares the pins with the pads of C: one warning line per pin whose
    /// integer number has no pad, then one information line per pad whose
    /// number is no pin's; true when SLResult (emptied first) stays empty.
    bool EmpreinteValide(const TComposant& C, QStringList& SLResult) const;

    /// The text of a quantity column: 0 to 7 the fields 1 to 8, 8 to 10 the
    /// maker reference, 11 the product data; empty for another index.
    QString Quantite(int AIndexQte, TModeGroupement AModeGroupement) const;

    // ---- record (symbolefichier.cpp) ----

    /// Appends the symbol's record, from the "#Autre" header to the "#FIN"
    /// header.
    void Ecrire(QStringList& SLResult) const;
    void Ecrire(TStringListFile& SLResult) const;
    /// Reads the record that SLSource holds. Objects read are appended to the
    /// lists; what the record lacks keeps its current value. The whole record
    /// is read before anything changes: a malformed record raises
    /// EErreurFichier naming the file and line of SLSource, and the symbol is
    /// left as it was.
    void Lire(const TStringListFile& SLSource);
    /// The same for the record lying in the lines ADebut to AFin - 1 of
    /// SLSource, its last line a header (a block of a document read in
    /// place).
    void Lire(const TStringListFile& SLSource, qsizetype ADebut, qsizetype AFin);
    /// The same read straight into this symbol, for a symbol just made (empty
    /// lists, no picture) that is dropped when the read fails: no scratch copy
    /// is made. A symbol holding anything is read as Lire does.
    void LireNouveau(const TStringListFile& SLSource, qsizetype ADebut, qsizetype AFin);
    /// Checks the miscellany, then writes the library file: its first line,
    /// the version section of V, then the record. The file is replaced only
    /// once completely written. EErreurFichier when it cannot be. Answers the
    /// texts the file holds otherwise than they are (EcrireLignesSignale).
    TTextesAlteres EcrireFichier(const QString& AFileName, const TVersionLogiciel& V);
    /// Writes a copy of the symbol without its cross-reference links, stamped
    /// with the running program's version.
    void EcrireFichierDepuisSymbole(const QString& AFileName) const;
    /// Reads a library file (byte-order mark honoured, else Windows-1252,
    /// empty lines dropped), then takes the folder and file names from the
    /// path. EErreurFichier when the file cannot be read or is malformed; the
    /// symbol is unchanged then.
    void LireFichier(const QString& FName);

    // Line writers and readers of the record. Each reader raises EListError
    // for a missing field and EConvertError for a number that is not one, and
    // then leaves the symbol unchanged.
    QString EcrireDivers() const;
    /// The cross-reference parameter line (28 fields; the table's row count
    /// is not stored).
    QString EcrireRefCroise() const;
    /// Fields 0 to 24; the two contact display flags only from a line of
    /// more than 26 fields.
    void LireRefCroise(const QString& S);
    /// Fields 0 to 11, the orientation when present (else 0), then
    /// VerifierDivers; the folio through SetFolio.
    void LireDivers(const QString& St);
    /// ERangeError outside 1..8.
    QString EcrireChamp(int AIndex) const;
    void LireChamp(int AIndex, const QString& S);
    QString EcrireRefConstr() const;
    /// Futur is emptied.
    void LireRefConstr(const QString& S);
    QString EcrireLienInternet() const;
    void LireLienInternet(const QString& S);
    QString EcrireVueArmoire_Localisation() const;
    void LireVueArmoire_Localisation(const QString& S);
    /// The scale in the user's decimal form, the shortest that reads back.
    QString EcrireVueArmoire_Autre() const;
    /// The scale reads with either decimal separator.
    void LireVueArmoire_Autre(const QString& S);
    /// ERangeError outside 1..3.
    QString EcrireProduitData(int AIndex) const;
    void LireProduitData(const QString& S, int AIndex);
    QString EcrireVersion() const;
    void LireVersion(const QString& S);
    /// "1·X·Y·L·H·Visible·Prop_Garder·Round(Prop_Ori x 1000)·Fichier·0·"
    QString EcrireImageSVG() const;
    /// Prop_Ori is the stored value / 1000.
    void LireImageSVG(const QString& S);

private:
    /// Never null; symbols whose parts are those of a new symbol share one.
    QSharedDataPointer<TBlocAnnexeSymbole> FAnnexe;

    /// Reads the sections of a record into this symbol; true when "#Autre"
    /// was read (its folio then applies).
    bool LireSections(const TEnTetesSections& AEnTetes);
    /// Appends the objects of Source's lists to this symbol's lists; Source's
    /// lists are left empty.
    void ReprendreObjets(TSymbole& Source);

    /// The twelve lists, in record order.
    std::array<TListObjetV*, 12> Listes();
    std::array<const TListObjetV*, 12> Listes() const;

    template <class F>
    void PourChaqueListe(F f);
    template <class F>
    void PourChaqueListe(F f) const;
    template <class F>
    void PourChaqueChamp(F f);
};
