#pragma once

#include "editor/dessinecran.h"
#include "foundation/geometrie.h"
#include "foundation/police.h"
#include "foundation/types.h"
#include "model/canvas.h"

#include <QString>
#include <array>

class TBroche;
class TDessinDaT;
class TEntreBus;
class TLabele;
class TTexte;
class TZoneTexte;
struct TChamp;

// Where the texts of a sheet land in the editor window: the anchor, the
// alignment, the canvas font and the box of every text the screen drawers
// write (free texts, symbol fields, pin names and numbers, label texts,
// bus-entry names, texts of drawings, text zones). The drawers write at
// exactly these anchors and the searches pick in exactly these boxes, with
// one font-and-metrics path, so that picking never drifts from the picture.
//
// Every function takes the object and the window's scale and scroll
// position (TEchelleEcran) and answers in window pixels. Fonts and metrics
// are those of dessinecran.h (PoliceQtEcran, MetriquesEcran), kept per
// canvas font, so the searches of a mouse move measure without building
// fonts; a text is measured only when its box is asked for.

/// Four corners of a text's box, as CalculerCadreTexte gives them.
using TCadreEcran = std::array<TPoint, 4>;

/// A text placed on the screen: the canvas font it is written in (its
/// colour left black), where and how it is anchored (the top of the text;
/// alignment 0 left, 2 right, 6 centred; a turned font writes upward from
/// the anchor), and its box. An empty font height writes nothing.
struct TTexteEcran
{
    TPoliceCanvas Police;
    TPoint Ancre;
    int Align = 0;
    QString Texte;
    /// The four corners of the box, measured (CalculerCadreTexte).
    TCadreEcran Cadre() const;
    /// The box as a rectangle (the corners' extent).
    TRectPixel Boite() const;
};

/// The canvas font of a model font on the screen: its face and style, a
/// positive cell height of TailleEcran(Haut) pixels, orientation
/// AOrientation (tenths of a degree).
TPoliceCanvas PoliceEcran(const TPolice& APolice, const TEchelleEcran& AEchelle, int AOrientation);
/// Width and height in pixels of an unturned text in a canvas font, with the
/// metrics the screen writes with (the orientation is ignored).
TPoint TailleTexteEcran(const TPoliceCanvas& APolice, const QString& ATexte);
/// The height of a line in a canvas font.
int HauteurLigneEcran(const TPoliceCanvas& APolice);

/// Alignment of a pin name by the pin's side and whether its font is turned:
/// haut 6 / 2, bas 6 / 0, droite 2 / 6, gauche 0 / 6; a pin facing no side
/// gets 0 (left), as the canvas starts.
int AlignNomBroche(TSens ASens, bool ATourne);

/// A free text (title-block texts too) showing AMontre, anchored at its
/// position with its own alignment and any angle; the box is measured on
/// AMontre.
TTexteEcran PlacerTexte(const TTexte& ATexte, const QString& AMontre, const TEchelleEcran& AEchelle);
/// The same showing the text itself (Text[0]): the frame of a text.
TTexteEcran PlacerTexte(const TTexte& ATexte, const TEchelleEcran& AEchelle);
/// A symbol field showing AMontre (field 1 of a gated symbol shows its gate
/// letter too): any non-zero angle writes upward.
TTexteEcran PlacerChamp(const TChamp& AChamp, const QString& AMontre, const TEchelleEcran& AEchelle);
/// A pin's name, at PosNom, aligned by AlignNomBroche.
TTexteEcran PlacerNomBroche(const TBroche& ABroche, const TEchelleEcran& AEchelle);
/// A pin's number, at PosNum, left-aligned.
TTexteEcran PlacerNumBroche(const TBroche& ABroche, const TEchelleEcran& AEchelle);
/// The font height H of a label on the screen, TailleEcran(Haut x 3 div 4).
int HauteurLabelEcran(const TLabele& ALabel, const TEchelleEcran& AEchelle);
/// A label's text, placed by its kind (H the label height, a = H div 2).
TTexteEcran PlacerTexteLabel(const TLabele& ALabel, const TEchelleEcran& AEchelle);
/// A bus entry's name, placed by its side; an empty text (nothing written)
/// for an entry facing no side.
TTexteEcran PlacerTexteEntreBus(const TEntreBus& AEntree, const TEchelleEcran& AEchelle);
/// The text of a drawing with text, at PosT, left-aligned, at its angle.
TTexteEcran PlacerTexteDat(const TDessinDaT& ADessin, const TEchelleEcran& AEchelle);
/// A text zone: the width of its widest line and the height of all its lines
/// (line height of the sample "Dravolin").
TPoint TailleZoneTexteEcran(const TZoneTexte& AZone, const TEchelleEcran& AEchelle);
/// The zone's box: its position's pixel moved left by the width (alignment
/// 2) or half of it (6), and the size.
TRectPixel RectZoneTexteEcran(const TZoneTexte& AZone, const TEchelleEcran& AEchelle);
