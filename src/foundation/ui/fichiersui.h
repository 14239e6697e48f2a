#pragma once

#include <QString>

class QAbstractButton;
class QLabel;
class QListWidget;

// Folder and link helpers that work on the dialogs' controls.

/// Fills the list with the lines that explain why a folder could not be read.
void AfficherErreurAccesDossier(QListWidget* liste, const QString& dossier, int code);
/// Strikes out a label whose caption names a missing folder. True when the
/// folder is missing; false for an empty caption or an existing folder (then
/// the label's font is normal).
bool BarrerLabelDossierAbsent(QLabel* label);
/// Shows the number of missing folders, or hides the label when there is none.
void AfficherNombreDossiersAbsents(QLabel* label, int n);
/// Enables the button with the web address found in the text (cut to n
/// characters) as caption; else disables it with the caption "Lien".
void ActiverBoutonLien(const QString& texte, QAbstractButton* bouton, int n);
