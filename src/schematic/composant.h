#pragma once

#include "foundation/version.h"
#include "model/ancetre.h"
#include "model/customa1a2.h"
#include "model/listobjet.h"
#include "model/texte.h"
#include "schematic/pastille.h"
#include "schematic/symbole.h"

#include <QString>
#include <QStringList>
#include <array>

class TCanvas;
class TStringListFile;

// Footprints: the printed-circuit land patterns of components as the layout
// program stores them in its component files (".cps"). This program reads
// those files, never writes them; the writer is kept for the round trip of
// the tests and for the family's own tools.

/// The first line of a component file.
inline const QString EnTeteFichierComposant = QStringLiteral("<< Composant Melkaris >>");

/// The transformation a footprint went through: its orientation in degrees
/// (0..359) and its mirror flag (0 or 1).
struct TTrf
{
    int Orientation = 0;
    int Miroir2D = 0;

    friend bool operator==(const TTrf&, const TTrf&) = default;
};

/// The miscellany record of a footprint. Symbols have a miscellany record of
/// their own named TDivers; this one is TDiversComposant so that both can be
/// used in one unit.
struct TDiversComposant
{
    /// Identifier of a special footprint (vias, straps, drill holes).
    int ID = 0;
    /// Placement: fCu or fCo surface-mount on that side, fCuCo normal, fMixte.
    TFace Face = fCuCo;
    int ReserveI = 0;
    int Prix = 100;
    TSpecialMK Special = TSpecialMK::sNone;
    QString NomFichier;
    QString NomType;
    QString Designator = QStringLiteral("Abr.");
    QString Fabriquant;
    QString Image;
    QString Commentaire;
    TTrf Trf;
    bool TexteVisible = true;

    friend bool operator==(const TDiversComposant&, const TDiversComposant&) = default;
};

/// A footprint: an outline of segments (LCo), arcs (LAr) and filled zones
/// (LZo), texts (LTe), four fields, a miscellany record and its pads (LPa).
///
/// The footprint owns every object of its five lists (owning lists, freed
/// with it). Copies are deep: Assign, DupliquerDans and Dupliquer never let two
/// footprints share an object, so each frees only its own.
class TComposant : public TVisible
{
public:
    /// Empty lists and the default fields.
    TComposant();
    TComposant(const TComposant&) = delete;
    TComposant& operator=(const TComposant&) = delete;

    TPoint Origine{762, 762};
    TListeProprio<TListCustomA1A2> LCo;
    TListeProprio<TListPas> LPa;
    TListeProprio<TListObjetV> LAr;
    TListeProprio<TListObjetV> LZo;
    TListeProprio<TListTexte> LTe;
    /// 1 name, 2 value, 3 and 4 free.
    TTableauUn<TChamp, 4> Champ;
    TDiversComposant Divers;

    TPastille* GetPastille(int Index) const { return LPa.GetPastille(Index); }
    void SetPastille(int Index, TPastille* APastille) { LPa.SetPastille(Index, APastille); }

    // ---- fields and life ----
    /// Default fields: texts "Nom", "Valeur", "", "" stacked from (762, 812)
    /// in Arial 300, fields 1 and 2 shown; origin (762, 762); the miscellany
    /// defaults, ID kept.
    void InitChamp();
    /// Frees the objects of the five lists (the lists stay) and, with
    /// InitChamps, restores the field defaults.
    void ClearFreeObjet(bool InitChamps);

    // ---- component file ----
    /// Reads a component file (byte-order mark honoured, else Windows-1252;
    /// empty lines dropped). The read is all or nothing: on any error the
    /// footprint is left as it was and EErreurFichier names the file and the
    /// line (a missing file: the file alone).
    void LireFichier(const QString& FName);
    /// Reads the known sections wherever they stand: "#Autre" (origin,
    /// miscellany, fields 1 to 4), then one object per line of "#Contour",
    /// "#Arc", "#ZoneDessin", "#Pastille" and "#TexteCom", appended to the
    /// lists. A missing section leaves its part as it was. All or nothing,
    /// errors as LireFichier.
    void Lire(const TStringListFile& SLSource);
    /// Appends "#Autre" and its six lines, the non-empty object sections and
    /// "#FIN".
    void Ecrire(TStringListFile& SL) const;
    /// The whole file: the first line, the version section of AVersion, then
    /// Ecrire; written atomically (EErreurFichier on failure).
    void EcrireFichier(const QString& FName, const TVersionLogiciel& AVersion = VersionLogiciel) const;
    /// "ID·Face·ReserveI·Prix·NomFichier·NomType·Designator·Special·Fabriquant·
    /// Image·Commentaire·Orientation·Miroir·TexteVisible·0·"
    QString EcrireDivers() const;
    /// Reads the miscellany line: without field 12 the mirror flag is 0,
    /// without field 13 the texts show. Errors of the fields (EListError,
    /// EConvertError) leave the record as it was.
    void LireDivers(const QString& ALigne);
    /// "Text·X·Y·Visible·AlignH·Nom·Haut·Angle·Color·Style·0·" of field i (1..4).
    QString EcrireChamp(int i) const;
    void LireChamp(int i, const QString& ALigne);

    // ---- information ----
    /// Field 1 " / " field 2, "[ID=n]" for vias, straps and drill holes, and
    /// with ACode 1 the file name in parentheses.
    QString TexteInfo(int ACode) const;
    /// The first pad of that number in list order; null when none.
    TPastille* PastilleExiste(int Numero) const;
    /// The pad is one of this footprint's.
    bool PastilleExiste(const TPastille* Pa) const { return LPa.IsDansListe(Pa); }

    // ---- virtual operations ----
    /// Copies origin, miscellany, fields, and deep copies of the segments,
    /// arcs, pads and zones in place of this footprint's own (freed); the
    /// texts are left as they are. Source must be a TComposant.
    void Assign(const TAncetre& Source) override;
    TComposant* Dupliquer() const override;
    /// Footprints are never scaled: nothing happens.
    void Agrandir(double Coef, bool Plus, TDirHV AdirHV) override;
    /// A pad, segment (one end), arc (its centre) or zone (all its vertices)
    /// lies in the rectangle.
    bool DansRectangle(TPoint AA1, TPoint AA2) const override;
    /// Moves the five lists, the four fields and the origin.
    void Deplacer(TPoint Dep) override;
    /// Mirrors the pads (eccentric shapes remapped), then Miroir.
    void Miroir2D(TPoint Paxe, bool Hori) override;
    /// Turns the lists, field 1 about its centre (the others restacked under
    /// it) and the origin; the orientation follows, kept in 0..359.
    void Tourner(TPoint Paxe, int Angle) override;

    // ---- copies ----
    /// Origin, miscellany and fields only.
    void AssignAutre(const TComposant& Source);
    /// Cible receives deep copies of the five lists (in place of its own,
    /// freed) and the origin, miscellany and fields.
    void DupliquerDans(TComposant& Cible) const;
    /// Frees the objects of the lists and restores the field defaults.
    void Clear();
    /// Frees the segments, pads, arcs and zones and, with AvecTextes, the
    /// texts; the lists and the fields stay.
    void LibererListes(bool AvecTextes);

    // ---- geometry ----
    void Positionner(TPoint Pos);
    /// Mirrors the outline, arcs, zones, texts, the fields (about their
    /// centres) and the origin, not the pads; toggles the mirror flag.
    void Miroir(TPoint Paxe, bool Hori);
    /// The board turned over: the pads by TPastille::Miroir3D, then Miroir.
    void Miroir3D(TPoint Paxe, bool Hori);
    void Miroir2D_H() { Miroir2D(Origine, true); }
    void Miroir3D_H() { Miroir3D(Origine, true); }
    void RAZOrientation() { Divers.Trf = TTrf(); }
    /// Fields 2, 3, 4 take field 1's X, each under the previous one.
    void PlacerChampSousChamp1();
    /// Field 1 to the bottom-left corner of the exact box, the others under
    /// it; a footprint without a box only restacks its fields.
    void PlacerChampDessous();
    /// Centres the box (exact or frame) in the rectangle; with SurPas the
    /// new origin is snapped to the 254 grid.
    void Centrer(int RXmin, int RYmin, int RXmax, int RYmax, bool SurPas, bool TailleExact);
    /// Centre of the exact box: min + (max - min) / 2 toward zero.
    TPoint Centre() const;
    /// Centre of the copper-side pad box: (min + max) / 2 toward zero.
    TPoint CentrePa() const;
    /// Box of the segments, arcs, zones, texts and pad centres, from the
    /// inverted box (2147483647, 2147483647, -2147483648, -2147483648): a
    /// footprint without any of them keeps the inverted box.
    void CalculerTailleCadre(TTaille& Taille) const;
    /// Box of the pads' lands on side AFace, from the inverted box.
    void CalculerTaillePa(TTaille& Taille, TFace AFace) const;
    /// The frame box and the pad boxes of both sides.
    void CalculerTailleExact(TTaille& Taille) const;
    void CalculerTaille(TTaille& Taille, bool AAvecPastille) const;
    /// The pad box of a side, normalised and grown by Espace.
    TTaille EspaceLibreAutour(int Espace, TFace AFace) const;
    /// False when one is surface-mount on the copper side and the other on
    /// the component side; else their frame boxes overlap (a footprint
    /// without a box overlaps nothing).
    bool Chevauche(const TComposant& C) const;
    /// Every pad centre is on the grid of step Pas.
    bool AuPasR(double Pas) const;
    /// AuPasR, appending one line to SL per pad off the grid.
    bool VerifAupasR(QStringList& SL, double Pas) const;
    /// Snaps the first pad to the grid, moving the whole footprint with it;
    /// then AuPasR.
    bool ForcerAuPas(double Pas);
    /// The zoom that shows the footprint in a client area of ALargeur x
    /// AHauteur pixels, the footprint being turned a quarter when ATourner
    /// and its long side runs across the area's, and moved to the centre of
    /// the area (in 1/100 mm at that zoom). A footprint without a box is
    /// neither turned nor moved.
    double CentrerDansControle(int ALargeur, int AHauteur, bool ATourner, double AZoomSup);

    // ---- queries ----
    TPastille* PastilleLaPlusProche(TPoint Pg, double& ADist) const { return LPa.LaPlusProche(Pg, ADist); }
    int NumeroPastilleMax() const { return LPa.NumeroMax(); }
    /// No segment, pad, arc or zone.
    bool IsVide() const { return LCo.IsVide() && LPa.IsVide() && LAr.IsVide() && LZo.IsVide(); }
    /// More than 1000 segments, arcs and zones.
    bool IsDessinComplexe() const { return NombreContour() > 1000; }
    int NombreContour() const { return LCo.Count() + LAr.Count() + LZo.Count(); }
    bool ChampIsVide(int i) const { return Champ[i].Text.isEmpty(); }
    bool IsStrap() const { return Divers.Special == TSpecialMK::sStrap; }
    bool IsTraverse() const { return Divers.Special == TSpecialMK::sTraver; }
    bool IsTrouP() const { return Divers.Special == TSpecialMK::sTrouPer; }
    bool IsPlacementCMSCu() const { return Divers.Face == fCu; }
    bool IsPlacementCMSCo() const { return Divers.Face == fCo; }
    bool IsPlacementNormal() const { return Divers.Face == fCuCo; }
    bool IsPlacementMixte() const { return Divers.Face == fMixte; }
    bool IsVisibleSurFace(TSetFace AFace) const;
    bool IsVisibleP(const TCVis& CVis) const;
    bool IsVisibleC(const TCVis& CVis) const;
    bool IsVisibleT(const TCVis& CVis) const { return IsVisibleC(CVis) && CVis.Champ.Maitre; }
    QString TexteDiversInfo() const;
    QString TexteChampInfo(int i) const;
};

/// The six vertices of the hexagon of half-width R about Centre, in drawing
/// order: (x - R, y), (x - R/2, y + h), (x + R/2, y + h), (x + R, y),
/// (x + R/2, y - h), (x - R/2, y - h), with R/2 toward zero and h = 0.86 R
/// rounded.
std::array<TPoint, 6> SommetsHexagone(TPoint Centre, int R);

/// Fills and outlines, with the canvas's current pen and brush, the hexagon
/// of SommetsHexagone (a hexagonal pad of the footprint chooser).
void DessinerHexagone(TCanvas& Canvas, TPoint Centre, int R);
