#pragma once

#include "schematic/composant.h"

#include <QStringList>
#include <cstdint>

// Editing, presets and queries of footprints: the operations with which a
// footprint and its pads are changed, made from a preset, searched and
// described. None of them reads or writes a file. They stand apart from
// TComposant, which holds the footprint as its file gives it, because only
// footprint editing uses them; every pad walk follows the list order.

/// Which pads a pad edit touches: the first pad of one number, all of them,
/// or those whose number lies in a range within 0..255.
enum TSetPastille : uint8_t { spUne, spToute, spInt };
/// The outline drawn around a single-pad footprint.
enum TFormeContour : uint8_t { fcAucun, fcCarre, fcCarreFixe, fcCroix, fcCroixFixe, fcCercle, fcCercleFixe };

/// How ModifierPastilleTaille changes the lands.
struct TOptionModifPastille
{
    /// Grow, else shrink.
    bool Augmenter = true;
    struct
    {
        /// Leave a via alone.
        bool Traverse = false;
        bool NonCMS = false;
    } Exclure;
    /// Set every hole to 0 afterwards.
    bool ForcerDTPZero = false;
    /// The size step, 1/100 mm.
    int AValeur = 0;
};

// ---- editing of the pads ----
/// The shape (AssignForme), side set, thermal relief or plating of Pref,
/// copied to the first pad numbered Min (spUne), to every pad (spToute)
/// or to the pads numbered Min..Max (spInt; bounds outside 0..255 touch
/// nothing, pads above 255 are never in a range).
void ModifierPastilleForme(TComposant& C, const TPastille& Pref, TSetPastille ASetP, int Min, int Max);
/// With AForceT0 the holes of the touched pads become 0 by 0 fRonde; the
/// placement is recomputed.
void ModifierPastilleFace(TComposant& C, const TPastille& Pref, TSetPastille ASetP, int Min, int Max, bool AForceT0);
void ModifierPastilleGerber(TComposant& C, const TPastille& Pref, TSetPastille ASetP, int Min, int Max);
void ModifierPastilleMetal(TComposant& C, const TPastille& Pref, TSetPastille ASetP, int Min, int Max);
/// Sets the lands chosen by the flags to DimFi, on every pad or, with
/// AConditionIn, where the land equals DimIn (shape, L, and H unless the
/// shape uses L only); then synchronises each pad.
void ModifierPastilleForme(TComposant& C, bool AFCu, bool AFCo, bool ATP, bool AConditionIn, const TDimPastille& DimIn,
                           const TDimPastille& DimFi);
void ModifierPastilleTaille(TComposant& C, const TOptionModifPastille& AOption);
void ModifierPastilleFormeC(TComposant& C, bool AMini);
void ModifierPastilleFormeCR(TComposant& C);
void ModifierPastilleFormeRA(TComposant& C);
/// Splits the rectangular eccentric lands; the new pads go after the last.
void ModifierPastilleFormeExcentre(TComposant& C);
/// Every pad's side set; the placement is recomputed.
void ModifierFace(TComposant& C, TSetFace AFace);
/// Every single-side surface-mount pad moves to AFace (fCu or fCo).
void ForcerFace(TComposant& C, TFace AFace);
/// Every surface-mount pad moves to the other side.
void InverserFace(TComposant& C);
/// The placement from the pads (kept without pads), then every pad
/// synchronised.
void SetDiversFace(TComposant& C);
void ModifierDimTP(TComposant& C, const TDimPastille& ADimTP);
/// Every hole's L and H, the shape kept.
void ModifierDimTP(TComposant& C, int DiamP);
void ModifierDimTP_Cu_Egal_Co(TComposant& C);
void ModifierDimTP_Co_Egal_Cu(TComposant& C);
void AffecterNumeroReseau(TComposant& C, int AReseau);
/// Frees the through-hole pads.
void SupprimerPastilleNonCMS(TComposant& C);

// ---- editing of the drawing ----
void ModifierLargeurContour(TComposant& C, int NewLargeur, bool Contour, bool Arc, bool Zone);
/// The width of the first segment, else of the first arc.
bool LargeurContour1(const TComposant& C, int& Largeur);
void ModifierColor(TComposant& C, TColor ANewColor, bool Co, bool Ar, bool Zo, bool AChamp, bool ATexte);
/// The colour of the first segment, else arc, else zone; else 0.
TColor Couleur(const TComposant& C);
/// The four field colours to 0.
void InitColor(TComposant& C);
/// Frees the segments, arcs and zones.
void SupprimerContour(TComposant& C);

// ---- presets ----
void DefinirCommeStrap(TComposant& C, TPoint Po1, TPoint Po2, int Diam, int DTP);
void DefinirCommeTrouPos(TComposant& C, TPoint APos, int ADTP);
void DefinirCommeTraversee(TComposant& C);
void DefinirCommePastille(TComposant& C, const TPastille& P, TFormeContour AFormeContour, bool AIsTraversee,
                          bool AAvecContour);

// ---- queries ----
/// "Composant: <field 1>, Pastille: <n>" per pad whose hole is ADiametre wide.
void InfoTrouPercage(const TComposant& C, int ADiametre, QStringList& SLResult);
/// The pad centred exactly at P; null when none.
TPastille* PastilleAuPoint(const TComposant& C, TPoint P);
inline bool PointSur(const TComposant& C, TPoint P)
{
    return PastilleAuPoint(C, P) != nullptr;
}
/// The nearest pad closer than 127 (the first of equally near ones);
/// null when none. ADist receives the distance of the nearest pad.
TPastille* PastilleProche(const TComposant& C, TPoint PgV, double& ADist);
/// The first pad of side AFace near P (TPastille::PointProche).
TPastille* PointProche(const TComposant& C, TPoint P, int L_Segment, TFace AFace);
/// The first number used by two pads.
bool PastilleMemeNumero(const TComposant& C, int& Num);
/// The numbers of the first two pads at one position.
bool PastilleMemePosition(const TComposant& C, int& Num1, int& Num2);
/// False with the number of the first pad whose hole is not smaller than
/// its lands; true when none.
bool PastilleDimValide(const TComposant& C, int& ANum);
int NbPastilleSurFace(const TComposant& C, TFace AFace);
int PbGerberMacro(const TComposant& C, TFace AFace);
/// Hides the fields whose text is empty.
void VerifChamp(TComposant& C);
/// Hides the shown fields whose text is empty or blank, emptying it.
void MasquerChampVide(TComposant& C);
/// One pad, no zone and four segments closing a loop.
bool IsPastilleUser(const TComposant& C);
