// One instance per user: a later start of the real program hands its
// document to the instance that runs (here, the test itself with a real
// main window) and ends; a lock left by a killed instance is taken over.

#include "mdiessai.h"

#include "shell/instanceunique.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

namespace {

/// A channel name of its own for each test, so that test runs side by side
/// and the user's own instance never meet.
class Instance : public MDITest
{
protected:
    void SetUp() override
    {
        MDITest::SetUp();
        static int n = 0;
        Nom = QStringLiteral("DravolinEssai-%1-%2").arg(QCoreApplication::applicationPid()).arg(++n);
        FAncien = qgetenv("DRAVOLIN_INSTANCE");
        qputenv("DRAVOLIN_INSTANCE", Nom.toUtf8());
    }
    void TearDown() override
    {
        qputenv("DRAVOLIN_INSTANCE", FAncien);
        MDITest::TearDown();
    }

    /// The program, with this test's channel, headless, and every folder it
    /// may write in the test's temporary folder.
    QProcess* Programme(const QStringList& AArguments)
    {
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DRAVOLIN_INSTANCE"), Nom);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
            const QString d = Chemin(QString::fromLatin1(v));
            QDir().mkpath(d);
            env.insert(QString::fromLatin1(v), d);
        }
        p->setProcessEnvironment(env);
        p->setProgram(QStringLiteral(DRAVOLIN_PROGRAMME));
        p->setArguments(AArguments);
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        FProcessus.emplace_back(p);
        return p;
    }
    /// Lets the event loop run (the first instance answers in it) until the
    /// process ends.
    static bool AttendreFin(QProcess* p)
    {
        return Attendre([p] { return p->state() == QProcess::NotRunning; }, 60000);
    }

    QString Nom;

private:
    QByteArray FAncien;
    std::vector<std::unique_ptr<QProcess>> FProcessus;
};

TEST(CheminRecevable, Regles)
{
    QTemporaryDir d;
    const QString existant = d.filePath(QStringLiteral("PLAN.DV5"));
    QFile(existant).open(QIODevice::WriteOnly);
    const QString modele = d.filePath(QStringLiteral("normal.dm5"));
    QFile(modele).open(QIODevice::WriteOnly);
    QDir(d.path()).mkdir(QStringLiteral("dossier.dv5"));
    EXPECT_TRUE(CheminRecevable(existant));
    EXPECT_FALSE(CheminRecevable(QStringLiteral("PLAN.DV5"))) << "relative";
    EXPECT_FALSE(CheminRecevable(d.filePath(QStringLiteral("absent.dv5"))));
    EXPECT_FALSE(CheminRecevable(modele));
    EXPECT_FALSE(CheminRecevable(d.filePath(QStringLiteral("dossier.dv5"))));
    EXPECT_FALSE(CheminRecevable(QString()));
    EXPECT_FALSE(CheminRecevable(u'/' + QString(LongueurMaxChemin, u'a') + QStringLiteral(".dv5")));
}

TEST_F(Instance, NomsDansLeDossierDExecution)
{
    const TNomsInstance n = NomsInstance();
    EXPECT_TRUE(n.Verrou.endsWith(u'/' + Nom + QStringLiteral(".lock")));
    EXPECT_TRUE(n.Serveur.endsWith(u'/' + Nom));
    qputenv("DRAVOLIN_INSTANCE", "../ailleurs");
    EXPECT_TRUE(NomsInstance().Serveur.endsWith(QStringLiteral("/DravolinMutex")));
}

TEST_F(Instance, DeuxiemeDemarrageTransmetLeDocument)
{
    auto m = CreerMDI();
    TInstanceUnique premiere;
    ASSERT_TRUE(premiere.Acquerir());
    ASSERT_TRUE(premiere.Ecouter());
    QObject::connect(&premiere, &TInstanceUnique::DemandeRecue, m.get(),
                     [&m](const QString& chemin) { m->DemandeAutreInstance(chemin); });
    QSignalSpy demandes(&premiere, &TInstanceUnique::DemandeRecue);

    // The extension in capitals.
    const QString doc = Chemin(QStringLiteral("PLAN.DV5"));
    EcrireDocument(doc);
    QProcess* p = Programme({doc});
    p->start();
    ASSERT_TRUE(AttendreFin(p));
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0);
    ASSERT_TRUE(Attendre([&] { return m->Childs().size() == 1; }));
    TChild* c = m->Childs()[0];
    EXPECT_EQ(c->Sch->FileName, doc);
    EXPECT_EQ(c->Sch->ListFo.Count(), 2);
    // Fitted to the objects of the sheet.
    TTaille t;
    ASSERT_TRUE(c->Sch->CalculerTaille(t, true));
    TPoint hg, bd;
    c->SchemaVersEcran(t.Min(), hg);
    c->SchemaVersEcran(t.Max(), bd);
    EXPECT_GE(hg.X, 0);
    EXPECT_LE(bd.X, c->ClientWidth());
    EXPECT_GT(bd.X - hg.X, c->ClientWidth() * 8 / 10);
    EXPECT_EQ(m->windowTitle().left(8), QStringLiteral("Dravolin"));
    EXPECT_EQ(Options.ListeDernierFichier[1], doc);
    ASSERT_EQ(demandes.size(), 1);
    EXPECT_EQ(demandes[0][0].toString(), doc);
}

TEST_F(Instance, ModeleOuFichierAbsentNOuvrentRien)
{
    auto m = CreerMDI();
    TInstanceUnique premiere;
    ASSERT_TRUE(premiere.Acquerir());
    ASSERT_TRUE(premiere.Ecouter());
    QObject::connect(&premiere, &TInstanceUnique::DemandeRecue, m.get(),
                     [&m](const QString& chemin) { m->DemandeAutreInstance(chemin); });
    QSignalSpy demandes(&premiere, &TInstanceUnique::DemandeRecue);

    const QString modele = Chemin(QStringLiteral("normal.dm5"));
    EcrireDocument(modele);
    for (const QString& argument : {modele, Chemin(QStringLiteral("absent.dv5")), QString()}) {
        QProcess* p = Programme(argument.isEmpty() ? QStringList() : QStringList{argument});
        p->start();
        ASSERT_TRUE(AttendreFin(p));
        EXPECT_EQ(p->exitCode(), 0) << argument.toStdString();
    }
    // Each start came to the front, with no document.
    ASSERT_TRUE(Attendre([&] { return demandes.size() == 3; }));
    for (const auto& d : demandes)
        EXPECT_TRUE(d[0].toString().isEmpty());
    EXPECT_TRUE(m->Childs().isEmpty());
    EXPECT_TRUE(Messages.Messages.empty());
}

TEST_F(Instance, VerrouDUnProcessusTueEstRepris)
{
    // A first instance of the real program, killed once it listens.
    const TNomsInstance noms = NomsInstance();
    QProcess* premier = Programme({});
    premier->start();
    ASSERT_TRUE(premier->waitForStarted(30000));
    ASSERT_TRUE(Attendre([&] { return QFileInfo::exists(noms.Serveur); }, 60000));
    premier->kill();
    ASSERT_TRUE(premier->waitForFinished(30000));
    ASSERT_TRUE(QFileInfo::exists(noms.Verrou)) << "the killed instance left its lock";

    auto m = CreerMDI();
    TInstanceUnique reprise;
    ASSERT_TRUE(reprise.Acquerir());
    ASSERT_TRUE(reprise.Ecouter()) << "the socket left behind is replaced";
    QObject::connect(&reprise, &TInstanceUnique::DemandeRecue, m.get(),
                     [&m](const QString& chemin) { m->DemandeAutreInstance(chemin); });

    // A later start now hands over to the instance that took the lock over.
    const QString doc = Chemin(QStringLiteral("plan.dv5"));
    EcrireDocument(doc);
    QProcess* second = Programme({doc});
    second->start();
    ASSERT_TRUE(AttendreFin(second));
    EXPECT_EQ(second->exitCode(), 0);
    ASSERT_TRUE(Attendre([&] { return m->Childs().size() == 1; }));

    // While the lock is held, another channel object cannot take it.
    TInstanceUnique autre;
    EXPECT_FALSE(autre.Acquerir());
}

}  // namespace
