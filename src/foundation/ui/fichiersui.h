#pragma once

#include <QPixmap>
#include <QString>

class QAbstractButton;
class QLabel;
class QListWidget;
class QWidget;

// Folder, link, form-position and button-glyph helpers that work on the
// program's windows and controls.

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

/// Writes the form's position ("Left", "Top") and, with avecTaille, its size
/// ("Width", "Height") into a section of a settings file: its place as
/// PlaceFenetre reads it (placefenetre.h), the frame's corner on the screen
/// and the form's own size. EErreurFichier when the file cannot be written.
void SauverPositionFiche(QWidget* fiche, const QString& fichier, const QString& section, bool avecTaille);
/// Restores what SauverPositionFiche wrote (defaults 555, 170, 178, 100 for
/// missing keys) when the section exists, through DonnerPlace, at any moment
/// of the form's life (its show event included). Then, whether or not it
/// existed, a form of which no monitor shows more than 100 x 100 pixels is
/// centred on the primary screen. True when the section exists.
bool LirePositionFiche(QWidget* fiche, const QString& fichier, const QString& section, bool avecTaille);

/// The dynamic property that gives a plain button a glyph kind for
/// ChargerGlyphesBoutons: "Ok", "Cancel" or "Help". The OK, Cancel and Help
/// buttons of a QDialogButtonBox have their kind without it.
inline constexpr char ProprieteGenreGlyphe[] = "genreGlyphe";
/// A button glyph read from a bitmap file, the colour of its bottom-left pixel
/// drawn transparent; a null pixmap when the file cannot be read.
QPixmap LireGlypheBouton(const QString& fichier);
/// Gives every OK, Cancel and Help button of the form the glyph "Ok.bmp",
/// "Cancel.bmp" or "Help.bmp" of the "lang_FR" folder of the root folder, when
/// that file exists.
void ChargerGlyphesBoutons(QWidget* fiche);

class TCAOGrid;

/// Over the cells of columns 0 to 2 of the data rows (row 1 and below) the
/// grid shows the pointing hand, elsewhere the arrow. X and Y are in the grid's
/// viewport coordinates.
void CurseurGrilleLiens(TCAOGrid* grille, int X, int Y);
