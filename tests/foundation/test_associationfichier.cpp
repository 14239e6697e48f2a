/*
 * Tests the desktop file association. It covers quoting the program path for an Exec line and
 * reading it back, the texts of the MIME definition and of the desktop entry, and the three tool
 * calls that EcrireAssociation makes through a replaceable executor service. TGardeService puts a
 * test lambda, or nullptr, in place of a service for one test. TTailleLimitee restricts the
 * writing of files, and TGardeEnvironnement sets PATH for one test, so that calls can fail at each
 * step in turn and their order and arguments can be checked.
 */
#include "foundation/associationfichier.h"
#include "foundation/dossiers.h"
#include "support/echecsecriture.h"
#include "support/enregistreurmessages.h"
#include "support/gardevaleur.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(AssociationFichier, ExecArgumentQuotedAndEscaped)
{
    // Inside the quotes, each quote, dollar, backtick and backslash gets a backslash, and every
    // backslash of that result is doubled. A quote therefore ends up behind two backslashes and a
    // lone backslash becomes four. "%" is doubled instead.
    struct Cas
    {
        const char* Chemin;
        const char* Exec;
    };
    for (const Cas& c : {
             Cas{"/opt/Ferolane/bin/Dravolin", R"("/opt/Ferolane/bin/Dravolin")"},
             Cas{"/opt/Mes Programmes/dravolin", R"("/opt/Mes Programmes/dravolin")"},
             Cas{"/opt/a\"b/x", R"("/opt/a\\"b/x")"},
             Cas{"/opt/$HOME/`id`", R"("/opt/\\$HOME/\\`id\\`")"},
             Cas{"/opt/a\\b", R"("/opt/a\\\\b")"},
             Cas{"/opt/100%/x", R"("/opt/100%%/x")"},
         })
        EXPECT_EQ(ArgumentExecBureau(QString::fromUtf8(c.Chemin)), QString::fromUtf8(c.Exec)) << c.Chemin;
}

TEST(AssociationFichier, TypeAndEntryTexts)
{
    // The leading dot and the case of the extension do not matter. The program name is
    // lower-cased, and "/" and spaces in it become "-".
    EXPECT_EQ(TypeMimeAssociation(QStringLiteral(".DV5"), QStringLiteral("Dravolin")), u"application/x-dravolin-dv5");
    EXPECT_EQ(TypeMimeAssociation(QStringLiteral("dv5"), QStringLiteral("Dra/vo lin")),
              u"application/x-dra-vo-lin-dv5");
    EXPECT_EQ(NomEntreeBureau(QStringLiteral("Dravolin")), u"ferolane-dravolin.desktop");

    // The comment text is XML-escaped inside the MIME definition.
    const QString mime = TexteTypeMime(QStringLiteral(".dv5"), QStringLiteral("Dravolin"),
                                       QStringLiteral("Schéma <&> \"Dravolin\""));
    EXPECT_TRUE(mime.contains(u"<mime-type type=\"application/x-dravolin-dv5\">"));
    EXPECT_TRUE(mime.contains(u"<comment>Schéma &lt;&amp;&gt; &quot;Dravolin&quot;</comment>"));
    EXPECT_TRUE(mime.contains(u"<glob pattern=\"*.dv5\"/>"));

    // A newline in the path or in the comment is written as "\n" in the entry, and the Exec line
    // ends with the %f file placeholder.
    const QString entree = TexteEntreeBureau(QStringLiteral(".dv5"), QStringLiteral("Dravolin"),
                                             QStringLiteral("/opt/x\ny/dravolin"), QStringLiteral("Schéma\nDravolin"));
    EXPECT_TRUE(entree.startsWith(u"[Desktop Entry]\n"));
    EXPECT_TRUE(entree.contains(u"\nExec=\"/opt/x\\ny/dravolin\" %f\n"));
    EXPECT_TRUE(entree.contains(u"\nComment=Schéma\\nDravolin\n"));
    EXPECT_TRUE(entree.contains(u"\nMimeType=application/x-dravolin-dv5;\n"));
}

TEST(AssociationFichier, ThreeToolsWithFixedArgumentsStopAtTheFirstFailure)
{
    struct Appel
    {
        QString Programme;
        QStringList Arguments;
        bool FichierPresent;
    };
    // Each call records whether its last argument, a file, existed at the moment the tool ran.
    std::vector<Appel> appels;
    int echec = -1;  // the call that fails, -1 for none
    // The fake executor returns 3 for the call whose index equals echec and 0 for the others,
    // which lets the loop below fail each step in turn.
    TGardeService executeur(ServiceExecuteurOutilBureau(), [&](const QString& programme, const QStringList& arguments) {
        appels.push_back({programme, arguments, QFile::exists(arguments.last())});
        return int(appels.size()) - 1 == echec ? 3 : 0;
    });
    EXPECT_TRUE(EcrireAssociation(QStringLiteral(".dv5"), QStringLiteral("Dravolin"), QStringLiteral("/opt/dravolin"),
                                  QStringLiteral("Schéma Dravolin")));
    // Three calls, in order: xdg-mime with the MIME file as its fourth argument, xdg-desktop-menu
    // with the desktop entry, then a call that sets the entry as the default for the type.
    ASSERT_EQ(appels.size(), 3u);
    EXPECT_EQ(appels[0].Programme, u"xdg-mime");
    EXPECT_EQ(appels[0].Arguments.size(), 4);
    EXPECT_TRUE(appels[0].Arguments[3].endsWith(u"/ferolane-dravolin-dv5.xml"));
    EXPECT_TRUE(appels[0].FichierPresent);
    EXPECT_EQ(appels[1].Programme, u"xdg-desktop-menu");
    EXPECT_TRUE(appels[1].Arguments.last().endsWith(u"/ferolane-dravolin.desktop"));
    EXPECT_TRUE(appels[1].FichierPresent);
    EXPECT_EQ(appels[2].Arguments, (QStringList{"default", "ferolane-dravolin.desktop", "application/x-dravolin-dv5"}));
    // The temporary files are gone afterwards.
    EXPECT_FALSE(QFile::exists(appels[0].Arguments[3]));

    // A failing step stops EcrireAssociation. Failing call e means that e + 1 calls were made, and
    // the result is false.
    for (int e : {0, 1, 2}) {
        appels.clear();
        echec = e;
        EXPECT_FALSE(EcrireAssociation(QStringLiteral(".dv5"), QStringLiteral("Dravolin"),
                                       QStringLiteral("/opt/dravolin"), QStringLiteral("Schéma Dravolin")));
        EXPECT_EQ(appels.size(), size_t(e + 1));
    }
}

TEST(AssociationFichier, FilesThatCannotBeWrittenAreNeverInstalled)
{
    int appels = 0;
    TGardeService executeur(ServiceExecuteurOutilBureau(), [&](const QString&, const QStringList&) {
        ++appels;
        return 0;
    });
    bool ecrit = true;
    {
        // While limite is active, the association files cannot be written. EcrireAssociation must
        // return false without starting any tool.
        TTailleLimitee limite(16);
        ASSERT_TRUE(limite.Active());
        ecrit = EcrireAssociation(QStringLiteral(".dv5"), QStringLiteral("Dravolin"), QStringLiteral("/opt/dravolin"),
                                  QStringLiteral("Schéma Dravolin"));
    }
    EXPECT_FALSE(ecrit);
    EXPECT_EQ(appels, 0);
}

TEST(AssociationFichier, CommandOfAnExecLineUpToItsFileArgument)
{
    // What the program writes reads back as the path itself.
    for (const char* chemin : {"/opt/Ferolane/bin/Dravolin", "/opt/Mes Programmes/dravolin", "/opt/a\"b/x",
                               "/opt/$HOME/`id`", "/opt/a\\b", "/opt/100%/x"}) {
        const QString p = QString::fromUtf8(chemin);
        // Round trip: the quoting of ArgumentExecBureau followed by " %f" reads back as the
        // original path, for every path of the quoting test.
        EXPECT_EQ(CommandeExecBureau(ArgumentExecBureau(p) + QStringLiteral(" %f")), p) << chemin;
    }
    struct Cas
    {
        const char* Exec;
        const char* Commande;
    };
    // The command is what comes before the first field code (%U, or %i in "viewer %i %F"). With no
    // field code, a quoted one, or an empty line, the result is empty.
    for (const Cas& c : {
             Cas{"/usr/bin/viewer --open %U", "/usr/bin/viewer --open"},
             Cas{"viewer %i %F", "viewer"},
             Cas{"/usr/bin/viewer", ""},
             Cas{"/usr/bin/viewer \"%f\"", ""},
             Cas{"", ""},
         })
        EXPECT_EQ(CommandeExecBureau(QString::fromUtf8(c.Exec)), QString::fromUtf8(c.Commande)) << c.Exec;
}

// On a machine without the desktop's tools (xdg-utils not installed) the
// association cannot be made: the question to try again names the tool that
// is missing, the first one the steps need. The real tools are started, from
// a search path that holds only what the test puts there.
TEST(AssociationFichier, UnOutilAbsentEstNomme)
{
    // An empty temporary folder becomes the only PATH entry, so no desktop tool can be found in
    // it.
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    TGardeEnvironnement path("PATH", QFile::encodeName(bin.path()));
    TGardeService executeur(ServiceExecuteurOutilBureau(), nullptr);
    TGardeService lecture(ServiceLectureOutilBureau(), nullptr);
    TEnregistreurMessages messages;
    // One yes is queued for each of the two messages that VerifierAssociation shows.
    messages.Reponses = {mrYes, mrYes};
    bool demander = true;
    VerifierAssociation(QStringLiteral(".dv5"), QStringLiteral("Dravolin"), QStringLiteral("Schéma Dravolin"), demander,
                        true, true);
    // The second message names the extension in upper case, the program file and xdg-mime, the
    // first tool the steps need. Answering yes to trying again leaves demander true.
    ASSERT_EQ(messages.Messages.size(), 2u);
    EXPECT_TRUE(messages.Messages[0].Texte.contains(QStringLiteral("( Aucun )")));
    EXPECT_EQ(messages.Messages[1].Texte,
              QStringLiteral("Impossible de réaliser l'association suivante: \r\rExtension: .DV5\r"
                             "Programme à associer: ")
                  + FichierProgramme()
                  + QStringLiteral("\r\rxdg-mime: programme introuvable (paquet xdg-utils)\r\r"
                                   "Voulez vous toujours essayer au prochain lancement ?"));
    EXPECT_TRUE(demander);

    // xdg-mime there (it succeeds whatever it is asked), xdg-desktop-menu
    // missing: that one is named.
    QFile outil(bin.filePath(QStringLiteral("xdg-mime")));
    ASSERT_TRUE(outil.open(QIODevice::WriteOnly));
    outil.write("#!/bin/sh\nexit 0\n");
    outil.close();
    // Without the execute bit, the PATH search would not find the script.
    outil.setPermissions(outil.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    QString raison;
    // With xdg-mime succeeding, the second step fails, and its reason comes back through the
    // optional out-parameter.
    EXPECT_FALSE(EcrireAssociation(QStringLiteral(".dv5"), QStringLiteral("Dravolin"), QStringLiteral("/opt/dravolin"),
                                   QStringLiteral("Schéma Dravolin"), &raison));
    EXPECT_EQ(raison, QStringLiteral("xdg-desktop-menu: programme introuvable (paquet xdg-utils)"));
}
