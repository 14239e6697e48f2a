#pragma once

#include "foundation/journal.h"

#include <QTextBrowser>
#include <QWidget>
#include <functional>

class QCheckBox;
class QPushButton;
class QTextDocument;
class QTextEdit;

// The operation journal's window: shows the report of foundation/journal.h,
// scrolls and zooms it, copies, saves and prints it, and hands the locate
// links back to the editor window through the report.

/// The journal's page view. It follows no link itself (the window decides)
/// and loads only the images of its images folder, named by a bare file name;
/// any other address (remote, absolute, another folder) loads nothing.
class TNavigateurJournal : public QTextBrowser
{
    Q_OBJECT
public:
    explicit TNavigateurJournal(QWidget* parent = nullptr);
    /// The folder where the page's relative image names are found.
    void DefinirDossierImages(const QString& dossier) { FDossierImages = dossier; }
    QVariant loadResource(int type, const QUrl& name) override;

protected:
    /// The standard menu (copy with the formatting, select all), shown
    /// through ExecuterMenu.
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    QString FDossierImages;
};

// Printing of the journal page. The printing library belongs to the dialogs'
// layer, which installs these at start-up (dialogs/impressionjournal.h);
// until then they have no default and the three buttons are disabled.

/// Prints the page after the print dialog.
TService<void(QTextDocument& page, QWidget* parent)>& ServiceImprimerJournal();
/// Shows the print preview at once.
TService<void(QTextDocument& page, QWidget* parent)>& ServiceApercuJournal();
/// The page setup dialog.
TService<void(QWidget* parent)>& ServiceMiseEnPageJournal();

/// Asks where to save the page: starts in `dossier`, proposes `nom`; returns
/// the chosen path, empty when cancelled. By default the file dialog (tests
/// script it).
TService<QString(QWidget* parent, const QString& dossier, const QString& nom)>& ServiceChoixFichierJournal();

/// The operation journal window (object name "HTMLJournal"; stays on top).
/// Created once at start-up; shows the report it is given and remembers its
/// placement, its zoom and its "Dans un dossier unique" choice in the
/// dialog-state file.
class THTMLJournal final : public QWidget, public IAffichageJournal
{
    Q_OBJECT
public:
    explicit THTMLJournal(TJournal& journal = Journal, QWidget* parent = nullptr);
    ~THTMLJournal() override;
    THTMLJournal(const THTMLJournal&) = delete;
    THTMLJournal& operator=(const THTMLJournal&) = delete;

    /// The report this window shows.
    TJournal& Rapport() const { return FJournal; }

    /// Zoom of the page, 1.0 by default.
    double FacteurZoom = 1.0;
    /// Applies FacteurZoom to the page.
    void AppliquerZoom();

    /// Saves the page and its images into a folder the user chooses; false
    /// when cancelled or when the page or an image could not be written.
    bool SauverDansDossierUnique(QString& AFichierJournal);
    /// Saves the page alone where the user chooses; false when cancelled or
    /// not written.
    bool SauverDuNavigateurOLE();

    // What the report asks of its window. Montrer brings it up restored
    // (minimised, it comes back) above the user's window, which keeps the
    // keys.
    void AfficherPage(const QString& html, const QString& dossierImages) override;
    void EffacerPage() override;
    void Montrer() override;
    /// Brought up restored, above the others, and active: the user asked for
    /// it (Fenêtre > Afficher le journal).
    void MontrerActif();
    void AllerALaFin() override;
    void AllerAuDebut() override;
    void ChangerLegende(const QString& legende) override;
    bool Montree() const override { return isVisible(); }

    TNavigateurJournal* WB = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    /// Escape closes the window as « Fermer » does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LireEtat();
    void SauverEtat();
    void Restaurer();
    void CliquerSauver();
    void CliquerCopierSelection();
    bool EcrirePage(const QString& fichier);
    void MettreAJourImpression();

    TJournal& FJournal;
    QString FDossierSauvegarde;
    QFont FPoliceBase;
    QPushButton* FBtnImprimer = nullptr;
    QPushButton* FBtnApercu = nullptr;
    QPushButton* FBtnPage = nullptr;
    QCheckBox* FCBEditerApres = nullptr;
    QCheckBox* FCBDossierUnique = nullptr;
    QCheckBox* FCBMiseEnForme = nullptr;
};

/// The program-wide journal window, created at start-up by the application.
extern THTMLJournal* HTMLJournal;

// --- Reports written into a rich-text box ---

/// Appends a line in the colour and style.
void AjouterLigneRichEdit(QTextEdit* RichEdit, const QString& Texte, TColor Couleur, TFontStyles Style);
/// Appends the two lines and the date of creation, in black, regular.
void EnTeteRichEdit(QTextEdit* RichEdit, const QString& Ligne1, const QString& Ligne2);
void LigneVideRichEdit(QTextEdit* RichEdit);
/// Sets the size of the whole text (points); the caret goes to the start.
void TaillePoliceRichEdit(QTextEdit* RichEdit, int Taille);
/// Makes the whole text one point larger or smaller (never below 1); returns
/// the new size.
int AgrandirPoliceRichEdit(QTextEdit* RichEdit, bool Plus);
