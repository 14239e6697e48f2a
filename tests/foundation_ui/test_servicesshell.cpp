/*
 * Tests the folder chooser and the check for a program already running. The fixture replaces the
 * folder chooser service with a lambda that records its caption and start folder and returns
 * Reponse, an empty answer standing for a cancel. SelectionnerDir is expected to return the chosen
 * folder with one trailing slash, start in the folder part of the initial path, fall back to the
 * caption "Rechercher un dossier", and warn about a folder where no file can be made only when its
 * last argument is true. A second test drives the default QFileDialog through the modal run, and a
 * last one swaps the program finder.
 */
#include "foundation/ui/servicesshell.h"

#include "support/echecsecriture.h"
#include "support/enregistreurmessages.h"

#include "executeurscripte.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ChoixDossier : public ::testing::Test
{
protected:
    TEnregistreurMessages Messages;
    QString Caption, Depart, Reponse;
    TGardeService<QString(QWidget*, const QString&, const QString&)> Choisisseur{
        ServiceChoisisseurDossier(), [this](QWidget*, const QString& caption, const QString& depart) {
            Caption = caption;
            Depart = depart;
            return Reponse;
        }};
};

}  // namespace

TEST_F(ChoixDossier, OKGivesTheFolderWithItsCaseAndASlash)
{
    QTemporaryDir temp;
    // The folder name has mixed case and a space; the result keeps both and gains one slash.
    const QString choisi = temp.path() + QStringLiteral("/Mon Dossier");
    QDir().mkpath(choisi);
    Reponse = choisi;
    TModalResult resultat = mrCancel;
    EXPECT_EQ(SelectionnerDir(nullptr, QStringLiteral("/home/Moi/plans/a.dv5"), QString(), resultat, true),
              choisi + u'/');
    EXPECT_EQ(resultat, mrOk);
    EXPECT_EQ(Caption, u"Rechercher un dossier");
    // The start folder is the folder part of the initial path: "a.dv5" is dropped and the slash
    // kept.
    EXPECT_EQ(Depart, u"/home/Moi/plans/");
    EXPECT_TRUE(Messages.Messages.empty());

    // An answer that already ends in a slash gets no second one, and a given caption replaces the
    // default.
    Reponse = choisi + u'/';
    EXPECT_EQ(SelectionnerDir(nullptr, QStringLiteral("/home/Moi/"), QStringLiteral("Dossier des blocs"), resultat,
                              false),
              choisi + u'/');
    EXPECT_EQ(Caption, u"Dossier des blocs");
    EXPECT_EQ(Depart, u"/home/Moi/");
}

TEST_F(ChoixDossier, CancelGivesTheInitialText)
{
    TModalResult resultat = mrOk;
    // On cancel the initial text comes back as given, with no slash added, and the result is
    // mrNone.
    EXPECT_EQ(SelectionnerDir(nullptr, QStringLiteral("/home/Moi/Plans"), QString(), resultat, true),
              u"/home/Moi/Plans");
    EXPECT_EQ(resultat, mrNone);
    EXPECT_TRUE(Messages.Messages.empty());
}

TEST_F(ChoixDossier, AFolderWhereNoFileCanBeMadeIsReportedWithItsReasonWhenAsked)
{
    const QString suite = QStringLiteral(".\rL'écriture des fichiers y sera donc impossible.\r"
                                         "Il est fortement recommandé d'utiliser un dossier ayant un accès complet");
    // A folder that refuses writing is read-only; root is made to respect it.
    QTemporaryDir temp;
    const QString lecture = temp.filePath(QStringLiteral("lecture"));
    ASSERT_TRUE(QDir().mkdir(lecture));
    QFile::setPermissions(lecture, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    TModalResult resultat = mrNone;
    {
        TSansPasseDroits commeTousLesAutres;
        ASSERT_TRUE(commeTousLesAutres.Actif());
        Reponse = lecture;
        // With the last argument false the read-only folder is returned without a word; with true
        // it is returned as well, with one warning.
        EXPECT_EQ(SelectionnerDir(nullptr, QString(), QString(), resultat, false), lecture + u'/');
        EXPECT_TRUE(Messages.Messages.empty());
        EXPECT_EQ(SelectionnerDir(nullptr, QString(), QString(), resultat, true), lecture + u'/');
    }
    // Write permission is given back so the temporary directory can be removed.
    QFile::setPermissions(lecture, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(resultat, mrOk);
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Kind, mtWarning);
    // The warning is the folder with its slash, two breaks, the reason, then the fixed advice in
    // suite.
    EXPECT_EQ(Messages.Messages[0].Texte, lecture + QStringLiteral("/: \r\rCe dossier est en lecture seule") + suite);

    // A folder that is not there is not read-only: the reason says so.
    Reponse = QStringLiteral("/nulle/part");
    // A missing folder is still returned with a slash, and its warning gives the not-found reason
    // instead.
    EXPECT_EQ(SelectionnerDir(nullptr, QString(), QString(), resultat, true), u"/nulle/part/");
    ASSERT_EQ(Messages.Messages.size(), 2u);
    EXPECT_EQ(Messages.Messages[1].Texte, QStringLiteral("/nulle/part/: \r\rFichier ou dossier introuvable") + suite);
}

// Without a chooser of its own, a folder dialog with the caption, starting in
// the folder, runs through ExecuterModal; the user types a subfolder and
// confirms, or cancels.
TEST(ChoixDossierParDefaut, FolderDialogThroughTheModalRun)
{
    TEnregistreurMessages messages;
    QTemporaryDir temp;
    QDir(temp.path()).mkpath(QStringLiteral("Mes Plans"));
    const QString depart = temp.path() + u'/';
    bool confirmer = true;
    QString legende, dossierVu;
    // Called for each modal dialog: it records the title and the folder shown, then types the
    // subfolder name and presses Return, or rejects when confirmer is false.
    TExecuteurScripte executeur([&](QDialog& d) {
        auto* dialogue = qobject_cast<QFileDialog*>(&d);
        ASSERT_NE(dialogue, nullptr);
        legende = dialogue->windowTitle();
        dossierVu = dialogue->directory().absolutePath() + u'/';
        if (!confirmer) {
            dialogue->reject();
            return;
        }
        auto* nom = dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nom, nullptr);
        QTest::keyClicks(nom, QStringLiteral("Mes Plans"));
        QTest::keyClick(nom, Qt::Key_Return);
    });
    TModalResult resultat = mrNone;
    EXPECT_EQ(SelectionnerDir(nullptr, depart + QStringLiteral("a.dv5"), QString(), resultat, false),
              depart + QStringLiteral("Mes Plans/"));
    EXPECT_EQ(resultat, mrOk);
    EXPECT_EQ(legende, u"Rechercher un dossier");
    EXPECT_EQ(dossierVu, depart);

    confirmer = false;
    // On reject the start text comes back unchanged with mrNone; the script has then handled two
    // dialogs.
    EXPECT_EQ(SelectionnerDir(nullptr, depart, QString(), resultat, false), depart);
    EXPECT_EQ(resultat, mrNone);
    EXPECT_EQ(executeur.NbDialogues, 2);
}

TEST(ProgrammeDejaLance, FoundThroughTheFinderWithItsWarning)
{
    TEnregistreurMessages messages;
    // With the default finder no program is found and no warning is given.
    EXPECT_EQ(ProgrammeDejaLance(QStringLiteral("Brazimonte"), true), 0u);
    {
        TGardeService chercheur(ServiceChercheurProgramme(),
                                [](const QString& titre) -> quintptr { return titre == u"Brazimonte" ? 42u : 0u; });
        EXPECT_EQ(ProgrammeDejaLance(QStringLiteral("Glanix"), true), 0u);
        EXPECT_EQ(ProgrammeDejaLance(QStringLiteral("Brazimonte"), false), 42u);
        EXPECT_TRUE(messages.Messages.empty());
        EXPECT_EQ(ProgrammeDejaLance(QStringLiteral("Brazimonte"), true), 42u);
    }
    EXPECT_EQ(ProgrammeDejaLance(QStringLiteral("Brazimonte"), true), 0u);  // the default finds none again
    ASSERT_EQ(messages.Messages.size(), 1u);
    // The only warning, from the call with the flag set, names the program title before the fixed
    // text.
    EXPECT_EQ(messages.Messages[0].Texte, u"Brazimonte: Ce programme est déjà en cours d'éxécution.\r"
                                          u"Utilisez la barre des tâches du bureau pour basculer.");
}
