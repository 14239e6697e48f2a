#pragma once

#include "foundation/police.h"

#include <QString>
#include <QStringList>

class QPlainTextEdit;
class QWidget;

// What the text, text zone and note dialogs share: the lines of a memo and
// the font kept in a dialog's state.

/// The lines of a memo as the document stores them: one per line break, the
/// break after the last line not making an empty line of its own; an empty
/// memo has no line. Characters are kept as typed (no-break spaces too).
QStringList LignesMemo(const QPlainTextEdit* memo);
/// Shows the lines, each followed by a line break, so that LignesMemo gives
/// them back as they were, empty lines included.
void AffecterLignesMemo(QPlainTextEdit* memo, const QStringList& lignes);

/// The font kept under "police" in the form's section of the dialog-state
/// file; the program's default font when it is missing or cannot be read.
TPolice LirePoliceEtat(const QWidget* form);
