#pragma once

#include "dialogs/formedialogue.h"

#include <QString>

class QCheckBox;
class QDialog;
class QPushButton;
class QTreeWidget;
class QWidget;

// The frame shared by the dialogs that work on a whole document: named
// controls (the dialog state finds them by name), the page tree, and the OK,
// Cancel and Help buttons at the foot.

QWidget* PageNommee(const QString& nom);
QPushButton* BoutonNomme(QWidget* parent, const QString& nom, const QString& texte);
QCheckBox* CaseNommee(QWidget* parent, const QString& nom, const QString& texte);
/// The tree "TV" that chooses the pages.
QTreeWidget* ArbrePages(QWidget* parent);

/// Creates BtnOK "OK" (the default button; the form connects it), BtnAnnuler
/// "Annuler" (rejects) and BtnAide "Aide" (opens the help at sujetAide), with
/// their glyph kinds, and lays the form out: the page tree, when there is
/// one, beside the pages, the buttons below on the right.
TBoutonsForme DisposerForme(QDialog* forme, QTreeWidget* arbre, QWidget* pages, const QString& sujetAide);
