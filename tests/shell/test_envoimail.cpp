/*
 * These tests cover mail sending in three parts: the mail settings, the external mail program
 * (xdg-email), and the prepared SMTP message. The settings tests write the section, read it back
 * and check that the server password is kept only in the secret store (Coffre) and never in a file
 * under Dossiers.Racine(). The mail-program tests use a fake xdg-email to record its argument list
 * and set its exit. They check that the result is reported only once the program has ended, and
 * that a program still running may outlive this one. The SMTP tests call PreparerCourrielSMTP
 * directly and check its envelope and headers, its encoded words, and the inputs it refuses by
 * throwing ESMTPError. The tests work through the global OptionEnvoiMail and OptionServeurSMTP, so
 * each test sets the fields it needs before calling EnvoyerMail, SauverOptionsMail or
 * LireOptionsMail.
 */
#include "shell/courrielsmtp.h"
#include "shell/envoimail.h"

#include "courrielessai.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

using EnvoiMail = CourrielTest;

// Each setting gets a distinct value so the saved section can be matched key by key, and the
// password is unusual enough that a search of every file finds it wherever it was written.
void RemplirOptions()
{
    OptionEnvoiMail.Methode = tmSMTP;
    OptionEnvoiMail.aTo = QStringLiteral("a@exemple.fr");
    OptionEnvoiMail.aCC = QStringLiteral("c@exemple.fr");
    OptionEnvoiMail.aBCC = QStringLiteral("b@exemple.fr");
    OptionEnvoiMail.Corps = QStringLiteral("l1·l2·");
    OptionEnvoiMail.Sujet = QStringLiteral("Le plan");
    OptionEnvoiMail.SenderName = QStringLiteral("Jean Dupont");
    OptionEnvoiMail.SenderEmail = QStringLiteral("jean@exemple.fr");
    OptionEnvoiMail.ConfirmerReception = true;
    OptionEnvoiMail.SujetAuto = true;
    // The four fields come back as smtp1 to smtp4; the second one, the password, must appear in
    // the section as the empty "smtp2=".
    OptionServeurSMTP = TOptionServeurSMTP{QStringLiteral("jean"), QStringLiteral("s3cr3t-Mdp"),
                                           QStringLiteral("smtp.exemple.fr"), 587};
}

}  // namespace

// The section is written in its order, the password never: it goes to the
// secret store and comes back from it.
TEST_F(EnvoiMail, SettingsKeepTheirOrderAndThePasswordGoesToTheStore)
{
    RemplirOptions();
    SauverOptionsMail();
    // Both booleans are written as "1", and tmSMTP is written as "Me=1"; the key order in the file
    // follows the order of the fields set above.
    EXPECT_EQ(SectionMail(),
              (QStringList{"Me=1", "aTo=a@exemple.fr", "aCC=c@exemple.fr", "aBCC=b@exemple.fr",
                           QStringLiteral("Co=l1·l2·"), "Su=Le plan", "Sn=Jean Dupont", "Se=jean@exemple.fr", "Cr=1",
                           "Sm=1", "smtp1=jean", "smtp2=", "smtp3=smtp.exemple.fr", "smtp4=587"}));
    EXPECT_EQ(Coffre.Secrets.value(NomSecretSMTP), u"s3cr3t-Mdp");
    EXPECT_TRUE(FichiersContenant(Dossiers.Racine(), "s3cr3t-Mdp").isEmpty());

    // A copy of what was written, compared with what LireOptionsMail restores after every value
    // has been reset.
    const TOptionEnvoiMail ecrites = OptionEnvoiMail;
    InitOptionEnvoiMail();
    // The server options are cleared too, so the password and port can only come back through
    // reading, and not from what is left in memory.
    OptionServeurSMTP = TOptionServeurSMTP{};
    OptionEnvoiMail.FichierINI = NomFichierIni(0);
    LireOptionsMail();
    EXPECT_EQ(OptionEnvoiMail.Methode, tmSMTP);
    EXPECT_EQ(OptionEnvoiMail.Corps, ecrites.Corps);
    EXPECT_EQ(OptionEnvoiMail.SenderEmail, ecrites.SenderEmail);
    EXPECT_TRUE(OptionEnvoiMail.ConfirmerReception);
    EXPECT_TRUE(OptionEnvoiMail.SujetAuto);
    EXPECT_EQ(OptionServeurSMTP.Password, u"s3cr3t-Mdp");
    EXPECT_EQ(OptionServeurSMTP.Port, 587);

    // An emptied password is forgotten by the store too.
    OptionServeurSMTP.Password.clear();
    // An empty password is not stored as an empty secret: saving removes the store's entry.
    SauverOptionsMail();
    EXPECT_FALSE(Coffre.Secrets.contains(NomSecretSMTP));
}

TEST_F(EnvoiMail, DefaultsWithoutASettingsFile)
{
    // InitOptionEnvoiMail gives tmMAPI, but reading without a settings file yields tmSMTP and port
    // 25, so reading applies defaults of its own over those of Init.
    InitOptionEnvoiMail();
    EXPECT_EQ(OptionEnvoiMail.Methode, tmMAPI);
    OptionEnvoiMail.FichierINI = NomFichierIni(0);
    LireOptionsMail();
    EXPECT_EQ(OptionEnvoiMail.Methode, tmSMTP);
    EXPECT_EQ(OptionServeurSMTP.Port, 25);
    EXPECT_TRUE(OptionServeurSMTP.Password.isEmpty());
    EXPECT_FALSE(OptionEnvoiMail.ConfirmerReception);
}

// A file of an older version holds the password in the clear: reading moves
// it to the store and blanks it in the file, the other keys untouched.
TEST_F(EnvoiMail, APasswordFoundInAnOldFileMovesToTheStore)
{
    {
        // The block ends the writer's lifetime before LireOptionsMail opens the same file.
        TIniFile ini(NomFichierIni(0));
        ini.WriteString(QStringLiteral("Dossiers"), QStringLiteral("RepExe"), QStringLiteral("/opt/f/"));
        ini.WriteString(QStringLiteral("EnvoiMail"), QStringLiteral("smtp1"), QStringLiteral("jean"));
        ini.WriteString(QStringLiteral("EnvoiMail"), QStringLiteral("smtp2"), QStringLiteral("ancien-mdp"));
    }
    LireOptionsMail();
    EXPECT_EQ(OptionServeurSMTP.Password, u"ancien-mdp");
    EXPECT_EQ(Coffre.Secrets.value(NomSecretSMTP), u"ancien-mdp");
    TIniFile ini(NomFichierIni(0));
    // The default "?" tells a blanked key, read back as "", apart from a removed one, which would
    // give "?".
    EXPECT_EQ(ini.ReadString(QStringLiteral("EnvoiMail"), QStringLiteral("smtp2"), QStringLiteral("?")), u"");
    EXPECT_EQ(ini.ReadString(QStringLiteral("EnvoiMail"), QStringLiteral("smtp1"), QString()), u"jean");
    EXPECT_EQ(ini.ReadString(QStringLiteral("Dossiers"), QStringLiteral("RepExe"), QString()), u"/opt/f/");
    EXPECT_TRUE(FichiersContenant(Dossiers.Racine(), "ancien-mdp").isEmpty());
}

// Without a store (the default), the password is kept for this run only.
TEST_F(EnvoiMail, WithoutAStoreThePasswordIsNotKept)
{
    // For this test's scope the guard sets the secret-store service to an empty value, so no store
    // exists.
    TGardeService<ICoffreSecrets*()> sansCoffre(ServiceCoffreSecrets(), {});
    ServiceCoffreSecrets().Restaurer();
    RemplirOptions();
    SauverOptionsMail();
    EXPECT_TRUE(FichiersContenant(Dossiers.Racine(), "s3cr3t-Mdp").isEmpty());
    LireOptionsMail();
    // Neither the file nor a store kept the password, so reading leaves it empty.
    EXPECT_TRUE(OptionServeurSMTP.Password.isEmpty());
}

TEST(TexteErreurMAPI, Table)
{
    // Codes 1 and 2 share one text, and codes outside the table (7, 27, -1) fall back to the
    // undocumented text; -1 checks that a negative code is handled.
    const std::pair<int, const char*> cas[] = {{0, "Succès"},
                                               {1, "Interruption utilisateur"},
                                               {2, "Interruption utilisateur"},
                                               {3, "Erreur de connexion"},
                                               {7, "Erreur non documenté"},
                                               {12, "Erreur d'ouvertures des pièces jointes"},
                                               {14, "Destinataire inconnu"},
                                               {17, "Message non valide"},
                                               {26, "Non disponible sur ce poste"},
                                               {27, "Erreur non documenté"},
                                               {-1, "Erreur non documenté"}};
    // Streaming the code names the failing entry in the test output.
    for (const auto& [code, texte] : cas)
        EXPECT_EQ(TexteErreurMAPI(code), QString::fromUtf8(texte)) << code;
}

// --- The mail program ---

TEST_F(EnvoiMail, TheMailProgramGetsTheMessageAsAnArgumentList)
{
    // The fake mail program records the arguments it was started with.
    TXdgEmailFactice xdg;
    // Recipients separated by "; " arrive as separate trailing arguments, after every option.
    OptionEnvoiMail.aTo = QStringLiteral("a@exemple.fr; d@exemple.fr");
    OptionEnvoiMail.aBCC = QStringLiteral("b@exemple.fr");
    // Quotes, a semicolon and a shell command in the subject reach the program as one unchanged
    // argument, since the message is passed as an argument list.
    OptionEnvoiMail.Sujet = QStringLiteral("Schéma \"plan\"; rm -rf /");
    OptionEnvoiMail.aPJ = Dossiers.Racine() + QStringLiteral("plan.zip");
    // aCC is not set here and no "--cc" appears; the options keep the order --bcc, --subject,
    // --body, --attach.
    EnvoyerMail(0, QStringLiteral("l1\nl2"));
    EXPECT_TRUE(xdg.AttendreFin());
    EXPECT_EQ(xdg.Arguments(), (QStringList{"--utf8", "--bcc", "b@exemple.fr", "--subject",
                                            QStringLiteral("Schéma \"plan\"; rm -rf /"), "--body", "l1\nl2", "--attach",
                                            Dossiers.Racine() + "plan.zip", "a@exemple.fr", "d@exemple.fr"}));
    EXPECT_TRUE(OptionEnvoiMail.Erreur.isEmpty());
    // A successful send is reported with the MAPI wording.
    EXPECT_EQ(TextesMessages(), QStringList{"Message envoyé avec MAPI."});
}

// Exit codes of xdg-email become the mail system's codes, an end by a signal
// the failure of the program, each told once it has ended, never within the
// call; a value other than 1 and 2 as method still sends through the mail
// program.
TEST_F(EnvoiMail, ExitCodesOfTheMailProgramAreReportedAsMailSystemErrors)
{
    TXdgEmailFactice xdg;
    OptionEnvoiMail.aTo = QStringLiteral("a@exemple.fr");
    // Exit codes map as follows: 3 to 26, 2 and 5 to 12, 1 to 17, 4 to 3, 14 is kept as 14, and an
    // end by signal maps to 3.
    const std::pair<QByteArray, const char*> cas[] = {
        {"3", "Erreur MAPI code 26: Non disponible sur ce poste"},
        {"2", "Erreur MAPI code 12: Erreur d'ouvertures des pièces jointes"},
        {"5", "Erreur MAPI code 12: Erreur d'ouvertures des pièces jointes"},
        {"1", "Erreur MAPI code 17: Message non valide"},
        {"4", "Erreur MAPI code 3: Erreur de connexion"},
        {"14", "Erreur MAPI code 14: Destinataire inconnu"},
        {"signal", "Erreur MAPI code 3: Erreur de connexion"},
    };
    for (const auto& [sortie, texte] : cas) {
        SCOPED_TRACE(sortie.constData());
        Messages.Messages.clear();
        xdg.Definir(sortie);
        // Method 5 is neither 1 nor 2, and a missing body is sent as "< Votre message >" (see the
        // arguments checked after the loop).
        EnvoyerMail(5, std::nullopt);
        // Nothing is reported during the call, because the result arrives only after the fake
        // program has ended.
        EXPECT_TRUE(Messages.Messages.empty());
        EXPECT_TRUE(OptionEnvoiMail.Erreur.isEmpty());
        EXPECT_TRUE(xdg.AttendreFin());
        const QString attendu = QString::fromUtf8(texte);
        // Erreur carries the prefix "Erreur", and the message shown joins its title and the reason
        // with "\n\r".
        EXPECT_EQ(OptionEnvoiMail.Erreur, QStringLiteral("Erreur") + attendu);
        ASSERT_EQ(Messages.Messages.size(), 1u);
        EXPECT_EQ(Messages.Messages[0].Texte, QStringLiteral("Erreur lors de l'envoi de l'email.\n\r") + attendu);
        EXPECT_EQ(Messages.Messages[0].Kind, mtError);
    }
    // One start for each of the seven cases, none of them repeated.
    EXPECT_EQ(xdg.NbAppels(), 7);
    EXPECT_EQ(xdg.Arguments(), (QStringList{"--utf8", "--body", "< Votre message >", "a@exemple.fr"}));
}

// Without xdg-email (xdg-utils not installed) the way is not available, and
// the message says which program is missing.
TEST_F(EnvoiMail, WithoutAMailProgramTheWayIsNotAvailable)
{
    QTemporaryDir vide;
    // PATH points at an empty folder, so xdg-email cannot be found; the reason gets code 26 and a
    // second line, after "\r", that names the missing program.
    TGardeEnvironnement path("PATH", vide.path().toLocal8Bit());
    OptionEnvoiMail.aTo = QStringLiteral("a@exemple.fr");
    EnvoyerMail(0, std::nullopt);
    const QString attendu = QStringLiteral("Erreur MAPI code 26: Non disponible sur ce poste\r"
                                           "xdg-email: programme introuvable (paquet xdg-utils)");
    EXPECT_EQ(OptionEnvoiMail.Erreur, QStringLiteral("Erreur") + attendu);
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte, QStringLiteral("Erreur lors de l'envoi de l'email.\n\r") + attendu);
}

// An address starting with "-" would be read as an option by the mail
// program: refused before it is started.
TEST_F(EnvoiMail, AnAddressThatLooksLikeAnOptionIsRefused)
{
    TXdgEmailFactice xdg;
    // Each field in turn carries an option-looking address; in aTo it follows a valid address
    // after a comma, so it must be caught even when it is not the first.
    for (const char* champ : {"aTo", "aCC", "aBCC"}) {
        OptionEnvoiMail.aTo = QStringLiteral("a@exemple.fr");
        OptionEnvoiMail.aCC.clear();
        OptionEnvoiMail.aBCC.clear();
        const QString piege = QStringLiteral("--attach=/home/x/.ssh/id_rsa");
        if (QByteArray(champ) == "aTo")
            OptionEnvoiMail.aTo += u',' + piege;
        else if (QByteArray(champ) == "aCC")
            OptionEnvoiMail.aCC = piege;
        else
            OptionEnvoiMail.aBCC = piege;
        EnvoyerMail(0, std::nullopt);
        // Every case is refused with code 25, and the fake program is never started.
        EXPECT_EQ(OptionEnvoiMail.Erreur, u"ErreurErreur MAPI code 25: Destinataires non valides") << champ;
    }
    EXPECT_EQ(xdg.NbAppels(), 0);
}

// The program's half of the next test, run by it in a process of its own: a
// message handed to the mail program, then the program quits while the mail
// program still runs.
TEST_F(EnvoiMail, QuitWhileTheMailProgramRunsProgramHalf)
{
    // This half runs only when the other test sets the variable to the path of a marker file;
    // otherwise it is skipped.
    const QString retenu = qEnvironmentVariable("DRAVOLIN_XDG_EMAIL_RETENU");
    if (retenu.isEmpty())
        GTEST_SKIP() << "run by EnvoiMail.AMailProgramStillRunningOutlivesTheProgram";
    OptionEnvoiMail.aTo = QStringLiteral("a@exemple.fr");
    EnvoyerMail(0, std::nullopt);
    // Polls until the marker exists, then returns while the mail program is still running.
    EXPECT_TRUE(AttendreQue([&] { return QFileInfo::exists(retenu); }));
    // No result has been told, since the mail program has not ended.
    EXPECT_TRUE(Messages.Messages.empty());
}

// A mail program still open when the program quits (some stay in the
// foreground until the user closes them, the message still being written) is
// neither killed nor waited for, and the program ends cleanly (the sanitizer
// build checks its leaks at its exit).
TEST_F(EnvoiMail, AMailProgramStillRunningOutlivesTheProgram)
{
    TXdgEmailFactice xdg;
    // The fake is set up so that it does not end on its own; Liberer below releases it.
    xdg.Definir(0, {}, true);
    QProcess programme;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DRAVOLIN_XDG_EMAIL_RETENU"), xdg.Dossier() + QStringLiteral("/retenu"));
    // The child process runs with the offscreen platform, so it needs no display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("DRAVOLIN_XVFB"));
    programme.setProcessEnvironment(env);
    programme.setProcessChannelMode(QProcess::MergedChannels);
    // The same test binary is run again, filtered to the program half only.
    programme.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=EnvoiMail.QuitWhileTheMailProgramRunsProgramHalf")});
    // The child gets at most 120000 ms, two minutes, to finish.
    ASSERT_TRUE(programme.waitForFinished(120000));
    const QString sortie = QString::fromLocal8Bit(programme.readAll());
    EXPECT_EQ(programme.exitStatus(), QProcess::NormalExit) << sortie.toStdString();
    EXPECT_EQ(programme.exitCode(), 0) << sortie.toStdString();
    EXPECT_TRUE(sortie.contains(QStringLiteral("[       OK ] EnvoiMail.QuitWhileTheMailProgramRunsProgramHalf")))
        << sortie.toStdString();
    // Any QProcess warning, such as the one given when a QProcess object is destroyed while its
    // process still runs, fails the test.
    EXPECT_FALSE(sortie.contains(QStringLiteral("QProcess"))) << sortie.toStdString();

    // Still waiting: let go, it reaches its end.
    EXPECT_TRUE(xdg.Finis().isEmpty());
    const qint64 pid = xdg.AttendreRetenu();
    xdg.Liberer();
    EXPECT_TRUE(AttendreQue([&] { return xdg.Finis().contains(QString::number(pid)); }));
}

TEST_F(EnvoiMail, OutlookIsNotFound)
{
    OptionEnvoiMail.aTo = QStringLiteral("a@exemple.fr");
    // Method 2 takes the Outlook path, which reports that the application is not found.
    EnvoyerMail(2, std::nullopt);
    EXPECT_EQ(TextesMessages(), QStringList{"Erreur lors de l'envoi de l'email.\n\rApplication Outlook non trouvée."});
    EXPECT_EQ(OptionEnvoiMail.Erreur, u"ErreurApplication Outlook non trouvée.");
}

// --- The SMTP message ---

namespace {

/// The unfolded header fields of a message, by lower-case name.
QMultiMap<QString, QString> Entetes(const QByteArray& contenu)
{
    QMultiMap<QString, QString> resultat;
    // The header is whatever lies before the first blank line; without one, indexOf gives -1 and
    // left(-1) keeps the whole content.
    const QByteArray entete = contenu.left(contenu.indexOf("\r\n\r\n"));
    QString courant;
    auto ranger = [&] {
        const qsizetype p = courant.indexOf(u':');
        // A text without a colon, or with one in first place, is not filed; this also skips the
        // empty first field.
        if (p > 0)
            resultat.insert(courant.left(p).toLower(), courant.mid(p + 1).trimmed());
    };
    for (const QByteArray& ligne : entete.split('\n')) {
        // Dropping a trailing '\r' lets lines ending in CRLF and in LF both be read.
        const QString l = QString::fromLatin1(ligne).chopped(ligne.endsWith('\r') ? 1 : 0);
        // A line that starts with a space or tab continues the field before it; its leading
        // whitespace is kept when it is joined, which unfolds the field.
        if (l.startsWith(u' ') || l.startsWith(u'\t')) {
            courant += l;
        } else {
            ranger();
            courant = l;
        }
    }
    // The last field is filed here, because nothing follows it to trigger ranger.
    ranger();
    return resultat;
}

TDataMessage Message()
{
    return TDataMessage{QStringLiteral("a@exemple.fr, \"Dupont, Marie\" <m@exemple.fr>"),
                        QStringLiteral("c@exemple.fr"),
                        QStringLiteral("b@exemple.fr"),
                        QStringLiteral("Jean Dupont"),
                        QStringLiteral("Le plan"),
                        QStringLiteral("Bonjour\nci-joint")};
}

TEnveloppeSMTP Enveloppe()
{
    TEnveloppeSMTP e;
    e.Login = QStringLiteral("jean@fai.fr");
    e.AdresseReponse = QStringLiteral("jean@exemple.fr");
    // A fixed date with a +3600 s offset gives the fixed header "05 Mar 2024 10:20:30 +0100".
    e.Date = QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30), QTimeZone(3600));
    return e;
}

}  // namespace

// From is the sender's name with the login when it is an address, Reply-To
// the reply address; blind copies only in the envelope.
TEST(CourrielSMTP, HeaderAndEnvelope)
{
    const TCourrielSMTP c = PreparerCourrielSMTP(Message(), Enveloppe());
    EXPECT_EQ(c.Expediteur, "jean@fai.fr");
    // The envelope lists bare addresses: the To recipients first, then CC, then BCC.
    EXPECT_EQ(c.Destinataires, (QList<QByteArray>{"a@exemple.fr", "m@exemple.fr", "c@exemple.fr", "b@exemple.fr"}));
    const auto e = Entetes(c.Contenu);
    EXPECT_EQ(e.value("from"), u"\"Jean Dupont\" <jean@fai.fr>");
    EXPECT_EQ(e.value("reply-to"), u"jean@exemple.fr");
    EXPECT_EQ(e.value("to"), u"a@exemple.fr, \"Dupont, Marie\" <m@exemple.fr>");
    EXPECT_EQ(e.value("cc"), u"c@exemple.fr");
    EXPECT_FALSE(e.contains("bcc"));
    // The blind copy appears nowhere in the content, not even as text.
    EXPECT_FALSE(c.Contenu.contains("b@exemple.fr"));
    EXPECT_EQ(e.value("subject"), u"Le plan");
    EXPECT_EQ(e.value("date"), u"05 Mar 2024 10:20:30 +0100");
    EXPECT_FALSE(e.contains("disposition-notification-to"));  // no receipt unless asked

    // A login that is no address: the reply address sends, and a receipt
    // asked for goes to it.
    TEnveloppeSMTP sansAdresse = Enveloppe();
    // A login without an address form makes the reply address both the envelope sender and the
    // address in From.
    sansAdresse.Login = QStringLiteral("jean");
    sansAdresse.Accuse = true;
    const TCourrielSMTP d = PreparerCourrielSMTP(Message(), sansAdresse);
    EXPECT_EQ(d.Expediteur, "jean@exemple.fr");
    EXPECT_EQ(Entetes(d.Contenu).value("from"), u"\"Jean Dupont\" <jean@exemple.fr>");
    EXPECT_EQ(Entetes(d.Contenu).value("disposition-notification-to"), u"jean@exemple.fr");
}

TEST(CourrielSMTP, NonAsciiSubjectAndNameAreEncodedWords)
{
    TDataMessage m = Message();
    // The subject is long and not ASCII, so it has to be split into several encoded words.
    m.MailObject = QStringLiteral("Schéma « alimentation » – révision 3, très long sujet pour plier la ligne");
    m.Sender = QStringLiteral("Jérôme");
    const auto e = Entetes(PreparerCourrielSMTP(m, Enveloppe()).Contenu);
    const QString sujet = e.value("subject");
    QString decode;
    for (const QString& mot : sujet.split(u' ', Qt::SkipEmptyParts)) {
        ASSERT_TRUE(mot.startsWith(u"=?UTF-8?B?") && mot.endsWith(u"?=")) << mot.toStdString();
        // 75 characters is the upper limit for one encoded word.
        ASSERT_LE(mot.size(), 75);
        // The base64 part lies between the 10-character "=?UTF-8?B?" and the 2-character "?=";
        // since each word is decoded on its own, a word must not split a UTF-8 character.
        decode += QString::fromUtf8(QByteArray::fromBase64(mot.mid(10, mot.size() - 12).toLatin1()));
    }
    EXPECT_EQ(decode, m.MailObject);
    // A short name makes a single encoded word, with no quotes, followed by the address.
    EXPECT_EQ(e.value("from"), QStringLiteral("=?UTF-8?B?")
                                   + QString::fromLatin1(QStringLiteral("Jérôme").toUtf8().toBase64())
                                   + QStringLiteral("?= <jean@fai.fr>"));
}

// A line break in any header field would forge other fields; a message
// without sender address or recipient, or whose attachment cannot be read,
// cannot go.
TEST(CourrielSMTP, RefusedMessages)
{
    struct Cas
    {
        const char* Nom;
        std::function<void(TDataMessage&, TEnveloppeSMTP&)> Changer;
        const char* Raison;
    };
    const char* sautDeLigne = "Retour à la ligne interdit dans l'en-tête du message";
    // Every field of the message and of the envelope, the reply address included, gives the same
    // line-break reason.
    const Cas cas[] = {
        {"subject", [](TDataMessage& m, TEnveloppeSMTP&) { m.MailObject += "\r\nBcc: x@y.fr"; }, sautDeLigne},
        {"name", [](TDataMessage& m, TEnveloppeSMTP&) { m.Sender += "\nX-Y: z"; }, sautDeLigne},
        {"to", [](TDataMessage& m, TEnveloppeSMTP&) { m.SendTo += "\r"; }, sautDeLigne},
        {"cc", [](TDataMessage& m, TEnveloppeSMTP&) { m.SendCC += "\n"; }, sautDeLigne},
        {"bcc", [](TDataMessage& m, TEnveloppeSMTP&) { m.SendBCC = "a@b.fr\r\nRCPT TO:<c@d.fr>"; }, sautDeLigne},
        {"reply", [](TDataMessage&, TEnveloppeSMTP& e) { e.AdresseReponse += "\n"; }, sautDeLigne},
        {"no sender",
         [](TDataMessage&, TEnveloppeSMTP& e) {
             e.Login = "jean";
             e.AdresseReponse.clear();
         },
         "Adresse de l'expéditeur manquante (Répondre à)"},
        {"bad address", [](TDataMessage& m, TEnveloppeSMTP&) { m.SendTo = "a b@c.fr"; },
         "Adresse de messagerie non valide: a b@c.fr"},
        {"no recipient",
         [](TDataMessage& m, TEnveloppeSMTP&) {
             m.SendTo.clear();
             m.SendCC.clear();
             // An entry made only of separators leaves no address at all, so the message has no
             // recipient.
             m.SendBCC = " ; ";
         },
         "Aucun destinataire"},
        // The attachment's reason in French, not the system's English.
        {"unreadable attachment", [](TDataMessage&, TEnveloppeSMTP& e) { e.PieceJointe = "/nulle/part/plan.zip"; },
         "Fichier joint illisible: /nulle/part/plan.zip (Fichier ou dossier introuvable)"},
        {"attachment is a folder", [](TDataMessage&, TEnveloppeSMTP& e) { e.PieceJointe = "/"; },
         "Fichier joint illisible: / (Le chemin désigne un dossier)"},
    };
    for (const Cas& c : cas) {
        TDataMessage m = Message();
        TEnveloppeSMTP e = Enveloppe();
        c.Changer(m, e);
        try {
            PreparerCourrielSMTP(m, e);
            // A message that is not refused fails under its case name; an exception of another
            // type would escape the test.
            ADD_FAILURE() << c.Nom;
        } catch (const ESMTPError& erreur) {
            EXPECT_EQ(erreur.Message(),
                      QStringLiteral("Erreur lors de l'envoi de l'email.\n\r") + QString::fromUtf8(c.Raison))
                << c.Nom;
        }
    }
}

// The port is checked before anything is sent.
TEST_F(EnvoiMail, APortBeyondTheRangeIsAConnectionError)
{
    OptionEnvoiMail.aTo = QStringLiteral("a@exemple.fr");
    OptionEnvoiMail.SenderEmail = QStringLiteral("jean@exemple.fr");
    // 65536 is one above the highest port number, 65535; the error is given as a connection error
    // that names the port.
    OptionServeurSMTP = TOptionServeurSMTP{QString(), QString(), QStringLiteral("127.0.0.1"), 65536};
    EnvoyerMail(1, std::nullopt);
    EXPECT_EQ(OptionEnvoiMail.Erreur, u"ErreurErreur de connexion au serveur SMTP\n\rPort non valide: 65536");
}
