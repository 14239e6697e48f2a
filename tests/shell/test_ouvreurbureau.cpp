#include "foundation/fichiers.h"

#include "support/fauxouvreur.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

// The program's half of the next test, run by it in a process of its own: a
// document handed to the desktop, then the program quits while the opener
// still runs.
TEST(OuvreurQuitte, Programme)
{
    const QString document = qEnvironmentVariable("DRAVOLIN_OUVREUR_DOCUMENT");
    if (document.isEmpty())
        GTEST_SKIP() << "run by OuvreurQuitte.LOuvreurEnCoursResteEnVie";
    ASSERT_TRUE(ServiceOuvrirUrl().Appeler(QUrl::fromLocalFile(document)));
    const QString retenu = qEnvironmentVariable("DRAVOLIN_OUVREUR_RETENU");
    EXPECT_TRUE(AttendreQue([&] { return QFileInfo::exists(retenu); }));
}

// A program that quits while its opener still runs (a browser or an editor
// the user now reads in, run by xdg-open in the foreground) leaves it running,
// says nothing of it and ends cleanly (the sanitizer build checks its leaks
// at its exit); the opener later goes on to its own end, writing on its
// standard error on the way.
TEST(OuvreurQuitte, LOuvreurEnCoursResteEnVie)
{
    TFauxOuvreur faux;
    // Let go once the program is gone, it still writes on its standard error.
    faux.Definir(0, "une ligne du navigateur", true);
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString document = dossier.filePath(QStringLiteral("plan.pdf"));
    QFile f(document);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    QProcess programme;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DRAVOLIN_OUVREUR_DOCUMENT"), document);
    env.insert(QStringLiteral("DRAVOLIN_OUVREUR_RETENU"), faux.Dossier() + QStringLiteral("/retenu"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("DRAVOLIN_XVFB"));
    programme.setProcessEnvironment(env);
    programme.setProcessChannelMode(QProcess::MergedChannels);
    programme.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=OuvreurQuitte.Programme")});
    ASSERT_TRUE(programme.waitForFinished(120000));
    const QString sortie = QString::fromLocal8Bit(programme.readAll());
    EXPECT_EQ(programme.exitStatus(), QProcess::NormalExit) << sortie.toStdString();
    EXPECT_EQ(programme.exitCode(), 0) << sortie.toStdString();
    EXPECT_TRUE(sortie.contains(QStringLiteral("[       OK ] OuvreurQuitte.Programme"))) << sortie.toStdString();
    EXPECT_FALSE(sortie.contains(QStringLiteral("QProcess"))) << sortie.toStdString();

    // Still waiting: let go, it reaches its end.
    EXPECT_TRUE(faux.Finis().isEmpty());
    const qint64 pid = faux.AttendreRetenu();
    faux.Liberer();
    EXPECT_TRUE(AttendreQue([&] { return faux.Finis().contains(QString::number(pid)); }));
}
