#pragma once

#include "foundation/police.h"

#include <QString>
#include <QStringList>
#include <utility>

class QAbstractButton;
class QDialog;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QWidget;
class VIzoZuviVorivod;

// What the forms are built with: controls created with their object name (the
// name is how the dialog-state file, the tests and the translations find a
// control, so no control of a form goes without one), the OK / Annuler / Aide
// row, the tree-and-pages layout, the lines of a memo and the font kept in a
// form's state.

/// A new widget of class T built from the arguments and named.
template <class T, class... A>
T* Nomme(const QString& nom, A&&... arguments)
{
    auto* w = new T(std::forward<A>(arguments)...);
    w->setObjectName(nom);
    return w;
}

QLabel* Etiquette(const QString& nom, const QString& texte, QWidget* parent = nullptr);

/// A button of class T (QPushButton, QCheckBox, QRadioButton) with its caption.
template <class T = QPushButton>
T* Bouton(const QString& nom, const QString& texte, QWidget* parent = nullptr)
{
    return Nomme<T>(nom, texte, parent);
}

/// "( " + texte + " )": how the dialogs show a count or a name beside a box.
QString EntreParentheses(const QString& texte);

/// Checks or unchecks a radio button or check box; unchecking works also for
/// the checked button of an exclusive set, which would refuse it otherwise.
void ForcerCoche(QAbstractButton* bouton, bool coche);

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
