#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

struct TDataMessage;
struct TTransportSMTP;

// The SMTP message on the wire and its transfer through libcurl. Apart from
// the senders (envoimail.h) so that the message can be checked without a
// server.

/// One address of a list: "Nom <adresse>" or a bare address.
struct TAdresseMail
{
    QString Nom;
    QString Adresse;
};

/// The elements of a list of addresses separated by "," or ";" (not inside
/// double quotes or angle brackets), trimmed, empty ones left out.
QStringList DecouperListeAdresses(const QString& liste);

/// The addresses of a list separated by "," or ";" (not inside double quotes
/// or angle brackets), trimmed, empty ones left out. ESMTPError for an address
/// that cannot go on an SMTP command line (spaces, angle brackets, control or
/// non-ASCII characters).
QList<TAdresseMail> DecouperAdressesMail(const QString& liste);

/// A message ready to go: the envelope and the content (header and body, CRLF
/// line ends).
struct TCourrielSMTP
{
    QByteArray Expediteur;
    QList<QByteArray> Destinataires;
    QByteArray Contenu;
};

/// What the message is made of besides the sender's record.
struct TEnveloppeSMTP
{
    QString Login;           ///< the From address when it is an address
    QString AdresseReponse;  ///< Reply-To, the From address otherwise, the receipt address
    bool Accuse = false;     ///< ask for a receipt (Disposition-Notification-To)
    QString PieceJointe;     ///< the file to attach; none when empty
    QDateTime Date;
};

/// Builds the message: From "name <address>", Reply-To, To and Cc in the
/// header, every recipient (blind copies included) in the envelope only,
/// subject and names in UTF-8 encoded words, a UTF-8 text body and the
/// attached file, both in base64. ESMTPError ("Erreur lors de l'envoi de
/// l'email.\n\r" + the reason) for a header field holding a line break, a
/// missing or malformed sender address, no recipient, or an attachment that
/// cannot be read.
TCourrielSMTP PreparerCourrielSMTP(const TDataMessage& message, const TEnveloppeSMTP& enveloppe);

/// Sends the message to the server. With both a login and a password the
/// session switches to TLS first (STARTTLS required, TLS 1.2 or later,
/// certificate and host name verified) and then authenticates; otherwise it
/// stays plain and sends no AUTH. ESMTPError: "Erreur de connexion au serveur
/// SMTP\n\r" + the reason for a failure to reach the server or to secure the
/// session (a port outside 1 to 65535 included), "Erreur lors de l'envoi de
/// l'email.\n\r" + the reason for a failure after it.
void TransmettreSMTP(const TCourrielSMTP& courriel, const QString& serveur, int port, const QString& login,
                     const QString& motDePasse, const TTransportSMTP& transport);
