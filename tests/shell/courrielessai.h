#pragma once

// What the e-mail tests share: a fixture with its own settings folders, secret
// store and message recorder; a stand-in for `xdg-email` on the PATH; a
// loopback SMTP sink run by python3-aiosmtpd with certificates made at test
// time. Nothing is ever sent anywhere but 127.0.0.1.

#include "donneesessai.h"
#include "foundation/dossiers.h"
#include "foundation/inifile.h"
#include "shell/envoimail.h"
#include "support/coffrememoire.h"
#include "support/dossierstemporaires.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"
#include "support/fauxouvreur.h"
#include "support/gardevaleur.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

/// Every file under a folder that holds the text.
inline QStringList FichiersContenant(const QString& dossier, const QByteArray& texte)
{
    QStringList trouves;
    QDirIterator it(dossier, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(texte))
            trouves.append(f.fileName());
    }
    return trouves;
}

/// The fixture of the e-mail tests: program state, settings folders in a
/// temporary tree, a secret store in memory, recorded boxes, and the e-mail
/// settings taken back afterwards. The settings file is the family file.
class CourrielTest : public TEtatProgrammeTest
{
protected:
    CourrielTest() { OptionEnvoiMail.FichierINI = NomFichierIni(0); }

    TDossiersTemporaires Dossiers;
    TEnregistreurMessages Messages;
    TCoffreMemoire Coffre;

    /// The texts of the boxes shown so far.
    QStringList TextesMessages() const
    {
        QStringList textes;
        for (const TDemandeMessage& m : Messages.Messages)
            textes.append(m.Texte);
        return textes;
    }

    /// The "key=value" lines of the e-mail section of the family file.
    static QStringList SectionMail()
    {
        return TIniFile(NomFichierIni(0)).ReadSectionValues(QStringLiteral("EnvoiMail"));
    }

private:
    TGardeValeur<TOptionEnvoiMail> FOption{OptionEnvoiMail, TOptionEnvoiMail{}};
    TGardeValeur<TOptionServeurSMTP> FServeur{OptionServeurSMTP, TOptionServeurSMTP{}};
    TGardeValeur<TTransportSMTP> FTransport{TransportSMTP, TTransportSMTP{}};
};

/// A stand-in for `xdg-email`, first on the PATH while it lives: it records
/// its arguments and ends with the exit code it is given, or waits to be let
/// go (TFauxOuvreur). The program watches it to its end: AttendreFin runs the
/// event loop until then, once per run.
class TXdgEmailFactice : public TFauxOuvreur
{
public:
    TXdgEmailFactice() : TFauxOuvreur(QStringLiteral("xdg-email")) {}

    /// The exit code of the next calls.
    void Code(int code) { Definir(code); }
    /// The runs that reached their end.
    int NbAppels() const { return int(Finis().size()); }
};

/// Two self-signed certificates for 127.0.0.1 made once per run with the
/// openssl program: the server's, and a stranger's that signs nothing the
/// server shows.
struct TCertificats
{
    QString Certificat;
    QString Cle;
    QString Etranger;

    static const TCertificats& Communs()
    {
        static QTemporaryDir dossier;
        static const TCertificats c = [] {
            TCertificats r;
            r.Certificat = dossier.filePath(QStringLiteral("serveur.pem"));
            r.Cle = dossier.filePath(QStringLiteral("serveur.key"));
            r.Etranger = dossier.filePath(QStringLiteral("etranger.pem"));
            Creer(r.Certificat, r.Cle);
            Creer(r.Etranger, dossier.filePath(QStringLiteral("etranger.key")));
            return r;
        }();
        return c;
    }

private:
    static void Creer(const QString& certificat, const QString& cle)
    {
        QProcess p;
        p.start(QStringLiteral("openssl"),
                {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                 QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                 QStringLiteral("-keyout"), cle, QStringLiteral("-out"), certificat, QStringLiteral("-days"),
                 QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                 QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
        EXPECT_TRUE(p.waitForFinished(30000)) << "openssl";
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
};

/// The loopback SMTP sink (tests/data/courriel/puits_smtp.py) on a free port
/// of 127.0.0.1, started by the test and stopped when it goes (it also stops
/// by itself after a minute).
class TPuitsSMTP
{
public:
    struct TOptions
    {
        bool Tls = false;          ///< offers STARTTLS with the server's certificate
        bool Auth = false;         ///< accepts any login and password
        bool AuthEnClair = false;  ///< offers AUTH before STARTTLS too
    };

    explicit TPuitsSMTP(TOptions options)
    {
        QStringList arguments{QStringLiteral(DRAVOLIN_TEST_DATA "/courriel/puits_smtp.py")};
        if (options.Tls)
            arguments << QStringLiteral("--cert") << TCertificats::Communs().Certificat << QStringLiteral("--key")
                      << TCertificats::Communs().Cle;
        if (options.Auth)
            arguments << QStringLiteral("--auth");
        if (options.AuthEnClair)
            arguments << QStringLiteral("--auth-plain");
        FProcessus.setProcessChannelMode(QProcess::SeparateChannels);
        FProcessus.start(QStringLiteral("/usr/bin/python3"), arguments);
        while (!FProcessus.canReadLine() && FProcessus.waitForReadyRead(20000)) {
        }
        const QJsonObject premiere = QJsonDocument::fromJson(FProcessus.readLine()).object();
        FPort = premiere.value(QStringLiteral("port")).toInt();
        EXPECT_GT(FPort, 0) << "SMTP sink (python3-aiosmtpd) did not start: "
                            << FProcessus.readAllStandardError().toStdString();
    }
    ~TPuitsSMTP() { Arreter(); }
    TPuitsSMTP(const TPuitsSMTP&) = delete;
    TPuitsSMTP& operator=(const TPuitsSMTP&) = delete;

    int Port() const { return FPort; }

    /// Stops the sink and gives what it saw, in order.
    const QList<QJsonObject>& Arreter()
    {
        if (FProcessus.state() != QProcess::NotRunning) {
            FProcessus.closeWriteChannel();
            if (!FProcessus.waitForFinished(20000)) {
                FProcessus.kill();
                FProcessus.waitForFinished(5000);
            }
            for (const QByteArray& ligne : FProcessus.readAllStandardOutput().split('\n'))
                if (!ligne.trimmed().isEmpty())
                    FEvenements.append(QJsonDocument::fromJson(ligne).object());
        }
        return FEvenements;
    }

    /// The events of one kind ("ehlo", "starttls", "auth", "mail", "rcpt", "data").
    QList<QJsonObject> Evenements(const QString& genre)
    {
        QList<QJsonObject> resultat;
        for (const QJsonObject& e : Arreter())
            if (e.value(QStringLiteral("ev")).toString() == genre)
                resultat.append(e);
        return resultat;
    }

    /// The kinds of the events, in order.
    QStringList Suite()
    {
        QStringList resultat;
        for (const QJsonObject& e : Arreter())
            resultat.append(e.value(QStringLiteral("ev")).toString());
        return resultat;
    }

private:
    QProcess FProcessus;
    int FPort = 0;
    QList<QJsonObject> FEvenements;
};

/// The values of a header of a message the sink received.
inline QStringList Entete(const QJsonObject& data, const QString& nom)
{
    QStringList valeurs;
    for (const QJsonValue& v : data.value(QStringLiteral("entetes")).toObject().value(nom).toArray())
        valeurs.append(v.toString());
    return valeurs;
}

inline QStringList Textes(const QJsonValue& tableau)
{
    QStringList resultat;
    for (const QJsonValue& v : tableau.toArray())
        resultat.append(v.toString());
    return resultat;
}
