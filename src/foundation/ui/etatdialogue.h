#pragma once

#include "foundation/police.h"

#include <QString>

class QCheckBox;
class QWidget;

// What the user last chose in each dialog, kept in the dialog-state file
// (NomFichierIni(4)): one section per form, named by the form's object name,
// and one key per control, named by the control's object name.
//
// The controls of a form are its named descendant widgets, found depth first
// in creation order, without looking inside a compound control (number entry,
// combo box, spin box, list or grid, radio group, colour panel) nor inside
// another window; Qt's own parts (names starting with "qt_") are left aside.
// Names must therefore be unique within a form. Values by class, in this
// order (a check-list box is also a list box):
//   QCheckBox, QRadioButton: Boolean ticked; QComboBox: item index (-1: none);
//   QListWidget: current row; TSaisieNombre: integer value (mLongint) or real
//   value (mReal); QLineEdit: text; TColorPanel: colour; TRadioGroup: item
//   index; TCheckListBox: key name + item index, Boolean per item.
// Window placement: "left", "top", "width", "height", "state" (0 normal,
// 1 minimised, 2 maximised); the corner is the frame's on the screen, the
// size the form's own, those of the normal state out of it (placefenetre.h).
//
// Each call opens the file, does its work and closes it. Writers never throw:
// they return false when the file could not be written (the dialog state is
// then simply not kept).

/// Writes every control value, then the placement when avecPosition.
bool SauverEtatDialogue(const QWidget* form, const QString& fichier, bool avecPosition);
/// Restores the control values whose keys exist (check-list items without a key
/// become unticked), then the placement when avecPosition. Without the file or
/// the form's section, the controls keep their designed values and, with
/// placement, the form is centred on the screen.
void RestaurerEtatDialogue(QWidget* form, const QString& fichier, bool avecPosition);
bool SauverPositionFenetre(const QWidget* form, const QString& fichier);
/// The stored position (default: centred) and size (default: the current
/// one), given at any moment of the window's life (its show event included);
/// a window saved maximised comes back maximised, and goes back to that
/// placement. A minimised state is not restored.
void RestaurerPositionFenetre(QWidget* form, const QString& fichier);

bool SauverCaseACocherIni(const QWidget* form, const QString& fichier, const QCheckBox* caseACocher);
void LireCaseACocherIni(const QWidget* form, const QString& fichier, QCheckBox* caseACocher, bool defaut);
bool EcrireChaineIni(const QWidget* form, const QString& fichier, const QString& cle, const QString& valeur);
QString LireChaineIni(const QWidget* form, const QString& fichier, const QString& cle, const QString& defaut);
bool EcrireEntierIni(const QWidget* form, const QString& fichier, const QString& cle, int valeur);
int LireEntierIni(const QWidget* form, const QString& fichier, const QString& cle, int defaut);
/// In the user's locale format; read back with "," or ".".
bool EcrireReelIni(const QWidget* form, const QString& fichier, const QString& cle, double valeur);
double LireReelIni(const QWidget* form, const QString& fichier, const QString& cle, double defaut);
bool EcrireBooleenIni(const QWidget* form, const QString& fichier, const QString& cle, bool valeur);
bool LireBooleenIni(const QWidget* form, const QString& fichier, const QString& cle, bool defaut);
/// Key "policealign".
bool SauverAlignementPolice(const QWidget* form, const QString& fichier, int valeur);
int LireAlignementPolice(const QWidget* form, const QString& fichier, int defaut);
/// Key "police": PoliceEnTexte.
bool SauverPolice(const QWidget* form, const QString& fichier, const TPolice& police);
/// Key "police" decoded by TexteEnPolice: the default font when missing.
TPolice LirePolice(const QWidget* form, const QString& fichier);
/// Key "police" split at "·": name, then height, angle, colour and style as
/// integers; `defaut` when missing or empty. A numeric field that is not an
/// integer raises EConvertError, a short record EListError.
TPolice LirePoliceOuDefaut(const QWidget* form, const QString& fichier, const TPolice& defaut);
