#pragma once

#include "foundation/version.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QCheckBox;
class QIODevice;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTextBrowser;
class QTreeWidget;
class VIzoZuviVorivod;

// The library update: the maker's news page, the date of the installed symbol
// library and the program's version against the latest ones, and the
// replacement of the library by the maker's archive.
//
// Requests go through libcurl on the GUI thread (a progress callback keeps the
// window painting), over HTTPS with the server's certificate and name checked;
// plain HTTP is accepted only for a loopback host. The archive is not trusted:
// it lands in the user's private temporary folder, its size must be the
// announced one and stay under a cap, and every entry is checked (a relative
// path under "sym_electronic/", no "..", no backslash, no link or device, no
// duplicate, count and total size capped) before the installed library is
// touched. The new library is extracted into a staging folder beside the old
// one; the old one is moved aside and only removed once the new one is in
// place, and any failure puts it back. The library folder goes into a list in
// the program's settings folder before anything moves (NoterMiseAJourEnCours),
// so that an update stopped on the way (killed, a crash, a power cut) is put
// right at the next start, before anything else touches the library folder
// (ReprendreMiseAJourInterrompue), wherever the folder settings point then.

/// How the update reaches the maker's server; not stored.
struct TTransportMAJ
{
    /// The server: scheme and host (and port), without a trailing "/".
    QString Serveur = QStringLiteral("https://www.lemaroz.example");
    /// Certificates the server's may be signed by (PEM); empty: the system's.
    QString FichierCA;
    int DelaiConnexion = 30;                     ///< seconds to reach the server
    int DelaiTotal = 900;                        ///< seconds for a whole request
    qint64 TailleMax = qint64(512) << 20;        ///< largest page or archive
    int NbEntreesMax = 200000;                   ///< entries of an archive
    qint64 TailleExtraiteMax = qint64(4) << 30;  ///< bytes once extracted
};
extern TTransportMAJ TransportMAJ;

/// A GET request. `proxy` "host:port" or empty; `progression`(received,
/// announced) is called while the body comes. True with the body written to
/// `sortie`; false with `erreur` (the status line for a non-2xx answer).
bool RequeteHTTP(const QString& url, const QString& proxy, QIODevice& sortie, QString& erreur,
                 const std::function<void(qint64, qint64)>& progression = {});

/// Checks every entry of a library archive; false with the reason.
bool VerifierArchiveLibrairie(const QString& archive, int& nbEntrees, QString& erreur);

/// "Mise à jour de la librairie".
class TDlgMAJ final : public QDialog
{
    Q_OBJECT

public:
    explicit TDlgMAJ(QWidget* owner = nullptr);
    ~TDlgMAJ() override;

    QString Dossier_D1;
    QString Dossier_Racine;
    QString Dossier_Temp;
    QString Fichier_ZIP_URL;
    QString Fichier_ZIP_Local;
    QString Date_Dossier_D1;
    bool InfoDate_D1_Dossier = false;  ///< the date is the folder's own
    QString Date_MAJLib;
    QString Ver_Logiciel;
    QStringList SLCodeHTML;
    double FacteurZoom = 1.0;
    int NbFichierDansZip = 0;

    QTreeWidget* TV;
    VIzoZuviVorivod* JPP;
    QTextBrowser* WB;
    QPushButton* BitBtn6;
    QPushButton* BitBtn7;
    QPushButton* BitBtn8;
    QPushButton* BitBtn10;
    QPushButton* BtnURL1;
    QPushButton* BtnURL2;
    QPushButton* BitBtn5;
    QLabel* Lab_Rac;
    QLabel* Lab_D1;
    QLabel* Lab_Temp;
    QLabel* LabInfo1;
    QLabel* LabInfo2;
    QLabel* LabInfo3;
    QLabel* LabFinal;
    QLabel* ImFin;
    QLabel* Lab_D1d;
    QPushButton* BitBtn4;
    QLabel* Labt1;
    QLabel* Labt2;
    QLabel* Lablib1;
    QLabel* LabLib;
    QLabel* ImLib;
    QLabel* Lablog1;
    QLabel* Lablog2;
    QLabel* ImLog;
    QPushButton* BitBtn2;
    QProgressBar* ProgressBar;
    QCheckBox* CBProxy;
    QLabel* LabIP;
    QLineEdit* EdIP;
    QSpinBox* SNPort;

    void InitEtapes();
    void AfficherDateLibrairie();
    void AfficherResultat(QLabel* image, bool ok);
    void AppliquerProxy();
    int ChercherLigne(const QString& marqueur) const;
    bool LireDateLibrairie(QString& date) const;
    bool LireVersionLogiciel(QString& texte, int& major, int& minor) const;
    void VerifierMisesAJour();
    /// The update ("Mettre à jour la librairie").
    void BitBtn2Click();
    /// Loads the news page into the browser.
    void ChargerPageInformation();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool Telecharger();
    bool SupprimerLibrairie();
    bool ExtraireLibrairie();
    void EchecMiseAJour();
    /// Takes the library folder out of the list of updates in progress once
    /// no old library waits beside it.
    void OublierSiRienDeCote();
    void Zoomer(double facteur);
    QString Proxy() const;
    bool Get(const QString& chemin, QIODevice& sortie, QString& erreur);
    bool FMontre = false;
    QString FAncienne;  // where the old library waits while the new one goes in
    QString FStaging;   // the staging folder of the extraction
    double FTailleBase = 0;
    // This update put the library folder into the list of updates in progress.
    bool FNotee = false;
};

/// Opens the window modally.
void OuvrirDlgMAJ(QWidget* owner);
