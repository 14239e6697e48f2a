/*
 * Builds an e-mail as raw SMTP content and sends it with libcurl, reporting every failure by
 * throwing ESMTPError. PreparerCourrielSMTP runs first: it checks the header fields, splits the
 * recipient lists through DecouperAdressesMail and DecouperListeAdresses, reads any attachment,
 * and assembles headers and a base64 body (multipart/mixed when a file is attached) into a
 * TCourrielSMTP. TransmettreSMTP then takes that result, checks the server and port, and
 * configures one curl handle whose read callback streams the assembled content. It turns a curl
 * failure into either a connection error or a sending error.
 */
#include "shell/courrielsmtp.h"

#include "foundation/fichieratomique.h"
#include "foundation/fichiers.h"
#include "foundation/raisonsysteme.h"
#include "shell/envoimail.h"

#include <QFile>
#include <QRandomGenerator>
#include <QUrl>
#include <algorithm>
#include <curl/curl.h>
#include <memory>

namespace {

// Every thrown reason carries one of these prefixes: the connection one for failures in reaching
// or securing the server, the sending one for everything else.
const QString PrefixeEnvoi = QStringLiteral("Erreur lors de l'envoi de l'email.\n\r");
const QString PrefixeConnexion = QStringLiteral("Erreur de connexion au serveur SMTP\n\r");

[[noreturn]] void EchecEnvoi(const QString& raison)
{
    throw ESMTPError(PrefixeEnvoi + raison);
}

[[noreturn]] void EchecConnexion(const QString& raison)
{
    throw ESMTPError(PrefixeConnexion + raison);
}

// Accepts only space through tilde; an empty string passes, since all_of over nothing is true.
bool AsciiImprimable(const QString& texte)
{
    return std::all_of(texte.begin(), texte.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() <= 0x7E; });
}

// Either a carriage return or a line feed counts as a line break.
bool HorsLigne(const QString& texte)
{
    return texte.contains(u'\r') || texte.contains(u'\n');
}

/// An address that can go on an SMTP command line and in a header as it is.
bool AdresseValide(const QString& adresse)
{
    // An empty address or one longer than 254 characters is refused before any character is
    // checked.
    if (adresse.isEmpty() || adresse.size() > 254)
        return false;
    // Together with the range check, this refuses spaces, control and non-ASCII characters and the
    // brackets, quotes and separators that would break the "<address>" form; "a b@c" fails on its
    // space.
    static const QString interdits = QStringLiteral("<>()[]\\,;:\"");
    return std::all_of(adresse.begin(), adresse.end(),
                       [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F && !interdits.contains(c); });
}

/// A full address: something on both sides of one "@".
bool AdresseComplete(const QString& adresse)
{
    // "a@b" passes: the only "@" is at 1, after the start and before the last index 2; "@b" and
    // "a@" fail, and so does "a@b@c".
    const qsizetype a = adresse.indexOf(u'@');
    return AdresseValide(adresse) && a > 0 && a == adresse.lastIndexOf(u'@') && a < adresse.size() - 1;
}

/// UTF-8 encoded words (RFC 2047) of at most 45 bytes of text each, never
/// cutting a character, on folded lines.
QByteArray MotsEncodes(const QString& texte)
{
    // With 45 bytes per word, the base64 is 60 characters, and with "=?UTF-8?B?" and "?=" a word
    // is 72 characters, so a folded line stays within 76. Empty text gives an empty result.
    QByteArray resultat;
    QByteArray morceau;
    auto vider = [&] {
        if (!resultat.isEmpty())
            resultat += "\r\n ";
        resultat += "=?UTF-8?B?" + morceau.toBase64() + "?=";
        morceau.clear();
    };
    for (qsizetype i = 0; i < texte.size(); ++i) {
        qsizetype n = 1;
        // A surrogate pair is taken as one character so its UTF-8 bytes are never split across two
        // words; a lone surrogate is taken on its own.
        if (texte.at(i).isHighSurrogate() && i + 1 < texte.size() && texte.at(i + 1).isLowSurrogate())
            n = 2;
        const QByteArray utf8 = texte.mid(i, n).toUtf8();
        // With 44 bytes pending and a 3-byte character next, 47 exceeds 45, so the pending word is
        // written first and the character starts the next.
        if (morceau.size() + utf8.size() > 45)
            vider();
        morceau += utf8;
        // Skips the low surrogate already consumed with its pair.
        i += n - 1;
    }
    if (!morceau.isEmpty())
        vider();
    return resultat;
}

/// Unstructured header text (the subject): as it is when it is short plain
/// ASCII, else encoded words.
QByteArray TexteEntete(const QString& texte)
{
    // The 900-character limit keeps "Subject: " plus the text well under the 998-byte line limit
    // of RFC 5322.
    if (AsciiImprimable(texte) && texte.size() <= 900)
        return texte.toLatin1();
    return MotsEncodes(texte);
}

/// A display name: a quoted string when plain ASCII, else encoded words.
QByteArray Phrase(const QString& nom)
{
    if (AsciiImprimable(nom) && nom.size() <= 900) {
        QString echappe = nom;
        // Backslashes are doubled before quotes are escaped; the other order would double the
        // backslash just added before each quote.
        echappe.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
        return '"' + echappe.toLatin1() + '"';
    }
    return MotsEncodes(nom);
}

QByteArray AdresseEntete(const TAdresseMail& a)
{
    if (a.Nom.isEmpty())
        return a.Adresse.toLatin1();
    return Phrase(a.Nom) + " <" + a.Adresse.toLatin1() + '>';
}

QByteArray ListeEntete(const QList<TAdresseMail>& liste)
{
    QByteArray resultat;
    for (const TAdresseMail& a : liste) {
        if (!resultat.isEmpty())
            resultat += ",\r\n ";
        resultat += AdresseEntete(a);
    }
    return resultat;
}

/// Base64 in lines of 76 characters.
QByteArray Base64EnLignes(const QByteArray& donnees)
{
    const QByteArray b64 = donnees.toBase64();
    QByteArray resultat;
    // Each full 76-character line gains CRLF, plus room for a final short line: 100 base64
    // characters give 100 + 2 + 2 = 104, i.e. 76+2 and 24+2. Empty data gives an empty result.
    resultat.reserve(b64.size() + b64.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b64.size(); i += 76)
        resultat += b64.mid(i, 76) + "\r\n";
    return resultat;
}

// Returns twice as many hex characters as bytes asked for: 12 gives 24.
QByteArray HexAleatoire(int octets)
{
    QByteArray brut(octets, Qt::Uninitialized);
    for (char& c : brut)
        c = char(QRandomGenerator::global()->bounded(256));
    return brut.toHex();
}

/// The parameters naming an attached file: plain when ASCII, RFC 2231 and an
/// encoded word otherwise.
QByteArray ParametreNom(const QByteArray& parametre, const QString& nom)
{
    if (AsciiImprimable(nom) && !nom.contains(u'"') && !nom.contains(u'\\'))
        return parametre + "=\"" + nom.toLatin1() + '"';
    // The RFC 2231 form percent-encodes the UTF-8 name: "plan été" becomes
    // filename*=UTF-8''plan%20%C3%A9t%C3%A9.
    return parametre + "*=UTF-8''" + QUrl::toPercentEncoding(nom);
}

QByteArray TypeMime(const QString& fichier)
{
    // Only a .zip extension, in any case, gets its own type; every other file is sent as generic
    // binary.
    return ExtraireExtension(fichier).compare(QStringLiteral(".zip"), Qt::CaseInsensitive) == 0
               ? QByteArrayLiteral("application/zip")
               : QByteArrayLiteral("application/octet-stream");
}

/// Feeds the message to libcurl.
struct TLecture
{
    const QByteArray* Donnees = nullptr;
    // Bytes of the content already handed to libcurl.
    qsizetype Position = 0;
};

// Copies as much of the rest as fits in the buffer and advances the position; returning 0 once all
// is given tells libcurl the upload is over.
size_t LireMessage(char* tampon, size_t taille, size_t nombre, void* p)
{
    auto* lecture = static_cast<TLecture*>(p);
    const qsizetype reste = lecture->Donnees->size() - lecture->Position;
    const qsizetype n = std::min<qsizetype>(reste, qsizetype(taille * nombre));
    std::copy_n(lecture->Donnees->constData() + lecture->Position, n, tampon);
    lecture->Position += n;
    return size_t(n);
}

void InitialiserCurl()
{
    // The static makes the global initialisation run once per process; a failed attempt is not
    // retried, and curl_easy_init then reports the problem.
    [[maybe_unused]] static const bool fait = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
}

/// The failures that happen before the session is ready: reaching the server,
/// its greeting, securing the session.
bool EchecAvantSession(CURLcode code, CURL* curl)
{
    // True selects the connection prefix. A refused login happens after the greeting, so it counts
    // as a sending failure.
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return true;
    case CURLE_LOGIN_DENIED:
        return false;
    default: {
        // Anything else (a time-out, a closed connection) before the first
        // mail command is still the connection's.
        curl_off_t avant = 0;
        // A pre-transfer time of 0 means the transfer never reached the point of sending; if the
        // time cannot be read, the failure is treated as a sending one.
        return curl_easy_getinfo(curl, CURLINFO_PRETRANSFER_TIME_T, &avant) == CURLE_OK && avant == 0;
    }
    }
}

struct TLibererCurl
{
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct TLibererListe
{
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

// Splits on "," or ";" only outside quotes and angle brackets, keeping the quotes and brackets in
// each element: "\"B, C\" <d@e>; f@g" gives "\"B, C\" <d@e>" and "f@g".
QStringList DecouperListeAdresses(const QString& liste)
{
    QStringList resultat;
    QString courant;
    bool guillemets = false;
    bool chevrons = false;
    for (qsizetype i = 0; i < liste.size(); ++i) {
        const QChar c = liste.at(i);
        // Inside quotes a backslash and the character after it are copied together, so an escaped
        // quote does not end the quoted part.
        if (guillemets && c == u'\\' && i + 1 < liste.size()) {
            courant += c;
            courant += liste.at(++i);
            continue;
        }
        if (c == u'"' && !chevrons)
            guillemets = !guillemets;
        else if (c == u'<' && !guillemets)
            chevrons = true;
        else if (c == u'>' && !guillemets)
            chevrons = false;
        else if ((c == u',' || c == u';') && !guillemets && !chevrons) {
            // Empty elements are dropped, so ",,a@b;" yields only "a@b".
            if (!courant.trimmed().isEmpty())
                resultat.append(courant.trimmed());
            courant.clear();
            continue;
        }
        courant += c;
    }
    if (!courant.trimmed().isEmpty())
        resultat.append(courant.trimmed());
    return resultat;
}

QList<TAdresseMail> DecouperAdressesMail(const QString& liste)
{
    QList<TAdresseMail> resultat;
    for (const QString& element : DecouperListeAdresses(liste)) {
        TAdresseMail a;
        // The address is taken from the last "<" to a final ">", and the text before it becomes
        // the name, unquoted and unescaped; an element without that form is the address alone.
        const qsizetype ouvre = element.lastIndexOf(u'<');
        if (ouvre >= 0 && element.endsWith(u'>')) {
            a.Adresse = element.mid(ouvre + 1, element.size() - ouvre - 2).trimmed();
            QString nom = element.left(ouvre).trimmed();
            if (nom.size() >= 2 && nom.startsWith(u'"') && nom.endsWith(u'"')) {
                nom = nom.mid(1, nom.size() - 2);
                nom.replace(QStringLiteral("\\\""), QStringLiteral("\""))
                    .replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
            }
            a.Nom = nom;
        } else {
            a.Adresse = element;
        }
        // One invalid entry fails the whole list, so nothing is sent.
        if (!AdresseValide(a.Adresse))
            EchecEnvoi(QStringLiteral("Adresse de messagerie non valide: ") + element);
        resultat.append(a);
    }
    return resultat;
}

TCourrielSMTP PreparerCourrielSMTP(const TDataMessage& message, const TEnveloppeSMTP& enveloppe)
{
    // A line break in a header field would let its text forge other fields.
    for (const QString* champ : {&message.SendTo, &message.SendCC, &message.SendBCC, &message.Sender,
                                 &message.MailObject, &enveloppe.Login, &enveloppe.AdresseReponse})
        if (HorsLigne(*champ))
            EchecEnvoi(QStringLiteral("Retour à la ligne interdit dans l'en-tête du message"));

    // The reply address is optional, but when given it must be a full address.
    const QString reponse = enveloppe.AdresseReponse.trimmed();
    if (!reponse.isEmpty() && !AdresseComplete(reponse))
        EchecEnvoi(QStringLiteral("Adresse de messagerie non valide: ") + reponse);
    const QString login = enveloppe.Login.trimmed();
    // The login is the sender when it is a full address; otherwise the reply address is, and with
    // neither the message is refused.
    const QString expediteur = AdresseComplete(login) ? login : reponse;
    if (expediteur.isEmpty())
        EchecEnvoi(QStringLiteral("Adresse de l'expéditeur manquante (Répondre à)"));

    const QList<TAdresseMail> a = DecouperAdressesMail(message.SendTo);
    const QList<TAdresseMail> cc = DecouperAdressesMail(message.SendCC);
    const QList<TAdresseMail> bcc = DecouperAdressesMail(message.SendBCC);

    TCourrielSMTP courriel;
    courriel.Expediteur = expediteur.toLatin1();
    // The envelope gets To, Cc and Bcc recipients alike, while only To and Cc appear in headers,
    // so Bcc recipients stay hidden.
    for (const QList<TAdresseMail>* liste : {&a, &cc, &bcc})
        for (const TAdresseMail& d : *liste)
            courriel.Destinataires.append(d.Adresse.toLatin1());
    if (courriel.Destinataires.isEmpty())
        EchecEnvoi(QStringLiteral("Aucun destinataire"));

    QByteArray jointe;
    // The attachment is read whole into memory before any header is built, so an unreadable file
    // fails early.
    if (QString raison; !enveloppe.PieceJointe.isEmpty() && !LireFichierEntier(enveloppe.PieceJointe, jointe, raison))
        EchecEnvoi(QStringLiteral("Fichier joint illisible: ") + enveloppe.PieceJointe + QStringLiteral(" (") + raison
                   + u')');

    QByteArray& m = courriel.Contenu;
    // The text after the sender's "@" names the Message-ID's domain, with a fixed word when it
    // does not pass AdresseValide.
    const QString domaine = expediteur.mid(expediteur.indexOf(u'@') + 1);
    m += "Date: " + enveloppe.Date.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    m += "From: " + AdresseEntete(TAdresseMail{message.Sender.trimmed(), expediteur}) + "\r\n";
    if (!reponse.isEmpty())
        m += "Reply-To: " + reponse.toLatin1() + "\r\n";
    if (!a.isEmpty())
        m += "To: " + ListeEntete(a) + "\r\n";
    if (!cc.isEmpty())
        m += "Cc: " + ListeEntete(cc) + "\r\n";
    // A message with only Bcc recipients still gets a To header, in the empty-group form.
    if (a.isEmpty() && cc.isEmpty())
        m += "To: undisclosed-recipients:;\r\n";
    m += "Subject: " + TexteEntete(message.MailObject) + "\r\n";
    m += "Message-ID: <" + HexAleatoire(12) + '@' + (AdresseValide(domaine) ? domaine.toLatin1() : "dravolin")
         + ">\r\n";
    // The read receipt goes to the reply address when there is one, else to the sender.
    if (enveloppe.Accuse)
        m += "Disposition-Notification-To: " + (reponse.isEmpty() ? expediteur : reponse).toLatin1() + "\r\n";
    m += "MIME-Version: 1.0\r\n";

    QString texte = message.MailMessage;
    // CRLF and lone CR become LF first, then every LF becomes CRLF: "a\rb\r\nc" gives
    // "a\r\nb\r\nc". Converting LF directly would turn an existing CRLF into CR CR LF.
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    texte.replace(u'\n', QStringLiteral("\r\n"));
    const QByteArray corps = "Content-Type: text/plain; charset=UTF-8\r\n"
                             "Content-Transfer-Encoding: base64\r\n\r\n"
                             + Base64EnLignes(texte.toUtf8());
    // Without an attachment, the text part's Content-Type and encoding lines are the message's
    // top-level headers.
    if (enveloppe.PieceJointe.isEmpty()) {
        m += corps;
        return courriel;
    }
    // Base64 lines never hold "=_", so the boundary cannot occur in a part.
    const QByteArray frontiere = "=_Dravolin_" + HexAleatoire(12);
    const QString nom = ExtraireNomFichier(enveloppe.PieceJointe);
    m += "Content-Type: multipart/mixed; boundary=\"" + frontiere + "\"\r\n\r\n";
    // The text part comes first, then the attachment, then the closing boundary marked by its
    // trailing "--".
    m += "--" + frontiere + "\r\n" + corps;
    m += "--" + frontiere + "\r\n";
    m += "Content-Type: " + TypeMime(nom) + "; " + ParametreNom("name", nom) + "\r\n";
    m += "Content-Transfer-Encoding: base64\r\n";
    m += "Content-Disposition: attachment; " + ParametreNom("filename", nom) + "\r\n\r\n";
    m += Base64EnLignes(jointe);
    m += "--" + frontiere + "--\r\n";
    return courriel;
}

void TransmettreSMTP(const TCourrielSMTP& courriel, const QString& serveur, int port, const QString& login,
                     const QString& motDePasse, const TTransportSMTP& transport)
{
    // The port is checked before any URL or curl handle exists.
    if (port < 1 || port > 65535)
        EchecConnexion(QStringLiteral("Port non valide: ") + QString::number(port));
    QUrl url;
    url.setScheme(QStringLiteral("smtp"));
    // The server name is trimmed and parsed strictly; an invalid or empty host fails before
    // libcurl is touched.
    url.setHost(serveur.trimmed(), QUrl::StrictMode);
    url.setPort(port);
    if (!url.isValid() || url.host().isEmpty())
        EchecConnexion(QStringLiteral("Serveur non valide: ") + serveur);

    InitialiserCurl();
    std::unique_ptr<CURL, TLibererCurl> curl(curl_easy_init());
    if (!curl)
        EchecConnexion(QStringLiteral("libcurl indisponible"));
    CURL* c = curl.get();

    std::unique_ptr<curl_slist, TLibererListe> destinataires;
    for (const QByteArray& d : courriel.Destinataires) {
        // The list head is released before reset, because reset with the pointer it already holds
        // would free the list; on a null return the old list is still owned and freed during
        // unwinding.
        curl_slist* l = curl_slist_append(destinataires.get(), ('<' + d + '>').constData());
        if (!l)
            EchecEnvoi(QStringLiteral("Mémoire insuffisante"));
        (void)destinataires.release();
        destinataires.reset(l);
    }

    // The read state lives on this stack frame, which outlasts curl_easy_perform below.
    TLecture lecture{&courriel.Contenu, 0};
    const QByteArray adresseUrl = url.toEncoded();
    const QByteArray de = '<' + courriel.Expediteur + '>';
    curl_easy_setopt(c, CURLOPT_URL, adresseUrl.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(transport.DelaiConnexion));
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(transport.DelaiReponse));
    // Together with the next option, the transfer aborts when it runs under 1 byte per second for
    // the response delay.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(transport.DelaiReponse));
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, de.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, destinataires.get());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, LireMessage);
    curl_easy_setopt(c, CURLOPT_READDATA, &lecture);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(courriel.Contenu.size()));

    // The password goes only into a session secured first: STARTTLS is
    // required, and the server must prove who it is.
    QByteArray utilisateur;
    QByteArray secret;
    const QByteArray autorites = QFile::encodeName(transport.FichierCA);
    // Credentials and TLS are used only when both login and password are given; otherwise the
    // session runs with TLS switched off and no login.
    const bool authentifier = !login.isEmpty() && !motDePasse.isEmpty();
    if (authentifier) {
        utilisateur = login.toUtf8();
        secret = motDePasse.toUtf8();
        // CURLUSESSL_ALL makes the transfer fail when STARTTLS cannot be set up, and TLS 1.2 is
        // the lowest version allowed.
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
        // Without a CA file, libcurl uses its default certificate store.
        if (!autorites.isEmpty())
            curl_easy_setopt(c, CURLOPT_CAINFO, autorites.constData());
        curl_easy_setopt(c, CURLOPT_USERNAME, utilisateur.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, secret.constData());
    } else {
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_NONE));
    }

    const CURLcode code = curl_easy_perform(c);
    // The UTF-8 copy of the password is zeroed once the transfer is over, whatever its result.
    std::fill(secret.begin(), secret.end(), '\0');
    if (code == CURLE_OK)
        return;
    long erreurSysteme = 0;
    // The system error number, if libcurl recorded one, goes into the reason text along with the
    // curl code.
    curl_easy_getinfo(c, CURLINFO_OS_ERRNO, &erreurSysteme);
    const QString raison = RaisonCurl(code, int(erreurSysteme));
    if (EchecAvantSession(code, c))
        EchecConnexion(raison);
    EchecEnvoi(raison);
}
