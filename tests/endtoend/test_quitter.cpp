// Quitting while a later start of the program hands a document over, or
// while its document still waits for a carry to end: the whole program, its
// own single-instance channel, and a second program started as a user
// starts it from a shell.

#include "programme.h"
#include "programmesessai.h"

#include "foundation/ui/scrollboxpaint.h"
#include "generateurschema.h"
#include "support/repondeurboites.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>

namespace {

using namespace e2e;

// The ladder of GenererSchemaFeuillesA4(1, 2, 3): R1 has its origin at
// (2000, 2400) and the top edge of its body 600 to the right, 150 above,
// where a user picks it.
constexpr TPoint BordR1(2600, 2250);

/// The later start "dravolin AFichier", as from a shell.
void PreparerSecond(QProcess& ASecond, const QString& AFichier)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // It waits for the answer as long as it takes: a loaded machine must not
    // make it run on its own.
    env.insert(QStringLiteral("DRAVOLIN_DELAI_REPONSE"), QStringLiteral("600000"));
    ASecond.setProcessEnvironment(env);
    ASecond.setProgram(QStringLiteral(DRAVOLIN_PROGRAMME));
    ASecond.setArguments({AFichier});
    ASecond.setProcessChannelMode(QProcess::ForwardedChannels);
}

/// A dialog as a user fills it: Return confirms it as it comes.
void AjouterFeuille()
{
    ASSERT_TRUE(AjouterFeuilleParLeMenu());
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
    PreparerSecond(second, autre);

    // The program's real boxes, clicked as a user clicks them; while the
    // question is on screen, the later start hands its document over.
    bool repondu = false;
    {
        TRepondeurBoites boites(QMessageBox::No, [&](QMessageBox& boite) {
            EXPECT_TRUE(boite.text().contains(QStringLiteral("Sauver ce fichier ?")));
            second.start();
            EXPECT_TRUE(Attendre([&] { return second.state() == QProcess::NotRunning; }, 120000));
            EXPECT_EQ(second.exitCode(), 0) << "the later start handed its document over";
            repondu = true;
        });
        Touche(Qt::Key_Q, Qt::ControlModifier);
    }
    EXPECT_TRUE(repondu) << "no save question";
    EXPECT_TRUE(Fenetre().isVisible()) << "the quit went on";
    ASSERT_TRUE(Attendre([] { return Fenetre().Childs().size() == 2; }));
    EXPECT_EQ(Fenetre().Childs()[0], a);
    EXPECT_TRUE(a->Dirty);
    ASSERT_NE(Editeur(), nullptr);
    EXPECT_EQ(Editeur()->Sch->FileName, autre);
}

class QuitterTest : public EchelleTest
{
protected:
    QuitterTest() : EchelleTest(QStringLiteral("quitter_port")) {}
};

TEST_F(QuitterTest, UnDocumentQuiAttendLaFinDUnPortAnnuleLaFermeture)
{
    // Two documents; in the active one the move tool carries R1, which
    // changes it. "dravolin x.dv5" is started: it hands its document over
    // and ends, and the document waits for the carry. Escape gives the carry
    // back and, at once, Ctrl+Q: the program's own box asks whether to save
    // the changed document, the user answers No. The document handed over
    // still waits: the quit is called off, and the program keeps its window
    // with both documents and x.dv5, instead of a program with no window
    // that opens x.dv5 and keeps every document's lock.
    TChild* b = Ouvrir(QStringLiteral("b"));
    TChild* a = Ouvrir(QStringLiteral("a"));
    ASSERT_TRUE(a && b);
    const QString x = Dossier + QStringLiteral("/x.dv5");
    {
        auto s = GenererSchemaFeuillesA4(1, 2, 3);
        s->FileName = x;
        s->EcrireFichier();
    }
    ASSERT_EQ(Editeur(), a);
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB600")));
    TZone za(*a);
    za.Clic(BordR1);
    za.Aller(TPoint(BordR1.X, BordR1.Y + 1000));
    ASSERT_TRUE(a->GetValide()) << "no carry";
    ASSERT_TRUE(a->Dirty);

    QProcess second;
    PreparerSecond(second, x);
    Fenetre().Pan3->clear();
    second.start();
    ASSERT_TRUE(Attendre([&] { return second.state() == QProcess::NotRunning; }, 120000));
    EXPECT_EQ(second.exitCode(), 0) << "the later start handed its document over";
    EXPECT_EQ(Fenetre().Pan3->text(), QStringLiteral("Terminer l'action en cours"));
    EXPECT_EQ(Fenetre().Childs().size(), 2) << "opened during the carry";

    // The program's real box, answered No once it is on screen; the two
    // keys one after the other, nothing run between them.
    TRepondeurBoites boites(QMessageBox::No);
    Fenetre().activateWindow();
    ASSERT_TRUE(Attendre([] { return QApplication::activeWindow() == &Fenetre(); }, 5000));
    QWidget* zone = a->SB->viewport();
    QTest::keyClick(zone, Qt::Key_Escape);
    ASSERT_FALSE(a->GetValide());
    QTest::keyClick(zone, Qt::Key_Q, Qt::ControlModifier);
    const QStringList questions = boites.Textes;
    ASSERT_EQ(questions.size(), 1) << questions.join(u'|').toStdString();
    EXPECT_TRUE(questions[0].startsWith(u'"' + a->Sch->FileName + u'"')) << questions[0].toStdString();
    EXPECT_TRUE(questions[0].contains(QStringLiteral("Sauver ce fichier ?")));
    EXPECT_TRUE(Fenetre().isVisible()) << "the quit went on";
    ASSERT_TRUE(Attendre([] { return Fenetre().Childs().size() == 3; }));
    EXPECT_EQ(Fenetre().Childs().mid(0, 2), (QList<TChild*>{b, a}));
    EXPECT_TRUE(a->Dirty);
    ASSERT_NE(Editeur(), nullptr);
    EXPECT_EQ(Editeur()->Sch->FileName, x);
}

}  // namespace
