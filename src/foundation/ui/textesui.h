#pragma once

#include <QString>

class QComboBox;
class QWidget;

// The alignment lists and state panels of the dialogs, and the captions made
// of a text.

/// Adds "Gauche", "Centré", "Droit" in that order.
void RemplirComboAlignement(QComboBox* combo);
/// Selects the item of an alignment code (0, 6, 2); other codes change nothing.
void SelectionnerAlignementCombo(int code, QComboBox* combo);
/// The alignment code of the selected item.
int AlignementDuCombo(const QComboBox* combo);
/// 1: normal black text on the button colour; 2: bold red text on the button
/// colour; 3: bold black text on a red background; other values change nothing.
void ColorerPanneauEtat(QWidget* panneau, int etat);

/// A text of the user's or of a file (a document, sheet or field, a folder, a
/// link, an operation's name) as the caption of a control that takes "&" for
/// the mark of its accelerator (a menu entry, a button, a check box, a tab):
/// every "&" doubled, so that the control shows it once and takes no key from
/// it. Window titles, tool tips, status tips and labels without a buddy show
/// their text as it is and take the text itself.
QString TexteEnLegende(const QString& texte);
/// What such a caption shows: "&&" reads "&", a single "&" (an accelerator's
/// mark) is dropped.
QString LegendeLisible(const QString& legende);
