// Quitting while a later start of the program hands a document over: the
// whole program, its own single-instance channel, and a second program
// started as a user starts it from a shell.

#include "programme.h"

#include "foundation/service.h"
#include "foundation/ui/messagesgui.h"
#include "generateurschema.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

namespace {

using namespace e2e;

/// A dialog as a user fills it: Return confirms it as it comes.
void AjouterFeuille()
{
    Exterieur().Scripts.push_back([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Return); });
    ASSERT_TRUE(CliquerMenu(QStringLiteral("dxBB510")));
}

TEST_F(ProgrammeTest, UnDocumentRemisPendantLaQuestionDeQuitterAnnuleLaFermeture)
{
    // A changed document, Ctrl+Q: the program's own box asks whether to save
    // it. Meanwhile "dravolin autre.dv5" is started: it hands its document
    // over and ends. The user answers No. The quit is called off: the main
    // window stays, with the changed document and the one handed over, and a
    // later start still reaches it.
    const QString dossier = NouveauDossier(QStringLiteral("quitter"));
    const QString un = dossier + QStringLiteral("/un.dv5");
    const QString autre = dossier + QStringLiteral("/autre.dv5");
    for (const QString& chemin : {un, autre}) {
        auto s = GenererSchemaFeuillesA4(1, 2, 3);
        s->FileName = chemin;
        s->EcrireFichier();
    }
    Exterieur().Scripts.push_back([un](QDialog& d) { ChoisirFichier(d, un); });
    ASSERT_TRUE(Cliquer(QStringLiteral("ComFichierOuvrir")));
    TChild* a = Editeur();
    ASSERT_NE(a, nullptr);
    AjouterFeuille();
    ASSERT_TRUE(a->Dirty);

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // It waits for the answer as long as it takes: a loaded machine must not
    // make it run on its own.
    env.insert(QStringLiteral("DRAVOLIN_DELAI_REPONSE"), QStringLiteral("600000"));
    second.setProcessEnvironment(env);
    second.setProgram(QStringLiteral(DRAVOLIN_PROGRAMME));
    second.setArguments({autre});
    second.setProcessChannelMode(QProcess::ForwardedChannels);

    // The program's real boxes, clicked as a user clicks them.
    TGardeService<TModalResult(const TDemandeMessage&)> boites(ServiceSinkMessage());
    InstallerMessagesGui();
    bool repondu = false;
    // Once the question is on screen.
    QTimer guet;
    guet.setInterval(10);
    QObject::connect(&guet, &QTimer::timeout, &Fenetre(), [&] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!boite)
            return;
        guet.stop();
        EXPECT_TRUE(boite->text().contains(QStringLiteral("Sauver ce fichier ?")));
        second.start();
        EXPECT_TRUE(Attendre([&] { return second.state() == QProcess::NotRunning; }, 120000));
        EXPECT_EQ(second.exitCode(), 0) << "the later start handed its document over";
        QAbstractButton* non = boite->button(QMessageBox::No);
        ASSERT_NE(non, nullptr);
        QTest::mouseClick(non, Qt::LeftButton);
        repondu = true;
    });
    guet.start();
    Touche(Qt::Key_Q, Qt::ControlModifier);
    guet.stop();
    EXPECT_TRUE(repondu) << "no save question";
    EXPECT_TRUE(Fenetre().isVisible()) << "the quit went on";
    ASSERT_TRUE(Attendre([] { return Fenetre().Childs().size() == 2; }));
    EXPECT_EQ(Fenetre().Childs()[0], a);
    EXPECT_TRUE(a->Dirty);
    ASSERT_NE(Editeur(), nullptr);
    EXPECT_EQ(Editeur()->Sch->FileName, autre);
}

}  // namespace
