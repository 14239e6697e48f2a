/*
 * Tests the about box that OuvrirDlgInfo opens, and the Internet window, by clicking their
 * widgets. Ouvrir registers a TExecuteurScripte callback that gets the dialog once it is shown,
 * runs the test's script on it, and checks that exactly one dialog was scripted. Results are read
 * afterwards from the recorded message boxes, the URLs and program starts kept by Ouvreur, the
 * clipboard, and the support zip. ContenuZip unpacks that zip with libzip into a name-to-content
 * map. PreparerIni writes two settings files: their secret values must come out blanked in the
 * zip, and the originals must stay untouched.
 */
#include "shell/apropos.h"

#include "foundation/associationfichier.h"
#include "foundation/erreurs.h"
#include "foundation/ui/vizozuvivorivod.h"
#include "shell/archivezip.h"

#include "courrielessai.h"
#include "foundation_ui/executeurscripte.h"
#include "support/echecsecriture.h"
#include "support/ecranxvfb.h"
#include "support/fauxouvreur.h"
#include "support/legendes.h"
#include "support/ouvreurenregistreur.h"
#include "support/texteanglais.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <zip.h>

namespace {

// A file that cannot be opened reads as an empty array, so it compares unequal to any non-empty
// expected content.
QByteArray LireFichier(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void EcrireFichier(const QString& chemin, const QByteArray& texte)
{
    // Parent folders are made first, so nested paths such as docs/plan.dv5 under the temporary
    // root can be written.
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    // A fatal assertion here only leaves this helper; the calling test goes on, with the failure
    // recorded.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texte);
}

/// Entry name -> content of a zip archive.
std::map<QString, QByteArray> ContenuZip(const QString& chemin)
{
    std::map<QString, QByteArray> contenu;
    int err = 0;
    // An archive that cannot be opened gives an empty map, so the later size and count checks fail
    // instead of crashing.
    zip_t* z = zip_open(QFile::encodeName(chemin).constData(), ZIP_RDONLY, &err);
    if (!z)
        return contenu;
    // Each entry is read by index: the stat gives its name and uncompressed size, the buffer is
    // sized to that, and zip_fread fills it.
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(i), 0, &st);
        QByteArray data(qsizetype(st.size), '\0');
        zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
        zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        contenu[QString::fromUtf8(st.name)] = data;
    }
    zip_close(z);
    return contenu;
}

// A null button fails the assertion and no click is sent; otherwise the click lands 6 pixels in
// from the left edge, half way down.
void Cliquer(QAbstractButton* b)
{
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

/// The about box opened from the Tools menu's opener, driven through its widgets.
class AProposTest : public CourrielTest
{
protected:
    // Collects the URLs and program starts that the dialogs ask for; the tests clear it or read it
    // after their clicks.
    TOuvreurEnregistreur Ouvreur;

    void Ouvrir(const QString& document, std::function<void(TDlgInfo&)> script)
    {
        TExecuteurScripte executeur([&](QDialog& d) {
            // The cast checks that the dialog shown is the about box before the script is run on
            // it.
            auto* dlg = dynamic_cast<TDlgInfo*>(&d);
            ASSERT_NE(dlg, nullptr);
            script(*dlg);
        });
        OuvrirDlgInfo(nullptr, document);
        // Message boxes go through Messages and are not counted here, so any second real dialog
        // fails this check.
        EXPECT_EQ(executeur.NbDialogues, 1);
    }

    // Only smtp2's value is to be blanked in the zip copy ("smtp2=moi" stays, "smtp2=motdepasse"
    // becomes "smtp2=").
    const QByteArray IniProgramme = "[Options]\r\nCouleur=12\r\n[EnvoiMail]\r\nsmtp1=moi\r\nsmtp2=motdepasse\r\n";
    // The key is matched whatever its case and spacing: " enc3 = autre" must become " enc3 =" and
    // "ENC2=cle-secrete" must become "ENC2=", while enc4 keeps its value.
    const QByteArray IniFamille = "[Divers]\r\nENC2=cle-secrete\r\n enc3 = autre\r\nenc4=garde\r\n";

    void PreparerIni()
    {
        // The two files go into two different folders given by DossierFichiersIni, so the zip
        // gathers settings from both.
        EcrireFichier(DossierFichiersIni(2) + QStringLiteral("Dravolin_option.ini"), IniProgramme);
        EcrireFichier(DossierFichiersIni(0) + QStringLiteral("ferolane.ini"), IniFamille);
    }
};

TEST_F(AProposTest, LeZipSAVPorteLesFichiersINISansLeursSecretsEtLeDocumentSeulementCoche)
{
    PreparerIni();
    const QString plan = Dossiers.Racine() + QStringLiteral("docs/plan.dv5");
    EcrireFichier(plan, "<< Schéma >>\r\n");

    // One pass leaves the document box unticked and one ticks it, giving 2 and 3 zip entries
    // respectively.
    for (const bool cocher : {false, true}) {
        // Records from the previous pass are cleared so that the counts of one message and one URL
        // hold for each pass.
        Messages.Messages.clear();
        Ouvreur.Urls.clear();
        QString zip;
        Ouvrir(plan, [&](TDlgInfo& d) {
            EXPECT_TRUE(d.CBFichier->isEnabled());
            EXPECT_TRUE(d.CBFichier->text().startsWith(QStringLiteral("plan.dv5: ")));
            if (cocher)
                Cliquer(d.CBFichier);
            Cliquer(d.BitBtn5);
            // The path of the zip is read from the dialog after the zip button is clicked, while
            // the dialog is still open.
            zip = d.FichierZIPIni;
        });
        ASSERT_EQ(QFileInfo(zip).fileName(), QStringLiteral("Dravolin_Personnalisation.zip"));
        const auto contenu = ContenuZip(zip);
        ASSERT_EQ(contenu.count(QStringLiteral("Dravolin_option.ini")), 1U);
        ASSERT_EQ(contenu.count(QStringLiteral("ferolane.ini")), 1U);
        EXPECT_EQ(contenu.at(QStringLiteral("Dravolin_option.ini")),
                  QByteArray("[Options]\r\nCouleur=12\r\n[EnvoiMail]\r\nsmtp1=moi\r\nsmtp2=\r\n"));
        EXPECT_EQ(contenu.at(QStringLiteral("ferolane.ini")),
                  QByteArray("[Divers]\r\nENC2=\r\n enc3 =\r\nenc4=garde\r\n"));
        EXPECT_EQ(contenu.count(QStringLiteral("plan.dv5")), cocher ? 1U : 0U);
        EXPECT_EQ(contenu.size(), cocher ? 3U : 2U);
        // The user's files are left as they were.
        EXPECT_EQ(LireFichier(DossierFichiersIni(2) + QStringLiteral("Dravolin_option.ini")), IniProgramme);
        EXPECT_EQ(LireFichier(DossierFichiersIni(0) + QStringLiteral("ferolane.ini")), IniFamille);
        ASSERT_EQ(Messages.Messages.size(), 1U);
        EXPECT_TRUE(Messages.Messages[0].Texte.startsWith(
            QStringLiteral("Dravolin_Personnalisation.zip: \rCe fichier ZIP est à envoyer au SAV, par mail.")));
        ASSERT_EQ(Ouvreur.Urls.size(), 1U);
        // The one URL opened is the folder that holds the zip.
        EXPECT_EQ(Ouvreur.Urls[0], QUrl::fromLocalFile(QFileInfo(zip).absolutePath()));
    }
}

// The box that puts the document into the support zip names it, an "&" of
// its name shown once.
TEST_F(AProposTest, LaCaseDuDocumentLeNommeTelQuel)
{
    const QString plan = Dossiers.Racine() + QStringLiteral("docs/R&D.dv5");
    EcrireFichier(plan, "<< Schéma >>\r\n");
    Ouvrir(plan, [&](TDlgInfo& d) {
        // In a Qt button label "&" marks a shortcut, so a raw "R&D" would show as "RD"; the check
        // is that the name appears unchanged.
        EXPECT_EQ(essai::TexteMontre(d.CBFichier), QStringLiteral("R&D.dv5: Inclure ce fichier dans le fichier ZIP"));
        d.reject();
    });
}

// A support zip that cannot be made says why, in French, and leaves none of
// the copies of the settings files it was made of.
TEST_F(AProposTest, UnZipSAVQuiEchoueDitPourquoiEtNeLaissePasSesCopies)
{
    PreparerIni();
    const QString temp = DossierTemporaire();
    struct TCas
    {
        const char* Nom;
        QString Occupant;  // the file planted in the way
        const char* Raison;
    };
    const TCas table[] = {
        // The archive's name taken by a folder: the copies were made.
        {"archive", temp + QStringLiteral("Dravolin_Personnalisation.zip/dedans"),
         "Suppression impossible: Le chemin désigne un dossier"},
        // The copies' folder taken by a file.
        {"copies", temp + QStringLiteral("SAV"), "Création du dossier impossible: Le fichier existe déjà"},
    };
    for (const TCas& c : table) {
        SCOPED_TRACE(c.Nom);
        Messages.Messages.clear();
        // The occupant is planted before the dialog opens, so zip creation meets it at the step
        // named by the case.
        EcrireFichier(c.Occupant, "occupé");
        Ouvrir(QString(), [&](TDlgInfo& d) {
            Cliquer(d.BitBtn5);
            // After a failure the dialog keeps no zip path.
            EXPECT_TRUE(d.FichierZIPIni.isEmpty());
        });
        ASSERT_EQ(Messages.Messages.size(), 1U);
        const QString m = Messages.Messages[0].Texte;
        EXPECT_EQ(Messages.Messages[0].Kind, mtWarning);
        EXPECT_TRUE(m.contains(QStringLiteral("Erreur lors de la création du fichier ZIP"))) << m.toStdString();
        EXPECT_TRUE(m.endsWith(QString::fromUtf8(c.Raison))) << m.toStdString();
        // The test takes an empty result from TexteAnglais as meaning no English text is left in
        // the message.
        EXPECT_EQ(TexteAnglais(m), QString()) << m.toStdString();
        // No copies' folder may remain after the failure.
        EXPECT_FALSE(QFileInfo(temp + QStringLiteral("SAV")).isDir());
        EXPECT_TRUE(Ouvreur.Urls.empty());
        // The temporary folder is emptied so that the next case does not meet the previous
        // occupant.
        QDir(temp).removeRecursively();
    }
}

TEST(CopierIniSansSecrets, UneCopieQuiNePeutSEcrireEstUneErreur)
{
    // The copy of a settings file for the support, on a full disk: an error
    // with the reason, never an empty copy put in place.
    QTemporaryDir d;
    const QString source = d.filePath(QStringLiteral("reglages.ini"));
    const QString copie = d.filePath(QStringLiteral("copie.ini"));
    for (const QString& f : {source, copie}) {
        QFile ecrit(f);
        ASSERT_TRUE(ecrit.open(QIODevice::WriteOnly));
        ecrit.write(f == source ? "[Mail]\r\nsmtp2=secret\r\nnom=valeur\r\n" : "ancienne copie");
    }
    QString message = QStringLiteral("<aucune erreur>");
    {
        // With files limited to 16 bytes, the blanked copy "[Mail]\r\nsmtp2=\r\nnom=valeur\r\n"
        // (27 bytes) cannot be written. The inner scope lifts the limit before the copy is read
        // back.
        TTailleLimitee limite(16);
        ASSERT_TRUE(limite.Active());
        try {
            CopierIniSansSecrets(source, copie);
        } catch (const EErreurFichier& e) {
            message = e.Message();
        }
    }
    EXPECT_TRUE(message.contains(QStringLiteral("Fichier trop grand"))) << message.toStdString();
    QFile lu(copie);
    ASSERT_TRUE(lu.open(QIODevice::ReadOnly));
    // A failed copy leaves the earlier copy as it was.
    EXPECT_EQ(lu.readAll(), QByteArray("ancienne copie"));
}

TEST_F(AProposTest, SansDocumentLaCaseEstGriseeEtLesInformationsDisentLeCompte)
{
    PreparerIni();
    Ouvrir(QString(), [&](TDlgInfo& d) {
        EXPECT_FALSE(d.CBFichier->isEnabled());
        // The label ends with the build kind and the pointer size in bits; 8-byte pointers give "
        // [ Release/64 bits ]".
        EXPECT_TRUE(d.Lab36->text().endsWith(QStringLiteral(" [ Release/") + QString::number(QT_POINTER_SIZE * 8)
                                             + QStringLiteral(" bits ]")));
        EXPECT_EQ(d.LabIni3->text(), QStringLiteral("Fichier absent"));
        EXPECT_TRUE(d.Memo1->isHidden());
        // The expected suffix follows EstAdministrateur, so the test holds under either kind of
        // account.
        const QString compte = EstAdministrateur() ? QStringLiteral("( Compte administrateur )")
                                                   : QStringLiteral("( Compte non administrateur )");
        EXPECT_TRUE(d.LabUser->text().endsWith(compte)) << d.LabUser->text().toStdString();
        QStringList l;
        d.ListerInformations(l);
        EXPECT_EQ(l.front(), QStringLiteral("Dravolin"));
        // The list starts with the program name and ends with the same text as LabWin1c.
        EXPECT_EQ(l.back(), d.LabWin1c->text());
        EXPECT_TRUE(l.contains(QStringLiteral("Utilisateur:") + d.LabUser->text()));
        Cliquer(d.BitBtn4);
        // BitBtn4 puts the list on the clipboard, one item per line.
        EXPECT_EQ(QGuiApplication::clipboard()->text(), l.join(u'\n'));
        Cliquer(d.BitBtn5);
        // With no document only the two settings files are packed.
        EXPECT_EQ(ContenuZip(d.FichierZIPIni).size(), 2U);
    });
}

TEST_F(AProposTest, CaptureLancePremierOutilTrouveSinonDitQuIlEstIntrouvable)
{
    QTemporaryDir chemin;
    // PATH points to an empty folder, so no screenshot tool is found; the first one looked for,
    // gnome-screenshot, is named as missing.
    TGardeEnvironnement path("PATH", chemin.path().toUtf8());
    Ouvrir(QString(), [&](TDlgInfo& d) {
        Cliquer(d.BitBtn7);
        ASSERT_EQ(Messages.Messages.size(), 1U);
        EXPECT_EQ(Messages.Messages[0].Texte, QStringLiteral("gnome-screenshot: \rCe fichier est introuvable"));
        EXPECT_TRUE(Ouvreur.Demarrages.empty());
        for (const char* nom : {"scrot", "flameshot"}) {
            const QString outil = chemin.filePath(QString::fromLatin1(nom));
            EcrireFichier(outil, "#!/bin/sh\n");
            // Only owner read and execute are set, which is enough for the tools to be found as
            // executables.
            QFile::setPermissions(outil, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
        Cliquer(d.BitBtn7);
        ASSERT_EQ(Ouvreur.Demarrages.size(), 1U);
        // Both scrot and flameshot exist, yet flameshot is started, so the search tries flameshot
        // before scrot.
        EXPECT_EQ(Ouvreur.Demarrages[0].Programme, chemin.filePath(QStringLiteral("flameshot")));
    });
}

TEST_F(AProposTest, GenererDemandeEtSonErreurEstSignaleeLaBoiteResteOuverte)
{
    // The answers are used in order. The first No stops after the question (1 message); the Yes
    // leads to two more messages, the last an error, while the dialog stays open.
    Messages.Reponses = {mrNo, mrYes};
    Ouvrir(QString(), [&](TDlgInfo& d) {
        Cliquer(d.Button1);
        EXPECT_EQ(Messages.Messages.size(), 1U);
        Cliquer(d.Button1);
        ASSERT_EQ(Messages.Messages.size(), 3U);
        EXPECT_TRUE(Messages.Messages[0].Texte.startsWith(QStringLiteral("Cela va générer une erreur logicielle")));
        EXPECT_EQ(Messages.Messages[2].Kind, mtError);
        EXPECT_TRUE(d.isVisible());
    });
}

TEST_F(AProposTest, CliquerLesCreditsRalentitPuisRetablitEtLesExplorerOuvrentLesDossiers)
{
    Ouvrir(QString(), [&](TDlgInfo& d) {
        // The credits scroll timer runs at 20 ms; a click on the text switches it to 100 ms, and a
        // second click switches it back.
        EXPECT_EQ(d.TimerSP->interval(), 20);
        QTest::mouseClick(d.SP->viewport(), Qt::LeftButton);
        EXPECT_EQ(d.TimerSP->interval(), 100);
        QTest::mouseClick(d.SP->viewport(), Qt::LeftButton);
        EXPECT_EQ(d.TimerSP->interval(), 20);
        EXPECT_TRUE(d.SP->toPlainText().endsWith(QStringLiteral("Le schmilblick avance...")));
        // The third click on the header adds the author's lines.
        const QString auteur = QStringLiteral(" -+-+-+- AUTEUR -+-+-+- ");
        // The count is checked before each click, so it stays at 1 through the first two clicks
        // and becomes 2 after the third.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(d.SP->toPlainText().count(auteur), 1);
            QTest::mouseClick(d.Label5, Qt::LeftButton);
        }
        EXPECT_EQ(d.SP->toPlainText().count(auteur), 2);
        Cliquer(d.Button5);
        ASSERT_EQ(Ouvreur.Urls.size(), 1U);
        EXPECT_EQ(Ouvreur.Urls[0], QUrl::fromLocalFile(DossierFichiersIni(2)));
    });
}

TEST_F(AProposTest, LeContactDuDistributeurPasseParLeProgrammeDeMessagerie)
{
    // xdg keeps the arguments of the mail call; AttendreFin waits until that call has ended.
    TXdgEmailFactice xdg;
    TDlgInternet dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    Cliquer(dlg.BitBtn13);
    EXPECT_TRUE(xdg.AttendreFin());
    // The send is recorded as going through tmMAPI, with the default body and a subject that
    // starts with the program name.
    EXPECT_EQ(OptionEnvoiMail.Methode, tmMAPI);
    EXPECT_EQ(OptionEnvoiMail.Corps, QStringLiteral("< Votre message >"));
    EXPECT_TRUE(OptionEnvoiMail.Sujet.startsWith(QStringLiteral("Dravolin ( ")));
    EXPECT_TRUE(OptionEnvoiMail.Erreur.isEmpty()) << OptionEnvoiMail.Erreur.toStdString();
    EXPECT_FALSE(xdg.Arguments().isEmpty());
    Cliquer(dlg.BtnURL1);
    ASSERT_EQ(Ouvreur.Urls.size(), 1U);
    EXPECT_EQ(Ouvreur.Urls[0].scheme(), QStringLiteral("https"));
}

// On a real display, the Internet resources window hands its pages to the
// desktop's opener (xdg-open) and does not wait for it: the click returns
// while the opener runs and the window answers meanwhile; a page opened says
// nothing. The author's contact page that no browser takes is told once,
// "Navigateur Internet non trouvé".
TEST_F(AProposTest, OuvreurBureauDeLaFenetreInternet)
{
    // Skipped without a real display. The URL service is set to null for this scope, so the pages
    // go to the desktop opener that faux controls.
    EXIGER_ECRAN_REEL();
    TGardeService<bool(const QUrl&)> bureau(ServiceOuvrirUrl(), nullptr);
    TFauxOuvreur faux;
    TDlgInternet dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));

    // The next opener call exits with status 0 and is held until Liberer. No finished call right
    // after the click shows that the click did not wait.
    faux.Definir(0, {}, true);
    Cliquer(dlg.BtnURL1);
    EXPECT_TRUE(faux.Finis().isEmpty());
    faux.AttendreRetenu();
    // The author's contact asks first: declined, nothing opens.
    Messages.Reponses = {mrNo};
    // While the first opener is held, the window still answers: the contact button asks a yes/no
    // question, and the answer No leaves the message count at 1.
    Cliquer(dlg.BitBtn14);
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Buttons, mbYesNo);
    faux.Liberer();
    EXPECT_TRUE(faux.AttendreFin());
    EXPECT_EQ(Messages.Messages.size(), 1u);

    Messages.Messages.clear();
    Messages.Reponses = {mrYes};
    // This opener exits with status 3. The error box comes after the click has returned, hence the
    // wait on the message count.
    faux.Definir(3, "xdg-open: no method available for opening 'https://www.lemaroz.example/contact'\n");
    Cliquer(dlg.BitBtn14);
    EXPECT_TRUE(AttendreQue([&] { return Messages.Messages.size() > 1; }));
    EXPECT_TRUE(faux.AttendreFin());
    ASSERT_EQ(Messages.Messages.size(), 2u);
    EXPECT_EQ(Messages.Messages[1].Texte, u"Navigateur Internet non trouvé");
    EXPECT_EQ(Messages.Messages[1].Kind, mtError);
    const QStringList appels = faux.Appels();
    // Two calls: the first page, then the contact page.
    ASSERT_EQ(appels.size(), 2);
    EXPECT_EQ(appels[0], u"https://www.lemaroz.example/");
    EXPECT_TRUE(appels[1].startsWith(QStringLiteral("http"))) << appels[1].toStdString();
}

TEST_F(AProposTest, Capture)
{
    // Runs only when DRAVOLIN_CAPTURE names a folder. Pages 2 and 3 are selected as tabs 3 and 4,
    // given 50 ms to paint, then saved as images.
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    if (dossier.isEmpty())
        GTEST_SKIP() << "DRAVOLIN_CAPTURE names no folder";
    Ouvrir(QString(), [&](TDlgInfo& d) {
        d.resize(820, 560);
        for (int page : {2, 3}) {
            d.JPP->SelectionnerTabSheet(page + 1);
            QTest::qWait(50);
            d.grab().save(dossier + QStringLiteral("/apropos_%1.png").arg(page));
        }
    });
}

}  // namespace
