#include "shell/envoimail.h"

#include "courrielessai.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QRegularExpression>

namespace {

/// Sends by SMTP to the sink on 127.0.0.1 with a small archive attached.
class SMTP : public CourrielTest
{
protected:
    SMTP()
    {
        Piece = Dossiers.Racine() + QStringLiteral("plan.zip");
        QFile f(Piece);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Contenu);
        f.close();
        OptionEnvoiMail.aTo = QStringLiteral("a@exemple.fr");
        OptionEnvoiMail.aCC = QStringLiteral("c@exemple.fr");
        OptionEnvoiMail.aBCC = QStringLiteral("b@exemple.fr");
        OptionEnvoiMail.Sujet = QStringLiteral("Fichier: plan.dv5");
        OptionEnvoiMail.SenderName = QStringLiteral("Jean");
        OptionEnvoiMail.SenderEmail = QStringLiteral("jean@exemple.fr");
        OptionEnvoiMail.aPJ = Piece;
        TransportSMTP.FichierCA = TCertificats::Communs().Certificat;
    }

    void Serveur(const TPuitsSMTP& puits, const QString& login, const QString& mdp)
    {
        OptionServeurSMTP = TOptionServeurSMTP{login, mdp, QStringLiteral("127.0.0.1"), puits.Port()};
    }

    QString Piece;
    const QByteArray Contenu = QByteArray("PK\x03\x04 archive", 13) + QByteArray(3000, 'z');
};

}  // namespace

// Without a login: a plain session delivers the archive; To and Cc are in the
// header, the blind copy only in the envelope.
TEST_F(SMTP, APlainSendDeliversTheArchive)
{
    TPuitsSMTP puits({});
    Serveur(puits, QString(), QString());
    EnvoyerMail(tmSMTP, QStringLiteral("Bonjour,\nci-joint le plan."));
    EXPECT_TRUE(OptionEnvoiMail.Erreur.isEmpty()) << OptionEnvoiMail.Erreur.toStdString();
    EXPECT_TRUE(Messages.Messages.empty());

    EXPECT_EQ(puits.Suite(), (QStringList{"ehlo", "mail", "rcpt", "rcpt", "rcpt", "data"}));
    const QList<QJsonObject> data = puits.Evenements(QStringLiteral("data"));
    ASSERT_EQ(data.size(), 1);
    const QJsonObject& m = data[0];
    EXPECT_EQ(m.value("de").toString(), u"jean@exemple.fr");
    EXPECT_EQ(Textes(m.value("a")), (QStringList{"a@exemple.fr", "c@exemple.fr", "b@exemple.fr"}));
    EXPECT_EQ(Entete(m, "to"), QStringList{"a@exemple.fr"});
    EXPECT_EQ(Entete(m, "cc"), QStringList{"c@exemple.fr"});
    EXPECT_TRUE(Entete(m, "bcc").isEmpty());
    // The blind copy's address appears nowhere in the message (the random
    // Message-ID may end in "b" before "@exemple.fr": not an address).
    const QString brut = QString::fromLatin1(QByteArray::fromBase64(m.value("brut").toString().toLatin1()));
    EXPECT_FALSE(brut.contains(QRegularExpression(QStringLiteral("(^|[^0-9A-Za-z])b@exemple\\.fr"))));
    EXPECT_EQ(Entete(m, "from"), QStringList{"Jean <jean@exemple.fr>"});
    EXPECT_EQ(Entete(m, "reply-to"), QStringList{"jean@exemple.fr"});
    EXPECT_EQ(Entete(m, "subject"), QStringList{"Fichier: plan.dv5"});

    const QJsonArray parties = m.value("parties").toArray();
    ASSERT_EQ(parties.size(), 2);
    EXPECT_EQ(parties[0].toObject().value("type").toString(), u"text/plain");
    EXPECT_EQ(QByteArray::fromBase64(parties[0].toObject().value("donnees").toString().toLatin1()),
              "Bonjour,\r\nci-joint le plan.");
    EXPECT_EQ(parties[1].toObject().value("type").toString(), u"application/zip");
    EXPECT_EQ(parties[1].toObject().value("fichier").toString(), u"plan.zip");
    EXPECT_EQ(QByteArray::fromBase64(parties[1].toObject().value("donnees").toString().toLatin1()), Contenu);
}

// With a login and a password the session turns to TLS before AUTH, and the
// message goes inside it.
TEST_F(SMTP, LoginAndPasswordAuthenticateOnlyAfterStartTls)
{
    TPuitsSMTP puits({.Tls = true, .Auth = true});
    Serveur(puits, QStringLiteral("jean@fai.fr"), QStringLiteral("mdp-secret"));
    OptionEnvoiMail.ConfirmerReception = true;
    EnvoyerMail(tmSMTP, QStringLiteral("texte"));
    EXPECT_TRUE(OptionEnvoiMail.Erreur.isEmpty()) << OptionEnvoiMail.Erreur.toStdString();

    const QStringList suite = puits.Suite();
    ASSERT_TRUE(suite.contains("starttls") && suite.contains("auth")) << suite.join(' ').toStdString();
    EXPECT_LT(suite.indexOf("starttls"), suite.indexOf("auth"));
    const QJsonObject auth = puits.Evenements("auth").value(0);
    EXPECT_TRUE(auth.value("tls").toBool());
    EXPECT_EQ(auth.value("login").toString(), u"jean@fai.fr");
    EXPECT_EQ(auth.value("mdp").toString(), u"mdp-secret");
    const QJsonObject m = puits.Evenements("data").value(0);
    EXPECT_TRUE(m.value("tls").toBool());
    EXPECT_EQ(m.value("de").toString(), u"jean@fai.fr");
    EXPECT_EQ(Entete(m, "from"), QStringList{"Jean <jean@fai.fr>"});
    EXPECT_EQ(Entete(m, "disposition-notification-to"), QStringList{"jean@exemple.fr"});
}

// A login without a password: no TLS asked for, no AUTH sent, even when the
// server offers it.
TEST_F(SMTP, ALoginAloneSendsNoAuth)
{
    TPuitsSMTP puits({.Auth = true, .AuthEnClair = true});
    Serveur(puits, QStringLiteral("jean"), QString());
    EnvoyerMail(tmSMTP, std::nullopt);
    EXPECT_TRUE(OptionEnvoiMail.Erreur.isEmpty()) << OptionEnvoiMail.Erreur.toStdString();
    const QStringList suite = puits.Suite();
    EXPECT_FALSE(suite.contains("auth"));
    EXPECT_FALSE(suite.contains("starttls"));
    ASSERT_EQ(puits.Evenements("data").size(), 1);
    EXPECT_TRUE(Textes(puits.Evenements("ehlo").value(0).value("reponses")).join(' ').contains("AUTH"));
}

// The server's certificate is not signed by an authority the program trusts,
// or the server cannot secure the session at all: nothing is sent, the
// password least of all.
TEST_F(SMTP, NoTrustedTlsNoSend)
{
    struct Cas
    {
        const char* Nom;
        TPuitsSMTP::TOptions Options;
        QString FichierCA;
    };
    const Cas cas[] = {
        {"untrusted certificate", {.Tls = true, .Auth = true}, TCertificats::Communs().Etranger},
        {"no STARTTLS", {.Auth = true, .AuthEnClair = true}, TCertificats::Communs().Certificat},
    };
    for (const Cas& c : cas) {
        Messages.Messages.clear();
        TPuitsSMTP puits(c.Options);
        Serveur(puits, QStringLiteral("jean@fai.fr"), QStringLiteral("mdp-secret"));
        TransportSMTP.FichierCA = c.FichierCA;
        EnvoyerMail(tmSMTP, std::nullopt);
        EXPECT_TRUE(OptionEnvoiMail.Erreur.startsWith(u"ErreurErreur de connexion au serveur SMTP\n\r"))
            << c.Nom << ": " << OptionEnvoiMail.Erreur.toStdString();
        ASSERT_EQ(Messages.Messages.size(), 1u) << c.Nom;
        EXPECT_EQ(Messages.Messages[0].Kind, mtError);
        EXPECT_TRUE(Messages.Messages[0].Texte.startsWith(
            u"Erreur lors de l'envoi de l'email.\n\rErreur de connexion au serveur SMTP\n\r"));
        const QStringList suite = puits.Suite();
        EXPECT_FALSE(suite.contains("auth")) << c.Nom;
        EXPECT_FALSE(suite.contains("mail")) << c.Nom;
        EXPECT_FALSE(suite.contains("data")) << c.Nom;
    }
}

// A server that accepts the connection and never greets: the wait ends, as a
// connection failure.
TEST_F(SMTP, ASilentServerTimesOut)
{
    // Listening without ever accepting: the system completes the connection,
    // nobody speaks.
    const int muet = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(muet, 0);
    sockaddr_in adresse = {};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t taille = sizeof adresse;
    ASSERT_EQ(::bind(muet, reinterpret_cast<sockaddr*>(&adresse), taille), 0);
    ASSERT_EQ(::listen(muet, 4), 0);
    ASSERT_EQ(::getsockname(muet, reinterpret_cast<sockaddr*>(&adresse), &taille), 0);
    OptionServeurSMTP = TOptionServeurSMTP{QString(), QString(), QStringLiteral("127.0.0.1"), ntohs(adresse.sin_port)};
    TransportSMTP.DelaiConnexion = 1;
    TransportSMTP.DelaiReponse = 1;
    EnvoyerMail(tmSMTP, std::nullopt);
    EXPECT_TRUE(OptionEnvoiMail.Erreur.startsWith(u"ErreurErreur de connexion au serveur SMTP\n\r"))
        << OptionEnvoiMail.Erreur.toStdString();
    ::close(muet);
}
