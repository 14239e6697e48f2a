#pragma once

#include "foundation/option.h"

#include <QString>
#include <array>
#include <cstdint>

// The editor's shared declarations: its edit modes, the kind of file a window
// edits, the ruler unit, the object kinds of the copy-formatting tool, the
// zoom presets and snap steps, and the status bar procedures through which
// the editor talks to the main window's panels.

/// The edit modes of an editor window, in their stored order (one byte).
enum TMode : uint8_t {
    mNul,
    mFilNew,
    mJonctionNew,
    mLabelNew,
    mBusNew,
    mSymboleNew,
    mEntreBusNew,
    mTexteNew,
    mDeplacer,
    mModifier,
    mSupprimer,
    mZoomZone,
    mMain,
    mZoneTexteNew,
    mZoneNoteNew,
    mNewDst_rect,
    mNewDst_recA,
    mNewDst_lign,
    mNewDst_cerc,
    mNewDCourbe,
    mNewDat_fct,
    mNewDat_V,
    mNewDat_I,
    mLogoNew,
    mChangerOrigine,
    mBlockCopier,
    mBlockDeplacer,
    mBlockSupprimer,
    mBlockEcrire,
    mBlockOuvrir,
    mMenuCopierBloc,
    mMenuCollerBloc,
    mMenuCouperBloc,
    mRenseigner,
    mCopierMiseEnForme,
    mScinderConducteur,
};
inline constexpr int NombreModes = int(mScinderConducteur) + 1;

/// What an editor window edits: a schematic (".dv5") or a template (".dm5").
enum TTypeDuFichier : uint8_t { tfSchema, tfModele };

/// The unit of the rulers and of the cursor position.
enum TUnite : uint8_t { uCm, uMm, uRe };

/// The object kinds the copy-formatting tool copies between.
enum TTypeObjet : uint8_t {
    toTexte,
    toZoneTexte,
    toDessinDst,
    toDessinDat,
    toDessinCourbe,
    toSymbole,
    toLabel,
    toEntreBus,
};

/// What a command says when the action under way will not end (a carried
/// symbol): it waits until that action is put down or given back.
inline const QString TexteTerminerAction = QStringLiteral("Terminer l'action en cours");

// ZoomsPredefinis and PasAccroEditeur live with the options (option.h): the
// start options index them.

/// Zoom preset `index`; ERangeError outside 0..8.
double ZoomPredefini(int index);
/// Snap step `index`; ERangeError outside 0..3.
int PasAccro(int index);

// --- status bar ---
//
// The four panels of the main window: 0 and 1 the cursor position, 2 the
// visible sheet, 3 the messages. Without a main window these do nothing.

/// Panel 3 shows the text.
void AfficherBarreEtat(const QString& AText);
/// A beep, AfficherBarreEtat, and the message is cleared 3 seconds later.
void MessageBarreEtat(const QString& AText);
/// "BG: " + BG, then " \ BD: " + BD, " \ ESC: " + ESC and " \ " + Extra,
/// each only when not empty; shown in panel 3.
void AfficherAideSouris(const QString& BG, const QString& BD, const QString& ESC, const QString& Extra);
/// The text AfficherAideSouris shows.
QString TexteAideSouris(const QString& BG, const QString& BD, const QString& ESC, const QString& Extra);
/// Panels 0 to 2 emptied and panel 2 back to its plain colours, the program's
/// version in panel 3, and the tool windows emptied.
void InitBarreEtat();
