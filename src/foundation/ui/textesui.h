#pragma once

class QComboBox;
class QWidget;

// The alignment lists and state panels of the dialogs.

/// Adds "Gauche", "Centré", "Droit" in that order.
void RemplirComboAlignement(QComboBox* combo);
/// Selects the item of an alignment code (0, 6, 2); other codes change nothing.
void SelectionnerAlignementCombo(int code, QComboBox* combo);
/// The alignment code of the selected item.
int AlignementDuCombo(const QComboBox* combo);
/// 1: normal black text on the button colour; 2: bold red text on the button
/// colour; 3: bold black text on a red background; other values change nothing.
void ColorerPanneauEtat(QWidget* panneau, int etat);
