#pragma once

#include "foundation/police.h"

#include <QString>
#include <QStringList>

class QDialog;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QWidget;
class VIzoZuviVorivod;

/// Controls named as the forms name them: the dialog-state file and the
/// tests find them by name.
QLabel* EtiquetteNommee(QWidget* parent, const QString& nom, const QString& texte);
QPushButton* BoutonNomme(QWidget* parent, const QString& nom, const QString& texte, const QString& hint = QString());
QRadioButton* RadioNomme(QWidget* parent, const QString& nom, const QString& texte);

/// OK ("BitBtn1", the default button), "Annuler" ("BitBtn2", rejects) and
/// "Aide" ("BitBtn3", opens the help topic in the active language),
/// right-aligned in a row; OK is left to the dialog to connect.
struct TRangeeOKAnnulerAide
{
    QPushButton* OK;
    QPushButton* Annuler;
    QPushButton* Aide;
    QHBoxLayout* Rangee;
};
TRangeeOKAnnulerAide RangeeOKAnnulerAide(QDialog* dialogue, const QString& sujetAide);

/// The page control of a dialog ("PC") and the tree view ("TV") that will
/// choose its pages once the dialog binds them.
struct TPagesArbre
{
    QTreeWidget* TV;
    VIzoZuviVorivod* PC;
};
TPagesArbre CreerPagesArbre(QDialog* dialogue);
/// The tree beside the pages, the button row below them.
void DisposerPagesArbre(QDialog* dialogue, const TPagesArbre& pages, QHBoxLayout* rangee);

// What the text, text zone, note and line style dialogs share: their named
// controls and button row, the lines of a memo and the font kept in a
// dialog's state.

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
