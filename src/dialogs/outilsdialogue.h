#pragma once

#include <QString>

class QAbstractButton;
class QCheckBox;
class QDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// Small helpers the property dialogs build their forms with: named controls
// (the dialog-state file and the tests find them by name) and the usual row of
// OK, Cancel and Help buttons.

QLabel* CreerEtiquette(QWidget* parent, const QString& nom, const QString& texte);
QCheckBox* CreerCase(QWidget* parent, const QString& nom, const QString& texte);
QRadioButton* CreerRadio(QWidget* parent, const QString& nom, const QString& texte);
QPushButton* CreerBouton(QWidget* parent, const QString& nom, const QString& texte);
QLineEdit* CreerEdit(QWidget* parent, const QString& nom);

/// "( " + texte + " )": how the dialogs show a count or a name beside a box.
QString EntreParentheses(const QString& texte);

/// The buttons OK ("BitBtn1", the default button), "Annuler" ("BitBtn2",
/// rejects) and "Aide" ("BitBtn3", opens the help topic in the active
/// language), right-aligned in a row. OK is left to the dialog to connect.
struct TBoutonsDialogue
{
    QPushButton* OK;
    QPushButton* Annuler;
    QPushButton* Aide;
    QHBoxLayout* Rangee;
};
TBoutonsDialogue CreerBoutonsDialogue(QDialog* dialogue, const QString& sujetAide);

/// Checks or unchecks a radio button or check box; unchecking works also for
/// the checked button of an exclusive set, which would refuse it otherwise.
void ForcerCoche(QAbstractButton* bouton, bool coche);
