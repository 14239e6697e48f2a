#pragma once

#include "foundation/version.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QTextEdit;
class QPushButton;
class QTimer;
class QTreeWidget;
class VIzoZuviVorivod;

// The about box and the Internet resources window of the Tools menu.
//
// The about box gathers what the support service asks for (folders, settings
// files, system, account) and packs the settings files into a zip to send
// them. The zip carries copies of the files in which the secrets the family
// file may still hold ("smtp2", "enc2", "enc3") are blanked: the user's own
// files are never touched.

/// "Information": the program's identity, the credits and the support tools.
class TDlgInfo final : public QDialog
{
    Q_OBJECT

public:
    /// `quoi`: the product kind bits passed to AfficherOptionDossier.
    TDlgInfo(QWidget* owner, const QString& ANomPrg, const TVersionLogiciel& AVersion, int quoi);
    ~TDlgInfo() override;

    /// The document of the active editor window (set by the opener before
    /// showing).
    QString FichierDeTravail;
    int c = 0;
    bool Scroll = true;
    QString FichierZIPIni;

    QLabel* Label1;
    QLabel* Label13;
    QLabel* Lab36;
    QLabel* Lab37a;
    QLabel* Lab37b;
    QLabel* Label5;
    QTreeWidget* TV;
    VIzoZuviVorivod* JPP;
    QTextEdit* SP;
    QTimer* TimerSP;
    QLabel* LabEXE;
    QLabel* LabBase1T;
    QLabel* LabBase1;
    QLabel* LabBase2T;
    QLabel* LabBase2;
    QLabel* LabIni1;
    QLabel* LabIni2;
    QLabel* LabIni3;
    QPlainTextEdit* Memo1;
    QLabel* LabWin1a;
    QLabel* LabWin1b;
    QLabel* LabWin1c;
    QLabel* LabWin2;
    QLabel* LabWin3;
    QLabel* LabUser;
    QLabel* Label17;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    QPlainTextEdit* Memo2;
    QPushButton* BitBtn8;
    QPushButton* BitBtn4;
    QPushButton* BitBtn5;
    QCheckBox* CBFichier;
    QPushButton* BitBtn6;
    QPushButton* BitBtn7;
    QPushButton* BitBtn9;
    QPushButton* BtnSociete1;

    /// The support lines (header, folders, settings files, system, user).
    void ListerInformations(QStringList& liste) const;
    void CopierInformations();
    /// Builds the support zip; false after a warning when it could not be made.
    bool CreerZipSAV();
    void BitBtn7Click();
    void BitBtn9Click();
    void Button1Click();
    void Button4Click(int tag);
    void SPMouseDown();
    void Label5Click();
    /// One step of the credits panel.
    void DefilerCredits();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void FormShow();
    QString FNomPrg;
    TVersionLogiciel FVersion;
    bool FMontre = false;
};

/// "Ressources Internet": the maker's and the distributor's pages and a
/// contact e-mail prepared in the user's mail program.
class TDlgInternet final : public QDialog
{
    Q_OBJECT

public:
    explicit TDlgInternet(QWidget* owner = nullptr);

    QLabel* LabSite;
    QLabel* LabSociete;
    QPushButton* BtnURL1;
    QPushButton* BtnSociete1;
    QPushButton* BtnSociete2;
    QPushButton* BitBtn4;
    QPushButton* BitBtn5;
    /// The author's contact page, after the user agreed (ContacterAuteur).
    QPushButton* BitBtn14;
    QPushButton* BitBtn13;

    /// The contact e-mail to the distributor, through the mail program.
    void BitBtn13Click();
};

/// The screenshot programs tried in order by the capture button.
extern const QStringList ProgrammesCapture;
/// Writes a copy of a settings file into `copie` with the values of "smtp2",
/// "enc2" and "enc3" (any section, case ignored) emptied. EErreurFichier,
/// with the reason, when the source cannot be read or the copy written.
void CopierIniSansSecrets(const QString& source, const QString& copie);

/// The about box of the main window, modal, for the active document (may be
/// empty).
void OuvrirDlgInfo(QWidget* owner, const QString& document);
/// The Internet resources window, modal.
void OuvrirDlgInternet(QWidget* owner);
