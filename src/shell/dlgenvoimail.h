#pragma once

#include <QDialog>
#include <QPixmap>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TSaisieNombre;
struct TEnvoiParMail;

/// The e-mail dialog: edits the e-mail settings (OptionEnvoiMail and the SMTP
/// server) and sends the archive OptionEnvoiMail.aPJ with the chosen way.
/// Sending does not write the settings; OK does. Only the window's position is
/// kept in the dialog-state file: the password field must never be.
///
/// A send through the mail program is under way until the mail program ends:
/// meanwhile the dialog says so and refuses another send (its button is
/// disabled); it may be closed, the result then being told by its box only.
class TDlgEnvoiMail : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgEnvoiMail(QWidget* owner);
    ~TDlgEnvoiMail() override;

    /// The automatic subject: the name of the file sent.
    QString SujetAuto;

    QComboBox* CBox;
    QLabel* LabInfo1;
    QLabel* LabInfo2;
    QLineEdit* Edit0a;
    QLineEdit* Edit0b;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QPlainTextEdit* Memo;
    QCheckBox* CBAcc;
    QCheckBox* CBOp1;
    QFrame* PanSMTP;
    QLabel* Lab00;
    QLabel* Lab01;
    QLineEdit* Edit01;
    QLabel* Lab02;
    QLineEdit* Edit02;
    QLabel* Lab03;
    QLineEdit* Edit03;
    TSaisieNombre* SNPort;
    QLabel* LabFichier;
    QLabel* LabContenu;
    QPushButton* BitBtn4;
    QLabel* LabBilan;
    QLabel* ImFin;
    QLabel* ImOK;
    QLabel* ImKO;
    QLabel* ImSab;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

    // Handlers.
    void FormShow();
    void CBoxChange();
    void CBOp1Click();
    /// OK: keeps the fields in the settings and closes.
    void BitBtn1Click();
    /// Sends the message; the dialog stays open.
    void BitBtn4Click();
    /// The result line and picture of a send: `echec` empty for a success.
    void AfficherBilan(const QString& echec);

    void AfficherOptions();
    void AfficherServeurSMTP();
    void AfficherMethode();
    void ActiverServeurSMTP(bool actif);
    void LireChamps();
    void LireServeurSMTP();
    /// Each true when the result is known on return; EnvoyerMAPI false while
    /// the mail program runs (its end shows the result).
    bool EnvoyerMAPI();
    bool EnvoyerSMTP();
    bool EnvoyerOutlook();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormCreate();
};

/// Packs the files of `envoi` (ZipperFichier or ZipperListeFichiers) into
/// OptionEnvoiMail.aPJ and, when that worked, shows the e-mail dialog with the
/// description and the file's name as automatic subject.
void OuvrirEnvoiParMail(QWidget* owner, const TEnvoiParMail& envoi);

/// Installs OuvrirEnvoiParMail as the service that the editor window and the
/// print dialog send files through (foundation/ui/envoiparmail.h).
void InstallerEnvoiParMail();
