// A recent document at a path far longer than 150 characters, or under
// folders and with a name in letters that Windows-1252 lacks, through two
// runs of the real program, each ended by its own Quit command: the options
// file keeps the whole path as it is, and the clean-up of stale previews at
// each end keeps the document's preview.

#include "generateurschema.h"
#include "programmesessai.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

namespace {

/// Ends the run; false when it did not end by itself with 0.
bool Lancer(const QProcessEnvironment& AEnv, const QStringList& AArguments)
{
    QProcess p;
    p.setProcessEnvironment(AEnv);
    p.setProgram(QStringLiteral(DRAVOLIN_QUITTEUR));
    p.setArguments(AArguments);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start();
    if (!p.waitForStarted(30000))
        return false;
    if (!p.waitForFinished(120000)) {
        ADD_FAILURE() << "the program did not quit";
        p.kill();
        p.waitForFinished(30000);
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

/// Where the document lies under the home of the runs, and its name.
struct TCheminRecent
{
    const char* Cas;
    QStringList Dossiers;
    QString Nom;
};

void PrintTo(const TCheminRecent& c, std::ostream* os)
{
    *os << c.Cas;
}

class RecentsLongs : public ::testing::TestWithParam<TCheminRecent>
{
};

TEST_P(RecentsLongs, LApercuDuDocumentResteAuxFinsDuProgramme)
{
    QTemporaryDir maison;
    ASSERT_TRUE(maison.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("DRAVOLIN_INSTANCE"),
               QStringLiteral("DravolinRecentsLongs-%1").arg(QCoreApplication::applicationPid()));
    env.insert(QStringLiteral("DRAVOLIN_DOSSIERS_PRIVES"), maison.filePath(QStringLiteral("prive")));
    for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
        const QString d = maison.filePath(QString::fromLatin1(v));
        ASSERT_TRUE(QDir().mkpath(d));
        env.insert(QString::fromLatin1(v), d);
    }
    const QString reglages = maison.filePath(QStringLiteral("XDG_CONFIG_HOME/Ferolane"));
    ASSERT_TRUE(QDir().mkpath(reglages));
    // No question about the desktop's file association at the start.
    const QString options = reglages + QStringLiteral("/dravolin_quitteur_option.ini");
    {
        QFile f(options);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Demarrage]\r\ndem_ext=0\r\n");
    }

    QString dossier = maison.filePath(QStringLiteral("documents"));
    for (const QString& d : GetParam().Dossiers)
        dossier += u'/' + d;
    ASSERT_TRUE(QDir().mkpath(dossier));
    const QString doc = dossier + u'/' + GetParam().Nom + QStringLiteral(".dv5");
    {
        auto s = GenererSchemaFeuillesA4(1, 2, 3);
        s->FileName = doc;
        s->EcrireFichier();
    }
    const QString apercu = reglages + QStringLiteral("/DVAp_") + GetParam().Nom + QStringLiteral(".jpg");
    const QString vieux = reglages + QStringLiteral("/DVAp_vieux.jpg");
    const auto lignesOptions = [&] {
        QFile f(options);
        return f.open(QIODevice::ReadOnly) ? f.readAll().split('\n') : QList<QByteArray>();
    };

    // The document opened from the command line and closed by the Quit: its
    // preview is written, and stays through the clean-up.
    ASSERT_TRUE(Lancer(env, {doc}));
    EXPECT_TRUE(QFileInfo(apercu).isFile());
    // The path's own bytes: ASCII for the long one, UTF-8 for the others.
    EXPECT_TRUE(lignesOptions().contains("ancienF1=" + QFile::encodeName(doc) + '\r'));
    EXPECT_TRUE(lignesOptions().contains("ancienD1=" + QFile::encodeName(dossier) + "/\r"));

    // A start without a document reads the path from the options file: at
    // its end the stale preview goes, the document's stays.
    ASSERT_TRUE(QFile(apercu).copy(vieux));
    ASSERT_TRUE(Lancer(env, {}));
    EXPECT_FALSE(QFileInfo::exists(vieux)) << "the clean-up ran";
    EXPECT_TRUE(QFileInfo(apercu).isFile());
    EXPECT_TRUE(lignesOptions().contains("ancienF1=" + QFile::encodeName(doc) + '\r'));
}

QStringList DossiersLongs()
{
    QStringList d;
    for (int i = 0; i < 5; ++i)
        d << QStringLiteral("un dossier de projets au nom long %1").arg(i);
    return d;
}

INSTANTIATE_TEST_SUITE_P(
    Chemins, RecentsLongs,
    ::testing::Values(
        TCheminRecent{"Long", DossiersLongs(), QStringLiteral("filtre actif")},
        TCheminRecent{"Cyrillique", {QStringLiteral("Проекты"), QStringLiteral("плата")}, QStringLiteral("фильтр")},
        TCheminRecent{"LatinEtGrec", {QStringLiteral("Projet_ő")}, QStringLiteral("Ελλάδα")}),
    [](const ::testing::TestParamInfo<TCheminRecent>& i) { return std::string(i.param.Cas); });

}  // namespace
