#pragma once

#include "foundation/dlgactionmode.h"
#include "foundation/police.h"
#include "foundation/service.h"

#include <QPoint>

class TChild;
class TCustomDessin;
class TDessinCourbe;
class TDessinDaT;
class TLogoDV;
class TSymbole;
class TTexte;
class TZoneNote;
class TZoneTexte;

// The dialogs the modify mode opens on an object of a window's document,
// installed by the dialogs layer. Each works on the object itself and returns
// true on OK; the dialogs that change an object already in the document take
// the window's undo snapshot themselves, just before their change. Without
// one installed the click does nothing.

/// The text dialog in aModifier or aModifierCartouche.
TService<bool(TChild& AChild, TTexte& ATexte, TDlgActionMode AMode)>& ServiceModifierTexte();
/// The text zone dialog in aModifier.
TService<bool(TChild& AChild, TZoneTexte& AZone)>& ServiceModifierZoneTexte();
/// The note dialog, without border, its corner at a screen point.
TService<bool(TChild& AChild, TZoneNote& ANote, QPoint ACoinEcran)>& ServiceModifierNote();
/// The name dialog of a drawing with text in aModifier; a voltage or double
/// arrow whose automatic-angle box is ticked has its font angle follow it.
TService<bool(TChild& AChild, TDessinDaT& ADessin)>& ServiceModifierNomDat();

/// What the line style dialog is opened with, and the style it gives back.
struct TChoixStyleDessin
{
    TDlgActionMode ActionMode = aModifier;
    /// The drawing (or its copy) shown; none for a curve.
    TCustomDessin* DstDat = nullptr;
    /// The curve modified, whose end markers the dialog writes.
    TDessinCourbe* Dcb = nullptr;
    bool Show_Interieur = false;
    bool Show_StyleL = false;
    bool Show_StyleR = false;
    bool Show_AlwayEpaisseur = false;
    /// The pen styles "Pointillé" and "Axe" are not offered (current arrows).
    bool SansPointilleEtAxe = false;
    /// In: the style shown; out (OK): the style chosen.
    TTraitStyle Style;
};
TService<bool(TChild& AChild, TChoixStyleDessin& AChoix)>& ServiceModifierStyleDessin();

/// The image dialog in aModifier or aModifierCartouche.
TService<bool(TChild& AChild, TLogoDV& ALogo, TDlgActionMode AMode)>& ServiceModifierLogo();

/// What the symbol dialog is opened with, and what it tells back.
struct TChoixModifierSymbole
{
    /// 1 to 4: that field's edit has the focus.
    int IndiceChamp = 1;
    /// The selected pin's index; -1 the pin of the smallest number.
    int IndiceBroche = 0;
    /// OK takes an undo snapshot first.
    bool SauverSchema = true;
    /// Out: the whole view must be repainted, OK or not.
    bool RafraichirChild = false;
};
TService<bool(TChild& AChild, TSymbole& ASymbole, TChoixModifierSymbole& AChoix)>& ServiceModifierSymbole();
/// The stimulus dialog on a source symbol; it changes nothing.
TService<void(TChild& AChild, TSymbole& ASymbole)>& ServiceDialogueStimuli();
