#pragma once

#include "foundation/service.h"

#include <QPoint>
#include <QString>

class QCursor;
class TChild;
class TSchema;

// What an editor window asks of the main window, without depending on it: the
// main window implements IMDIEditeur and installs itself in ServiceMDIEditeur;
// tests install a recording fake. Every call the editor makes checks that one
// is installed, so an editor window also lives without a main window.

/// The main window as the editor windows see it.
class IMDIEditeur
{
public:
    // --- bar items ---
    /// The zoom sub-menu's caption and the zoom list's entry of a preset.
    virtual void SetBtnZoom(double AZoom) = 0;
    /// The snap sub-menu's caption and the snap list's entry (0 to 3).
    virtual void SetBtnAccro(int AIndex) = 0;
    /// The sheet list of a document (rebuilt when AInitListe and the list is
    /// out of date) and the visible-sheet panel; nothing for a null document.
    virtual void InitBtnListeFolio(TSchema* ASchema, bool AInitListe) = 0;
    /// The next InitBtnListeFolio rebuilds the sheet list whatever it holds.
    virtual void ForcerListeFolio() = 0;
    /// Refills the symbol and sheet tool windows from a document (null: none).
    virtual void InitTool(TSchema* ASch, bool AInitCom, bool AInitFol) = 0;
    /// Enables the document commands (AShow) or only those that work without
    /// a document.
    virtual void ShowItems(bool AShow) = 0;
    /// Releases every mode button.
    virtual void ReleverTousLesBouton() = 0;
    /// The mode buttons whose tag is ATag are down, all others up (-1: all up).
    virtual void PositionnerBoutonsMode(int ATag) = 0;
    /// Enables or disables the save button.
    virtual void ActiverBoutonSauver(bool AActif) = 0;
    /// The undo button: enabled with the label of the newest snapshot, or
    /// disabled with "Annuler la dernière action".
    virtual void ActualiserBoutonAnnuler(bool AValide, const QString& ALegende) = 0;

    // --- window list ---
    virtual void AjouterFenetreListe(TChild* AChild, const QString& ANom) = 0;
    virtual void EnleverFenetreListe(TChild* AChild) = 0;
    /// Renames the entry of a window; nothing when it is not listed.
    virtual void ActualiserListeFenetre(TChild* AChild, const QString& ANom) = 0;

    // --- recent files and previews ---
    virtual void AjouterDernierFichier(const QString& ANomFichier) = 0;
    virtual void AjouterDernierDossier(const QString& ANomDossier) = 0;
    /// Shows the previews of the recent files again.
    virtual void ApercuFichier_LireImageApercu() = 0;

    // --- status panels ---
    /// Panel 0 to 3 shows a text.
    virtual void EcrirePanneau(int AIndex, const QString& ATexte) = 0;
    /// State colours of a panel (ColorerPanneauEtat): 1 plain, 2 bold red, 3 bold black on red.
    virtual void ColorerPanneau(int AIndex, int AEtat) = 0;
    /// (Re)starts the timer that clears panel 3 after 3 seconds.
    virtual void RedemarrerTimerMessage() = 0;

    // --- popup ---
    /// The action popup menu with its corner at a screen point; a main window
    /// without one does nothing.
    virtual void AfficherMenuAction(QPoint APosition) { (void)APosition; }
    /// The size button shows the quick-symbol size option.
    virtual void ModifierSB312() {}
    /// The paste command, once a part was copied or cut.
    virtual void ActiverBoutonColler(bool AActif) { (void)AActif; }

protected:
    ~IMDIEditeur() = default;
};

/// The installed main window; null when there is none.
IMDIEditeur* MDIEditeur();
/// The main window in use; by default none.
TService<IMDIEditeur*()>& ServiceMDIEditeur();

// --- dialogs ---
//
// The dialogs of the dialogs layer that an editor window opens, installed by
// the shell at start-up. A service without a function means the dialog is not
// available yet: the command then does nothing.

/// The page setup dialog on the window's document; true when the user
/// confirmed a change.
TService<bool(TChild& AChild)>& ServiceDialogueMiseEnPage();

// --- cursors ---

/// The program's own cursors by index (4 to 66), loaded by the main window.
void DefinirCurseurProgramme(int AIndex, const QCursor& ACurseur);
/// The cursor of an index; the arrow when none was loaded for it.
QCursor CurseurProgramme(int AIndex);
