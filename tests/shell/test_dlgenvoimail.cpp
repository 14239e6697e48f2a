#include "shell/dlgenvoimail.h"

#include "foundation/ui/envoiparmail.h"
#include "foundation/ui/saisienombre.h"
#include "shell/archivezip.h"

#include "courrielessai.h"
#include "foundation_ui/executeurscripte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

/// The e-mail dialog opened as the editor window opens it, on a document
/// plan.dv5, and driven by the user through its widgets.
class DialogueMail : public CourrielTest
{
protected:
    DialogueMail()
    {
        Plan = Dossiers.Racine() + QStringLiteral("docs/plan.dv5");
        QDir().mkpath(QFileInfo(Plan).path());
        QFile f(Plan);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<< Schéma Dravolin >>\r\n");
    }

    /// Sends plan.dv5 by e-mail; the script plays the user in the dialog.
    int Envoyer(std::function<void(TDlgEnvoiMail&)> script)
    {
        TExecuteurScripte executeur([&](QDialog& d) {
            auto* dlg = dynamic_cast<TDlgEnvoiMail*>(&d);
            ASSERT_NE(dlg, nullptr);
            script(*dlg);
        });
        EnvoyerFichierParMail(nullptr, Plan, QStringLiteral("Le schéma: plan.dv5"));
        return executeur.NbDialogues;
    }

    static void Cliquer(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }
    static void Taper(QWidget* w, const QString& texte)
    {
        w->setFocus();
        QTest::keyClicks(w, texte);
    }

    static void ParametresMail(const QList<std::pair<QString, QString>>& valeurs)
    {
        TIniFile ini(NomFichierIni(0));
        for (const auto& [cle, valeur] : valeurs)
            ini.WriteString(QStringLiteral("EnvoiMail"), cle, valeur);
    }

    QString Plan;

private:
    TGardeService<void(QWidget*, const TEnvoiParMail&)> FEnvoi{ServiceEnvoiParMail(), OuvrirEnvoiParMail};
};

}  // namespace

// The dialog shows the archive made of the document and, with the automatic
// subject on, "Fichier: " + the document's name; ticking the box again puts
// the bare name. Cancel writes nothing.
TEST_F(DialogueMail, OpensOnTheArchiveWithTheAutomaticSubject)
{
    ParametresMail({{"Sm", "1"}, {"Su", "ancien sujet"}, {"Me", "0"}});
    const int n = Envoyer([](TDlgEnvoiMail& dlg) {
        EXPECT_EQ(dlg.windowTitle(), u"Envoyer le fichier par mail");
        EXPECT_EQ(dlg.LabFichier->text(), DossierTemporaire() + QStringLiteral("plan.zip"));
        EXPECT_EQ(dlg.LabContenu->text(), u"Le schéma: plan.dv5");
        EXPECT_EQ(dlg.CBox->currentText(), u"MAPI");
        EXPECT_EQ(dlg.LabInfo1->text(), u"Utilisation de la messagerie");
        EXPECT_FALSE(dlg.Edit01->isEnabled());
        EXPECT_FALSE(dlg.SNPort->isEnabled());
        EXPECT_TRUE(dlg.CBOp1->isChecked());
        EXPECT_EQ(dlg.Edit4->text(), u"Fichier: plan.dv5");
        Cliquer(dlg.CBOp1);
        EXPECT_EQ(dlg.Edit4->text(), u"Fichier: plan.dv5");
        Cliquer(dlg.CBOp1);
        EXPECT_EQ(dlg.Edit4->text(), u"plan.dv5");
        Cliquer(dlg.BitBtn2);
    });
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(QFileInfo(DossierTemporaire() + QStringLiteral("plan.zip")).isFile());
    EXPECT_TRUE(SectionMail().contains(QStringLiteral("Su=ancien sujet")));
}

// On a fresh account the dialog opens at a size its layout can hold, and
// the size it keeps for the next time is that one.
TEST_F(DialogueMail, OpensAtAUsableSizeOnAFreshAccount)
{
    for (int fois = 0; fois < 2; ++fois) {
        SCOPED_TRACE(fois);
        Envoyer([](TDlgEnvoiMail& dlg) {
            const QSize minimum = dlg.minimumSizeHint();
            EXPECT_GE(dlg.width(), std::max(minimum.width(), 300));
            EXPECT_GE(dlg.height(), std::max(minimum.height(), 200));
            Cliquer(dlg.BitBtn2);
        });
    }
}

// OK stores the fields: the body as its lines each followed by "·", the
// section in its order, "smtp2" empty and the password in the secret store,
// nowhere else; the next opening shows them back.
TEST_F(DialogueMail, OKStoresTheSettingsAndThePasswordApart)
{
    ParametresMail({{"Me", "0"}});
    Envoyer([this](TDlgEnvoiMail& dlg) {
        Taper(dlg.Edit1, QStringLiteral("a@exemple.fr"));
        Taper(dlg.Memo, QStringLiteral("l1"));
        QTest::keyClick(dlg.Memo, Qt::Key_Return);
        QTest::keyClicks(dlg.Memo, QStringLiteral("l2"));
        dlg.CBox->setFocus();
        QTest::keyClick(dlg.CBox, Qt::Key_Down);
        EXPECT_EQ(dlg.CBox->currentText(), u"SMTP");
        EXPECT_EQ(dlg.LabInfo2->text(), u"un serveur de courrier SMTP");
        ASSERT_TRUE(dlg.Edit01->isEnabled());
        Taper(dlg.Edit01, QStringLiteral("jean"));
        Taper(dlg.Edit02, QStringLiteral("mdp-secret"));
        Taper(dlg.Edit03, QStringLiteral("smtp.exemple.fr"));
        dlg.SNPort->E->selectAll();
        Taper(dlg.SNPort->E, QStringLiteral("587"));
        EXPECT_EQ(dlg.Edit02->displayText(), QString(10, u'*'));
        Cliquer(dlg.BitBtn1);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    });
    EXPECT_EQ(SectionMail(), (QStringList{"Me=1", "aTo=a@exemple.fr", "aCC=", "aBCC=", QStringLiteral("Co=l1·l2·"),
                                          "Su=", "Sn=", "Se=", "Cr=0", "Sm=0", "smtp1=jean",
                                          "smtp2=", "smtp3=smtp.exemple.fr", "smtp4=587"}));
    EXPECT_EQ(Coffre.Secrets.value(NomSecretSMTP), u"mdp-secret");
    EXPECT_TRUE(FichiersContenant(Dossiers.Racine(), "mdp-secret").isEmpty());

    Envoyer([](TDlgEnvoiMail& dlg) {
        EXPECT_EQ(dlg.Memo->toPlainText(), u"l1\nl2");
        EXPECT_EQ(dlg.CBox->currentText(), u"SMTP");
        EXPECT_EQ(dlg.Edit02->text(), u"mdp-secret");
        EXPECT_EQ(dlg.SNPort->ValeurI(), 587);
        Cliquer(dlg.BitBtn2);
    });
}

// Outlook stays in the list though it cannot send here, so a stored choice of
// it reads back; a stored value the list does not hold shows the mail program,
// which is what sends then, and is kept as it was.
TEST_F(DialogueMail, StoredWaysReadBack)
{
    for (const auto& [stocke, affiche, info] : {std::tuple{"2", "Outlook", "Utilisation du logiciel Outlook"},
                                                std::tuple{"5", "MAPI", "Utilisation de la messagerie"}}) {
        ParametresMail({{"Me", stocke}});
        Envoyer([&](TDlgEnvoiMail& dlg) {
            EXPECT_EQ(dlg.CBox->currentText(), QString::fromUtf8(affiche));
            EXPECT_EQ(dlg.LabInfo1->text(), QString::fromUtf8(info));
            EXPECT_FALSE(dlg.Edit03->isEnabled());
            Cliquer(dlg.BitBtn1);
        });
        EXPECT_TRUE(SectionMail().contains(QStringLiteral("Me=") + stocke)) << stocke;
    }
}

TEST_F(DialogueMail, AnEmptyRecipientIsRefused)
{
    TXdgEmailFactice xdg;
    Envoyer([&](TDlgEnvoiMail& dlg) {
        Cliquer(dlg.BitBtn4);
        ASSERT_EQ(Messages.Messages.size(), 1u);
        EXPECT_EQ(Messages.Messages[0].Texte, u"Le destinataire ne peut être vide");
        EXPECT_EQ(Messages.Messages[0].Kind, mtWarning);
        EXPECT_TRUE(dlg.LabBilan->text().isEmpty());
        Cliquer(dlg.BitBtn2);
    });
    EXPECT_EQ(xdg.NbAppels(), 0);
}

// A failed send is told in the result line and the dialog stays for another
// try; sending writes no settings.
TEST_F(DialogueMail, ResultOfEachTry)
{
    TXdgEmailFactice xdg;
    ParametresMail({{"Me", "0"}});
    Envoyer([&](TDlgEnvoiMail& dlg) {
        Taper(dlg.Edit1, QStringLiteral("inconnu@exemple.fr"));
        xdg.Code(14);
        Cliquer(dlg.BitBtn4);
        EXPECT_TRUE(xdg.AttendreFin());
        EXPECT_EQ(dlg.LabBilan->text(), u"Erreur lors de l'envoi de l'email.");
        EXPECT_EQ(dlg.ImFin->pixmap().toImage(), dlg.ImKO->pixmap().toImage());
        EXPECT_EQ(TextesMessages(),
                  QStringList{"Erreur lors de l'envoi de l'email.\n\rErreur MAPI code 14: Destinataire inconnu"});
        xdg.Code(0);
        Cliquer(dlg.BitBtn4);
        EXPECT_TRUE(xdg.AttendreFin());
        EXPECT_EQ(dlg.LabBilan->text(), u"Mail envoyé avec succès");
        EXPECT_EQ(dlg.ImFin->pixmap().toImage(), dlg.ImOK->pixmap().toImage());
        EXPECT_TRUE(dlg.isVisible());
        Cliquer(dlg.BitBtn2);
    });
    EXPECT_EQ(xdg.NbAppels(), 2);
    EXPECT_TRUE(xdg.Arguments().contains(DossierTemporaire() + QStringLiteral("plan.zip")));
    EXPECT_EQ(SectionMail(), QStringList{"Me=0"});
}

// The mail program may take long (some stay until the user closes them):
// the click returns at once, the dialog says the send is under way and takes
// no second one meanwhile, and the window goes on; the success is told only
// once the mail program has ended.
TEST_F(DialogueMail, MailProgramRunsWhileTheWindowGoesOn)
{
    TXdgEmailFactice xdg;
    ParametresMail({{"Me", "0"}});
    Envoyer([&](TDlgEnvoiMail& dlg) {
        Taper(dlg.Edit1, QStringLiteral("a@exemple.fr"));
        xdg.Definir(0, {}, true);
        Cliquer(dlg.BitBtn4);
        EXPECT_TRUE(Messages.Messages.empty());
        EXPECT_EQ(dlg.LabBilan->text(), u"Envoi du mail en cours...");
        EXPECT_EQ(dlg.ImFin->pixmap().toImage(), dlg.ImSab->pixmap().toImage());
        EXPECT_FALSE(dlg.BitBtn4->isEnabled());
        xdg.AttendreRetenu();
        Cliquer(dlg.BitBtn4);
        Taper(dlg.Edit4, QStringLiteral("Le plan"));
        EXPECT_EQ(dlg.Edit4->text(), u"Le plan");
        EXPECT_TRUE(Messages.Messages.empty());

        xdg.Liberer();
        EXPECT_TRUE(xdg.AttendreFin());
        EXPECT_EQ(TextesMessages(), QStringList{"Message envoyé avec MAPI."});
        EXPECT_EQ(dlg.LabBilan->text(), u"Mail envoyé avec succès");
        EXPECT_EQ(dlg.ImFin->pixmap().toImage(), dlg.ImOK->pixmap().toImage());
        EXPECT_TRUE(dlg.BitBtn4->isEnabled());
        EXPECT_TRUE(OptionEnvoiMail.Erreur.isEmpty());
        Cliquer(dlg.BitBtn2);
    });
    EXPECT_EQ(xdg.Appels().size(), 1);
}

// A mail program that fails after a while (here once let go, by its status
// or by a signal) is told then: the error box with the mail system's code,
// Erreur, the result line; the dialog takes a send again.
TEST_F(DialogueMail, MailProgramFailingLateIsTold)
{
    TXdgEmailFactice xdg;
    ParametresMail({{"Me", "0"}});
    const std::pair<QByteArray, const char*> cas[] = {{"3", "Erreur MAPI code 26: Non disponible sur ce poste"},
                                                      {"signal", "Erreur MAPI code 3: Erreur de connexion"}};
    Envoyer([&](TDlgEnvoiMail& dlg) {
        Taper(dlg.Edit1, QStringLiteral("a@exemple.fr"));
        for (const auto& [statut, texte] : cas) {
            SCOPED_TRACE(statut.constData());
            Messages.Messages.clear();
            xdg.Definir(statut, {}, true);
            Cliquer(dlg.BitBtn4);
            xdg.AttendreRetenu();
            EXPECT_TRUE(Messages.Messages.empty());
            EXPECT_EQ(dlg.LabBilan->text(), u"Envoi du mail en cours...");
            xdg.Liberer();
            EXPECT_TRUE(xdg.AttendreFin());
            const QString attendu = QString::fromUtf8(texte);
            EXPECT_EQ(TextesMessages(),
                      QStringList{QStringLiteral("Erreur lors de l'envoi de l'email.\n\r") + attendu});
            EXPECT_EQ(OptionEnvoiMail.Erreur, QStringLiteral("Erreur") + attendu);
            EXPECT_EQ(dlg.LabBilan->text(), u"Erreur lors de l'envoi de l'email.");
            EXPECT_EQ(dlg.ImFin->pixmap().toImage(), dlg.ImKO->pixmap().toImage());
            EXPECT_TRUE(dlg.BitBtn4->isEnabled());
        }
        Cliquer(dlg.BitBtn2);
    });
    ASSERT_FALSE(Messages.Messages.empty());
    EXPECT_EQ(Messages.Messages.back().Kind, mtError);
}

// The dialog closed while its mail program runs: the result is still told by
// its box, and nothing of the dialog gone is touched (the sanitizers would
// see it).
TEST_F(DialogueMail, MailProgramOutlivesItsDialog)
{
    TXdgEmailFactice xdg;
    ParametresMail({{"Me", "0"}});
    xdg.Definir(14, {}, true);
    Envoyer([&](TDlgEnvoiMail& dlg) {
        Taper(dlg.Edit1, QStringLiteral("inconnu@exemple.fr"));
        Cliquer(dlg.BitBtn4);
        Cliquer(dlg.BitBtn2);
    });
    xdg.AttendreRetenu();
    EXPECT_TRUE(Messages.Messages.empty());
    xdg.Liberer();
    EXPECT_TRUE(xdg.AttendreFin());
    EXPECT_EQ(TextesMessages(),
              QStringList{"Erreur lors de l'envoi de l'email.\n\rErreur MAPI code 14: Destinataire inconnu"});
    EXPECT_EQ(OptionEnvoiMail.Erreur, u"ErreurErreur MAPI code 14: Destinataire inconnu");
}

// By SMTP the sender's name becomes the login; the archive arrives.
TEST_F(DialogueMail, SendingBySmtpSignsWithTheLogin)
{
    TPuitsSMTP puits({});
    ParametresMail({{"Me", "1"},
                    {"smtp1", "jean.dupont"},
                    {"smtp3", "127.0.0.1"},
                    {"smtp4", QString::number(puits.Port())},
                    {"Se", "jean@exemple.fr"},
                    {"Sn", "Jean"}});
    Envoyer([&](TDlgEnvoiMail& dlg) {
        EXPECT_EQ(dlg.Edit0a->text(), u"Jean");
        Taper(dlg.Edit1, QStringLiteral("a@exemple.fr"));
        Cliquer(dlg.BitBtn4);
        EXPECT_EQ(dlg.LabBilan->text(), u"Mail envoyé avec succès") << OptionEnvoiMail.Erreur.toStdString();
        Cliquer(dlg.BitBtn2);
    });
    const QJsonObject m = puits.Evenements(QStringLiteral("data")).value(0);
    EXPECT_EQ(Entete(m, QStringLiteral("from")), QStringList{"\"jean.dupont\" <jean@exemple.fr>"});
    const QJsonArray parties = m.value(QStringLiteral("parties")).toArray();
    ASSERT_EQ(parties.size(), 2);
    EXPECT_EQ(parties[1].toObject().value(QStringLiteral("fichier")).toString(), u"plan.zip");
}

// A document that cannot be packed opens no dialog; the box says why.
TEST_F(DialogueMail, NoArchiveNoDialog)
{
    QFile::remove(Plan);
    EXPECT_EQ(Envoyer([](TDlgEnvoiMail&) {}), 0);
    ASSERT_EQ(Messages.Messages.size(), 1u);
    const QString m = Messages.Messages[0].Texte;
    EXPECT_TRUE(m.contains(u"plan.zip:\rErreur lors de la création du fichier ZIP\r")) << m.toStdString();
    EXPECT_TRUE(m.endsWith(QStringLiteral("Fichier \"") + Plan
                           + QStringLiteral("\" :\rImpossible de lire ce fichier.\rFichier ou dossier introuvable")))
        << m.toStdString();
}

// With DRAVOLIN_CAPTURE set to a folder, a picture of the dialog in SMTP mode
// after a send is written there as envoi_mail.png.
TEST_F(DialogueMail, Picture)
{
    ParametresMail({{"Me", "1"},
                    {"aTo", "atelier@exemple.fr"},
                    {"aCC", "bureau@exemple.fr"},
                    {"Co", QStringLiteral("Bonjour,·Voici le schéma de l'alimentation.·")},
                    {"Sn", "Jean Dupont"},
                    {"Se", "jean@exemple.fr"},
                    {"Sm", "1"},
                    {"smtp1", "jean@fai.fr"},
                    {"smtp3", "smtp.fai.fr"},
                    {"smtp4", "587"}});
    Coffre.Secrets[NomSecretSMTP] = QStringLiteral("secret");
    Envoyer([](TDlgEnvoiMail& dlg) {
        dlg.LabBilan->setText(QStringLiteral("Mail envoyé avec succès"));
        dlg.ImFin->setPixmap(dlg.ImOK->pixmap());
        const QImage image = dlg.grab().toImage();
        EXPECT_FALSE(image.isNull());
        const QString dossier = QString::fromLocal8Bit(qgetenv("DRAVOLIN_CAPTURE"));
        if (!dossier.isEmpty())
            image.save(dossier + QStringLiteral("/envoi_mail.png"));
        Cliquer(dlg.BitBtn2);
    });
}
