#pragma once

#include "editor/declaredv.h"

#include <QPoint>
#include <QString>
#include <Qt>

class TChild;

// The table of the edit modes: for each of the 36 modes its tool tag, the
// mouse-button hint, the cursor it sets, whether an action under way keeps
// it on, and the handlers the drawing area's mouse events go to. A mode whose
// tool is not there yet has empty handlers: its clicks are ignored.

/// A mouse event of the drawing area as the mode handlers receive it.
struct TEvenementSouris
{
    /// The button pressed or released; Qt::NoButton for a move.
    Qt::MouseButton Bouton = Qt::NoButton;
    /// The buttons held (after a press, with the pressed one).
    Qt::MouseButtons Boutons;
    Qt::KeyboardModifiers Shift;
    /// The point in the drawing area's pixels.
    int X = 0;
    int Y = 0;
    /// The same point on the screen.
    QPoint Ecran;

    /// The press holds this button and nothing else: no other button, no
    /// Shift, Ctrl or Alt.
    bool Exactement(Qt::MouseButton AButton) const;
};

using TGestionnaireSouris = void (*)(TChild&, const TEvenementSouris&);
using TGestionnaireFin = void (*)(TChild&);

/// One edit mode.
struct TDefinitionMode
{
    TMode Mode;
    /// The tag of the tool button or command that enters it; -1 for none.
    int Tag;
    /// The hints of the left and right buttons (empty: none).
    QString BG;
    QString BD;
    /// The program cursor the mode sets when entered; -1 leaves the cursor.
    int Curseur;
    /// While an action is under way the mode refuses to end.
    bool GardeSiValide;
    /// The end handler runs even without an action under way.
    bool FinToujours;
    TGestionnaireSouris Down;
    TGestionnaireSouris Move;
    TGestionnaireSouris Up;
    TGestionnaireFin Fin;
};

/// The definition of a mode.
const TDefinitionMode& DefinitionMode(TMode M);
