/*
 * Keeps the program-wide mail settings and sends a message by one of three senders. Settings are
 * read and written in the "EnvoiMail" section, with the SMTP password in the secret store.
 * EnvoyerMail builds a TDataMessage from OptionEnvoiMail and picks a sender by the method number.
 * It shows the hourglass while that sender works and turns any exception into Erreur and an error
 * box. SMTP and Outlook finish before it returns; the mail-program sender starts xdg-email and
 * reports later, through its end handler, to the caller's fin.
 */
#include "shell/envoimail.h"

#include "foundation/coffresecrets.h"
#include "foundation/dates.h"
#include "foundation/fichiers.h"
#include "foundation/inifile.h"
#include "foundation/messages.h"
#include "foundation/ouvreurbureau.h"
#include "foundation/raisonsysteme.h"
#include "shell/courrielsmtp.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QStandardPaths>
#include <memory>

// Read at send time, so whatever these hold when EnvoyerMail runs is what the message uses;
// TransportSMTP is never read from or written to the file.
TOptionEnvoiMail OptionEnvoiMail;
TOptionServeurSMTP OptionServeurSMTP;
TTransportSMTP TransportSMTP;

namespace {

const QString Section = QStringLiteral("EnvoiMail");

/// The hourglass while a sender works.
class TCurseurAttente
{
public:
    // Sets the override cursor only when the application is a QGuiApplication, so a console run
    // changes nothing; FActif records that one was set.
    TCurseurAttente()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            FActif = true;
        }
    }
    ~TCurseurAttente() { Rendre(); }
    TCurseurAttente(const TCurseurAttente&) = delete;
    TCurseurAttente& operator=(const TCurseurAttente&) = delete;
    // Restores at most once: after an early call the destructor finds FActif false, so the
    // override cursor stack is never popped twice.
    void Rendre()
    {
        if (FActif)
            QGuiApplication::restoreOverrideCursor();
        FActif = false;
    }

private:
    bool FActif = false;
};

/// A send that failed: Erreur and the error box.
void SignalerEchecEnvoi(const QString& echec)
{
    OptionEnvoiMail.Erreur = QStringLiteral("Erreur") + echec;
    AfficherMessageDlg(QStringLiteral("Erreur lors de l'envoi de l'email.\n\r") + echec, mtError, mbOK);
}

}  // namespace

void InitOptionEnvoiMail()
{
    // Every field goes back to its default, FichierINI included, so the file name must be set
    // again before LireOptionsMail.
    OptionEnvoiMail = TOptionEnvoiMail{};
    OptionEnvoiMail.Methode = tmMAPI;
}

void LireOptionsMail()
{
    TIniFile ini(OptionEnvoiMail.FichierINI);
    TOptionEnvoiMail& o = OptionEnvoiMail;
    // A missing "Me" reads as 1 (SMTP), while InitOptionEnvoiMail starts at 0.
    o.Methode = TMethodeEnvoiMail(ini.ReadInteger(Section, QStringLiteral("Me"), 1));
    o.aTo = ini.ReadString(Section, QStringLiteral("aTo"), QString());
    o.aCC = ini.ReadString(Section, QStringLiteral("aCC"), QString());
    o.aBCC = ini.ReadString(Section, QStringLiteral("aBCC"), QString());
    o.Corps = ini.ReadString(Section, QStringLiteral("Co"), QString());
    o.Sujet = ini.ReadString(Section, QStringLiteral("Su"), QString());
    o.SenderName = ini.ReadString(Section, QStringLiteral("Sn"), QString());
    o.SenderEmail = ini.ReadString(Section, QStringLiteral("Se"), QString());
    o.ConfirmerReception = ini.ReadBool(Section, QStringLiteral("Cr"), false);
    o.SujetAuto = ini.ReadBool(Section, QStringLiteral("Sm"), false);

    TOptionServeurSMTP& s = OptionServeurSMTP;
    s.Login = ini.ReadString(Section, QStringLiteral("smtp1"), QString());
    s.Serveur = ini.ReadString(Section, QStringLiteral("smtp3"), QString());
    s.Port = ini.ReadInteger(Section, QStringLiteral("smtp4"), 25);

    // Older versions kept the password in the file, in the clear: it moves to
    // the secret store (or is forgotten without one) and leaves the file.
    const QString ancien = ini.ReadString(Section, QStringLiteral("smtp2"), QString());
    // The store is read only when the file holds no password; a password found in the file is used
    // as is and copied to the store, replacing any stored one.
    if (ancien.isEmpty()) {
        s.Password = LireSecret(NomSecretSMTP).value_or(QString());
        return;
    }
    s.Password = ancien;
    EcrireSecret(NomSecretSMTP, ancien);
    // Blanking happens after the copy to the store, so a failure here leaves the password in both
    // places but never loses it.
    try {
        ini.WriteString(Section, QStringLiteral("smtp2"), QString());
    } catch (const EErreurFichier&) {
        // A read-only file keeps it; nothing more can be done from here.
    }
}

void SauverOptionsMail()
{
    // The secret store is touched only after UpdateFile returns, so when it throws the stored
    // password stays as it was.
    TIniFile ini(OptionEnvoiMail.FichierINI, TEcritureIni::Differee);
    const TOptionEnvoiMail& o = OptionEnvoiMail;
    const TOptionServeurSMTP& s = OptionServeurSMTP;
    ini.WriteInteger(Section, QStringLiteral("Me"), o.Methode);
    ini.WriteString(Section, QStringLiteral("aTo"), o.aTo);
    ini.WriteString(Section, QStringLiteral("aCC"), o.aCC);
    ini.WriteString(Section, QStringLiteral("aBCC"), o.aBCC);
    ini.WriteString(Section, QStringLiteral("Co"), o.Corps);
    ini.WriteString(Section, QStringLiteral("Su"), o.Sujet);
    ini.WriteString(Section, QStringLiteral("Sn"), o.SenderName);
    ini.WriteString(Section, QStringLiteral("Se"), o.SenderEmail);
    ini.WriteBool(Section, QStringLiteral("Cr"), o.ConfirmerReception);
    ini.WriteBool(Section, QStringLiteral("Sm"), o.SujetAuto);
    ini.WriteString(Section, QStringLiteral("smtp1"), s.Login);
    ini.WriteString(Section, QStringLiteral("smtp2"), QString());
    ini.WriteString(Section, QStringLiteral("smtp3"), s.Serveur);
    ini.WriteInteger(Section, QStringLiteral("smtp4"), s.Port);
    ini.UpdateFile();
    if (s.Password.isEmpty())
        EffacerSecret(NomSecretSMTP);
    else
        EcrireSecret(NomSecretSMTP, s.Password);
}

QString TexteErreurMAPI(int code)
{
    // Codes 1 and 2 share a text; 7, negative codes and anything over 26 fall to the default, e.g.
    // 30 gives "Erreur non documenté".
    switch (code) {
    case 0:
        return QStringLiteral("Succès");
    case 1:
    case 2:
        return QStringLiteral("Interruption utilisateur");
    case 3:
        return QStringLiteral("Erreur de connexion");
    case 4:
        return QStringLiteral("Disque plein");
    case 5:
        return QStringLiteral("Mémoire insufisante");
    case 6:
        return QStringLiteral("Accès refusé");
    case 8:
        return QStringLiteral("Trop de sessions");
    case 9:
        return QStringLiteral("Trop de fichiers joints");
    case 10:
        return QStringLiteral("Trop de destinataires");
    case 11:
        return QStringLiteral("Pièces jointes non autorisées");
    case 12:
        return QStringLiteral("Erreur d'ouvertures des pièces jointes");
    case 13:
        return QStringLiteral("Erreur d'écriture des pièces jointes");
    case 14:
        return QStringLiteral("Destinataire inconnu");
    case 15:
        return QStringLiteral("Mauvais type de destinataire");
    case 16:
        return QStringLiteral("Absence de message");
    case 17:
        return QStringLiteral("Message non valide");
    case 18:
        return QStringLiteral("Texte trop grand");
    case 19:
        return QStringLiteral("Session non valide");
    case 20:
        return QStringLiteral("Type non supporté");
    case 21:
        return QStringLiteral("Destinataire ambigu");
    case 22:
        return QStringLiteral("Message utilisé");
    case 23:
        return QStringLiteral("Erreur réseau");
    case 24:
        return QStringLiteral("Champs non valides");
    case 25:
        return QStringLiteral("Destinataires non valides");
    case 26:
        return QStringLiteral("Non disponible sur ce poste");
    default:
        return QStringLiteral("Erreur non documenté");
    }
}

// Code 26 with reason "x" gives "Erreur MAPI code 26: Non disponible sur ce poste", then "\r" and
// "x"; an empty reason adds nothing.
EMAPIError::EMAPIError(int code, const QString& raison)
    : EDravolin(QStringLiteral("Erreur MAPI code ") + QString::number(code) + QStringLiteral(": ")
                + TexteErreurMAPI(code) + (raison.isEmpty() ? QString() : QStringLiteral("\r") + raison)),
      FCode(code)
{
}

bool EnvoyerMail(int methode, const std::optional<QString>& corps, QObject* contexte, TFinEnvoiMail fin)
{
    // Cleared first so Erreur tells only this send; for the mail program the end handler sets it
    // again later.
    OptionEnvoiMail.Erreur.clear();
    TCurseurAttente attente;
    const TOptionEnvoiMail& o = OptionEnvoiMail;
    const TDataMessage message{o.aTo,        o.aCC,   o.aBCC,
                               o.SenderName, o.Sujet, corps.value_or(QStringLiteral("< Votre message >"))};
    std::unique_ptr<IMessageSender> envoi;
    bool differe = false;
    if (methode == tmSMTP) {
        auto smtp = std::make_unique<TMessageSMTP>(message);
        smtp->Login = OptionServeurSMTP.Login;
        smtp->Password = OptionServeurSMTP.Password;
        smtp->Server = OptionServeurSMTP.Serveur;
        smtp->Port = OptionServeurSMTP.Port;
        smtp->Transport = TransportSMTP;
        envoi = std::move(smtp);
    } else if (methode == tmOutlook) {
        envoi = std::make_unique<TMessageOutlook>(message);
    } else {
        auto mapi = std::make_unique<TMessageMapi>(message);
        // The window that asked may be closed before the mail program ends.
        mapi->Fin = [suivi = QPointer<QObject>(contexte), avecContexte = contexte != nullptr,
                     fin = std::move(fin)](const QString& echec) {
            if (echec.isEmpty())
                OptionEnvoiMail.Erreur.clear();
            else
                SignalerEchecEnvoi(echec);
            if (fin && (!avecContexte || suivi))
                fin(echec);
        };
        envoi = std::move(mapi);
        differe = true;
    }

    QString echec;
    try {
        envoi->SendMessage();
        // Success returns here and the destructor restores the cursor; for the mail program that
        // is once xdg-email has started, and differe makes it return false.
        return !differe;
    } catch (const EDravolin& e) {
        echec = e.Message();
    } catch (const std::exception& e) {
        echec = RaisonErreur(e);
    }
    // The cursor goes back before the error box so the hourglass is not shown over it; a failure
    // returns true since its result is already in Erreur.
    attente.Rendre();
    SignalerEchecEnvoi(echec);
    return true;
}

// --- SMTP ---

void TMessageSMTP::SendMessage()
{
    // Reply address, receipt flag, attachment and date come from the global settings at send time,
    // not from the TDataMessage.
    TEnveloppeSMTP enveloppe;
    enveloppe.Login = Login;
    enveloppe.AdresseReponse = OptionEnvoiMail.SenderEmail;
    enveloppe.Accuse = OptionEnvoiMail.ConfirmerReception;
    enveloppe.PieceJointe = OptionEnvoiMail.aPJ;
    enveloppe.Date = MaintenantProgramme();
    const TCourrielSMTP courriel = PreparerCourrielSMTP(FDataMessage, enveloppe);
    TransmettreSMTP(courriel, Server, Port, Login, Password, Transport);
}

// --- The mail program ---

int CodeMAPIXdgEmail(int codeSortie)
{
    // Example: exit 5 becomes 12, "Erreur d'ouvertures des pièces jointes"; 0 passes through
    // unchanged and means success.
    switch (codeSortie) {
    case 1:
        return 17;
    case 2:
    case 5:
        return 12;
    case 3:
        return 26;
    case 4:
        return 3;
    default:
        return codeSortie;
    }
}

QStringList ArgumentsXdgEmail(const TDataMessage& message, const QString& pieceJointe)
{
    // All three lists are checked before any argument is built, so one address starting with "-"
    // in To, CC or BCC fails the send with code 25 and nothing is started.
    auto adresses = [](const QString& liste) {
        const QStringList resultat = DecouperListeAdresses(liste);
        for (const QString& a : resultat)
            if (a.startsWith(u'-'))
                throw EMAPIError(25);
        return resultat;
    };
    const QStringList a = adresses(message.SendTo);
    const QStringList cc = adresses(message.SendCC);
    const QStringList bcc = adresses(message.SendBCC);

    // Options come first and recipients last as bare arguments; each copy gets its own flag, e.g.
    // two copies give "--cc", "a", "--cc", "b".
    QStringList arguments{QStringLiteral("--utf8")};
    for (const QString& c : cc)
        arguments << QStringLiteral("--cc") << c;
    for (const QString& b : bcc)
        arguments << QStringLiteral("--bcc") << b;
    if (!message.MailObject.isEmpty())
        arguments << QStringLiteral("--subject") << message.MailObject;
    if (!message.MailMessage.isEmpty())
        arguments << QStringLiteral("--body") << message.MailMessage;
    if (!pieceJointe.isEmpty())
        arguments << QStringLiteral("--attach") << QDir::cleanPath(QFileInfo(pieceJointe).absoluteFilePath());
    arguments << a;
    return arguments;
}

void TMessageMapi::SendMessage()
{
    const QStringList arguments = ArgumentsXdgEmail(FDataMessage, OptionEnvoiMail.aPJ);
    const QString outil = QStringLiteral("xdg-email");
    // findExecutable searches PATH; an empty result raises code 26 with a reason naming the tool.
    const QString programme = QStandardPaths::findExecutable(outil);
    if (programme.isEmpty())
        throw EMAPIError(26, RaisonOutilIntrouvable(outil));
    // Most mail programs take the message over at once; some stay attached
    // until the user closes them. Either way the result is known only at the
    // end, and only then told.
    QString raison;
    const bool demarre = DemarrerOutilBureau(
        programme, arguments,
        [fin = Fin](const TFinOutilBureau& f) {
            // A program killed by a signal counts as exit 4, which becomes code 3, "Erreur de
            // connexion".
            const int code = CodeMAPIXdgEmail(f.Signal ? 4 : f.Code);
            // On success the information box is shown before fin is called.
            if (code == 0)
                AfficherMessageDlg(QStringLiteral("Message envoyé avec MAPI."), mtInformation, mbOK);
            if (fin)
                fin(code == 0 ? QString() : EMAPIError(code).Message());
        },
        &raison);
    if (!demarre)
        throw EMAPIError(26, raison);
}

// --- Outlook ---

bool ObtenirOutlook()
{
    // So TMessageOutlook::SendMessage always raises EOutlookError.
    return false;
}

void TMessageOutlook::SendMessage()
{
    if (!ObtenirOutlook())
        throw EOutlookError(QStringLiteral("Application Outlook non trouvée."));
}
