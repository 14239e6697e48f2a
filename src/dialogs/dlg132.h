#pragma once

#include <QDialog>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QToolButton;
class TSchema;

/// "Commandes Ostrune": the commands the simulation program runs on the
/// netlist, edited one per line. They are kept either in the document, as
/// simulation command lines of one sheet (written into the netlist), or in
/// the command file beside the document (its name with ".cos"), on which the
/// simulation program is then started; the program option
/// Options.Cir.UseFichierCommande chooses.
///
/// The command file is the editor's rich text as RTF, one paragraph per
/// command line (foundation/rtf.h); a file that is not RTF is read as plain
/// text.
///
/// The opener sets Sch, FolioActif and Sauver, runs it through ExecuterModal
/// and marks the document modified when it returns Accepted. Nothing changes
/// before OK; with unsaved changes to the command file, OK first asks whether
/// to save them.
class TDlg132 : public QDialog
{
    Q_OBJECT
public:
    explicit TDlg132(QWidget* owner = nullptr);
    ~TDlg132() override;

    /// The document; required.
    TSchema* Sch = nullptr;
    /// The 0-based sheet whose command lines are edited; the sheet button
    /// changes it.
    int FolioActif = 0;
    /// The editor window's undo snapshot under the operation's name, taken on
    /// OK before the document changes; nothing when empty.
    std::function<void(const QString& operation)> Sauver;

    QLabel* Label1;
    QToolButton* SB1;
    QToolButton* SB2;
    QToolButton* SB3;
    QToolButton* SB4;
    QToolButton* SB5;
    QRadioButton* RB1;
    QRadioButton* RB2;
    QToolButton* SB10;
    QToolButton* SB11;
    QToolButton* SB12;
    QToolButton* BFont1;
    QToolButton* BFont2;
    QTextEdit* RE;
    QFrame* Panel1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

    /// The command file that "Enregistrer le fichier" writes.
    const QString& FichierCOS() const { return FFichierCOS; }
    /// The editor's text changed by the user since it was loaded or saved.
    bool FichierSale() const { return FFichierSale; }
    /// The editor's font size in points.
    int TaillePolice() const { return FTaillePolice; }
    /// The lines of the editor, empty lines included.
    QStringList Lignes() const;

    // Handlers.
    void FormShow();
    void OKClick();
    /// The sheet whose command lines are shown.
    void SB1Click();
    void ActualiserBoutonsFichier();
    /// Loads a chosen command file into the editor.
    void SB10Click();
    /// Writes the editor to the command file; false when it was not written.
    bool SB11Click();
    /// Writes the editor to a file chosen by the user, which becomes the
    /// command file; false when cancelled or not written.
    bool SB12Click();
    void BFontClick(bool plus);

protected:
    void showEvent(QShowEvent* e) override;

private:
    /// The editor and Label1 from the command lines of FolioActif.
    void RemplirDepuisFolio();
    /// Replaces the editor's text; not a change of the user's.
    void DefinirTexte(const QString& texte);
    /// The command file's text into the editor; false (reported) when it
    /// cannot be read.
    bool ChargerFichier(const QString& fichier);
    /// The editor to that file; false (reported) when it cannot be written.
    bool EcrireFichier(const QString& fichier);
    /// The open or save dialog of command files: the chosen path, empty when
    /// cancelled.
    QString ChoisirFichier(bool enregistrer, const QString& depart);
    void AppliquerPolice();

    QString FFichierCOS;
    bool FFichierSale = false;
    int FTaillePolice = 8;
    /// Set while the program itself changes the editor.
    bool FChargement = false;
    /// Shown at least once: its place is worth keeping.
    bool FMontre = false;
};

/// Installs the dialog as the editor window's (ServiceDialogueCommandOstrune): owned by
/// the window, on its document, the window's undo snapshot taken on OK.
void InstallerDialogueCommandOstrune();
