#pragma once

#include "foundation/erreurs.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QObject;

// Sending one message with one attached file, in one of three ways: straight
// to an SMTP server, through the desktop's mail program, or through Outlook.
//
// On this platform:
// - SMTP goes through libcurl. With a login and a password the session must
//   switch to TLS (STARTTLS, TLS 1.2 or later, the server's certificate and
//   name verified) before the password is sent; a server that does not offer
//   STARTTLS is refused. A login without a password sends no AUTH. From is
//   "<sender's name> <address>", the address being the login when it is one,
//   else the reply address; blind copies go to the envelope only.
// - The default mail program is reached through `xdg-email`, started with an
//   argument list; the user confirms the message in the mail program. It is
//   not waited for: the windows go on while it runs (on some desktops the
//   mail program runs in the foreground until the user closes it), and its
//   result is told when it ends (foundation/ouvreurbureau.h), its exit codes
//   as the mail system's error codes. When it is missing, the error says so
//   at once. It is left running when this program quits.
// - Outlook does not exist on this platform: that way always fails with its
//   own message.
//
// The SMTP password is never written to the settings file: it goes to the
// secret store (coffresecrets.h), or is not kept.

/// Sending ways, stored as an integer ("Me").
enum TMethodeEnvoiMail : int { tmMAPI = 0, tmSMTP = 1, tmOutlook = 2 };

/// The program-wide e-mail settings, section "EnvoiMail" of `FichierINI`.
struct TOptionEnvoiMail
{
    TMethodeEnvoiMail Methode = tmMAPI;  ///< "Me"; any value other than 1 and 2 sends by the mail program
    QString FichierINI;                  ///< the settings file that holds the section
    QString Erreur;                      ///< "Erreur" + the last failure's message; empty after a success
    QString aTo;                         ///< "aTo": recipients
    QString aCC;                         ///< "aCC": copies
    QString aBCC;                        ///< "aBCC": blind copies
    QString aPJ;                         ///< the file to attach
    QString Corps;                       ///< "Co": the body, each line followed by "·"
    QString Sujet;                       ///< "Su"
    QString SenderName;                  ///< "Sn"
    QString SenderEmail;                 ///< "Se": reply and receipt address
    bool ConfirmerReception = false;     ///< "Cr": ask for a receipt
    bool SujetAuto = false;              ///< "Sm": the dialog proposes the file name as subject
};

/// The SMTP server settings, in the same section.
struct TOptionServeurSMTP
{
    QString Login;     ///< "smtp1"
    QString Password;  ///< kept in the secret store; "smtp2" stays empty
    QString Serveur;   ///< "smtp3"
    int Port = 25;     ///< "smtp4"
};

/// How SMTP connections are made; not stored.
struct TTransportSMTP
{
    /// Certificates that the server's may be signed by (PEM); empty: the
    /// system's authorities.
    QString FichierCA;
    /// Seconds to reach the server, and to wait for each of its answers or for
    /// the transfer to move on.
    int DelaiConnexion = 30;
    int DelaiReponse = 60;
};

extern TOptionEnvoiMail OptionEnvoiMail;
extern TOptionServeurSMTP OptionServeurSMTP;
extern TTransportSMTP TransportSMTP;

/// The name of the SMTP password in the secret store.
inline const QString NomSecretSMTP = QStringLiteral("EnvoiMail/smtp2");

/// Methode 0, every text emptied (FichierINI included), both flags false.
void InitOptionEnvoiMail();
/// Reads the section into OptionEnvoiMail and OptionServeurSMTP; the password
/// comes from the secret store. A password still found in the file moves to
/// the store and is blanked in the file.
void LireOptionsMail();
/// Writes the section in the order Me, aTo, aCC, aBCC, Co, Su, Sn, Se, Cr, Sm,
/// smtp1, smtp2 (always empty), smtp3, smtp4, and the password to the secret
/// store (forgotten when empty). EErreurFichier when the file cannot be written.
void SauverOptionsMail();

/// The text of a mail-system result code.
QString TexteErreurMAPI(int code);

/// What a send through the mail program became: `echec` is the failure's
/// message ("Erreur MAPI code ..."), empty for a success.
using TFinEnvoiMail = std::function<void(const QString& echec)>;

/// Builds the message of OptionEnvoiMail and sends it: `methode` 1 SMTP, 2
/// Outlook, any other value the mail program; the body is `corps` when given,
/// else "< Votre message >". A failure sets OptionEnvoiMail.Erreur and is
/// reported in an error box; a success empties Erreur.
///
/// True when the result is known on return (Erreur tells it). False when the
/// mail program was started and still runs: its result is told when it ends
/// (the box "Message envoyé avec MAPI." or the error box, and Erreur), then
/// handed to `fin`, unless `contexte` (when given) is gone by then.
bool EnvoyerMail(int methode, const std::optional<QString>& corps, QObject* contexte = nullptr, TFinEnvoiMail fin = {});

// --- Senders ---

/// What a sender sends.
struct TDataMessage
{
    QString SendTo;
    QString SendCC;
    QString SendBCC;
    QString Sender;
    QString MailObject;   ///< the subject
    QString MailMessage;  ///< the body
};

class IMessageSender
{
public:
    virtual ~IMessageSender() = default;
    /// Sends; raises the sender's exception on failure.
    virtual void SendMessage() = 0;
};

class TMessageSender : public IMessageSender
{
public:
    explicit TMessageSender(const TDataMessage& data) : FDataMessage(data) {}
    const TDataMessage& GetDataMessage() const { return FDataMessage; }

protected:
    TDataMessage FDataMessage;
};

/// Through the desktop's mail program (`xdg-email`), attaching
/// OptionEnvoiMail.aPJ.
class TMessageMapi final : public TMessageSender
{
public:
    using TMessageSender::TMessageSender;
    /// Starts the mail program and returns (EMAPIError when it cannot be
    /// started). At its end: the box "Message envoyé avec MAPI." for a
    /// success, then `Fin` with the failure's message, empty for a success.
    void SendMessage() override;
    TFinEnvoiMail Fin;
};

/// Outlook: not on this platform.
class TMessageOutlook final : public TMessageSender
{
public:
    using TMessageSender::TMessageSender;
    void SendMessage() override;
};

/// Straight to an SMTP server, attaching OptionEnvoiMail.aPJ.
class TMessageSMTP final : public TMessageSender
{
public:
    using TMessageSender::TMessageSender;
    QString Login;
    QString Password;
    QString Server;
    int Port = 25;
    TTransportSMTP Transport;
    void SendMessage() override;
};

class ESMTPError : public EDravolin
{
    using EDravolin::EDravolin;
};

class EMAPIError : public EDravolin
{
public:
    /// "Erreur MAPI code " + code + ": " + TexteErreurMAPI(code), then on a
    /// line of its own the reason when one is given (the missing program).
    explicit EMAPIError(int code, const QString& raison = QString());
    int Code() const { return FCode; }

private:
    int FCode;
};

class EOutlookError : public EDravolin
{
    using EDravolin::EDravolin;
};

/// Outlook cannot be reached on this platform: always false.
bool ObtenirOutlook();

// --- The mail program ---

/// The mail-system code for an exit code of `xdg-email`: 3 (no mail program)
/// 26, 2 and 5 (attachment missing or unreadable) 12, 1 (bad arguments) 17, 4
/// (the program failed) 3; any other code as it is.
int CodeMAPIXdgEmail(int codeSortie);
/// The arguments given to `xdg-email` for a message: "--utf8", "--cc" and
/// "--bcc" per address, "--subject", "--body", "--attach" when a file is given,
/// then the recipients. Addresses are split at "," and ";". EMAPIError 25
/// for an address starting with "-", which the program would take as an option.
QStringList ArgumentsXdgEmail(const TDataMessage& message, const QString& pieceJointe);
