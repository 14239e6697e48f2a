#pragma once

#include "foundation/police.h"
#include "model/ancetre.h"
#include "model/avecfolio.h"
#include "model/dessin.h"
#include "model/texte.h"

#include <QString>
#include <cstdint>
#include <vector>

/// Label kind of a reference frame.
enum TTipeRepereCadre : uint8_t { tChiffre, tLettre };
/// Counting direction: zones from the left or top (sCroissant) or from the
/// right or bottom (sDecroissant).
enum TTipeSensCadre : uint8_t { sCroissant, sDecroissant };

/// One label of a band: its text and the point it is centred on (the top of
/// the text).
struct TEtiquetteRepere
{
    TPoint P;
    QString Texte;

    friend bool operator==(const TEtiquetteRepere&, const TEtiquetteRepere&) = default;
};

/// A reference frame of one direction of a sheet: the settings of its two
/// bands (top and bottom for the horizontal frame CH, left and right for the
/// vertical frame CG) and the graphics generated from them.
///
/// The graphics (line drawings in LDst, label texts in LTex) are owned by the
/// frame, rebuilt by the sheet from the settings and never saved; the sheet
/// block stores only the settings line.
class TCadreRepere : public TAncetre
{
public:
    /// Empty graphics, then Initialiser(ARepere).
    explicit TCadreRepere(TTipeRepereCadre ARepere);
    TCadreRepere(const TCadreRepere&) = delete;
    TCadreRepere& operator=(const TCadreRepere&) = delete;

    /// First band visible: the top band of CH, the left band of CG.
    bool V1 = true;
    /// Second band visible: the bottom band of CH, the right band of CG.
    bool V2 = true;
    /// Band width, 1/100 mm.
    int Largeur = 500;
    /// Zone size along the band.
    int DimA = 1300;
    TTipeSensCadre Sens = sCroissant;
    TTipeRepereCadre Repere = tChiffre;
    TPolice Police;
    TTraitStyle Style;
    /// Digit labels start at 0 instead of 1 (letters ignore it).
    bool DebuterA0 = false;

    /// Generated label texts.
    TListeProprio<TListTexte> LTex;
    /// Generated frame lines.
    TListeProprio<TListDst> LDst;

    /// Computed by the generation: where zone 1 starts and where the band's
    /// zones end.
    int Debut = 0;
    int Fin = 0;

    /// Every setting to its default: both bands, width 500, zones of 1300,
    /// increasing, the default font, black solid lines of width 5 with a clear
    /// white fill, labels from 1. The graphics, Debut and Fin stay.
    void Initialiser(TTipeRepereCadre ARepere);
    /// Frees the generated objects and empties both lists.
    void Effacer();
    /// The settings, Debut and Fin (not the graphics); Source must be a
    /// TCadreRepere.
    void Assign(const TAncetre& Source) override;

    /// "V1·V2·Largeur·DimA·Sens·Repere·<5 font fields>·<6 style fields>·DebuterA0·0·"
    QString EcrireFichier() const;
    /// Reads the settings of a frame line; a zone size of 0 becomes 10. The
    /// settings change only when the whole line converts (EListError for a
    /// short line, EConvertError for a field that is not an integer).
    void Lire(const QString& LigneFichier);

    /// "vis1=vrai, vis2=vrai, Larg=500, DimA=1300, Sens=Croissant, Rep.=Lettre, <font>, <style>"
    QString TexteInfo() const;
    /// "Début=1400, Fin=20400"
    QString TexteInfo1() const;

    /// The label of zone AZone (1-based): a number (one less with
    /// DebuterA0) or column letters.
    QString TexteZone(int AZone) const;
    /// The label of the zone holding coordinate V along the band; Debut must
    /// come from a generation. A zone size of 0 answers the first zone.
    QString Position(int V) const;
    /// The step from one zone to the next: DimA, or -DimA when decreasing.
    int Pas() const;
    /// The number of whole zones between Debut and Fin (at most NbZoneMax).
    int NbZone() const;

    /// Labels of a horizontal band on the line Y (top of the texts), zones 1
    /// to NbZone, placed by the font angle (0, 90, 270; any other angle as 0).
    std::vector<TEtiquetteRepere> EtiqueterBandeH(int Y) const;
    /// Labels of a vertical band centred on the line X.
    std::vector<TEtiquetteRepere> EtiqueterBandeG(int X) const;

    /// A generated line on the folio, in the frame's style.
    void AjouterLigne(int AFolio, TPoint P1, TPoint P2);

    /// The most zones a band is divided into; a band of more zones (a zone
    /// size of a few hundredths on a huge page) keeps the first ones only, so
    /// that an odd file cannot make the generation exhaust memory.
    static constexpr int NbZoneMax = 10000;
};

/// "Croissant" or "Decroissant".
QString TexteSensCadre(TTipeSensCadre ASens);
/// "Chiffre(1,2,3...)", "Chiffre(0,1,2...)" or "Lettre".
QString TexteRepereCadre(TTipeRepereCadre ARepere, bool ADebuterA0);
