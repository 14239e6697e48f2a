// The program itself runs these tests, on an X display of their own with a
// window manager. main() starts openbox on the display the executable's X
// server gives (DRAVOLIN_XVFB, support/ecranxvfb.h), gives the program a home
// of its own, starts it through the entry the dravolin executable uses and,
// once its event loop turns, runs the tests against its real windows. Nothing
// replaces its modal runs: its dialogs and boxes wait for the tests' gestures
// as they wait for a user's. The program then ends through its own Quit
// command.

#include "gestionnairefenetres.h"
#include "maisontemporaire.h"
#include "programme.h"

#include "shell/application.h"
#include "support/ecranxvfb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

namespace {

int CodeTests = 1;
bool TestsLances = false;

void LancerTests()
{
    if (TestsLances)
        return;
    TestsLances = true;
    QTimer::singleShot(0, [] {
        CodeTests = RUN_ALL_TESTS();
        // The documents the tests opened close without a question: the
        // outside is replaced for the end only.
        e2e::InstallerExterieur();
        e2e::Quitter();
        QCoreApplication::exit(CodeTests);
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(LancerTests)

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    qputenv("QT_SCALE_FACTOR", "1");
    // Never the user's display: without an X server of the tests' own the
    // program runs offscreen and the tests say they need one.
    if (!EcranXvfb.Demarre())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir maison;
    if (!maison.isValid())
        return 2;
    InstallerMaisonTemporaire(maison.path(), "DravolinPremierPlan");
    e2e::Racine() = maison.path();
    // A user who has answered the start's question about the documents'
    // association: the tests' windows are the only ones a start shows.
    {
        const QString dossier = maison.path() + QStringLiteral("/maison/.config/Ferolane/");
        QDir().mkpath(dossier);
        QFile options(dossier + QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() + QStringLiteral("_option.ini"));
        if (!options.open(QIODevice::WriteOnly) || options.write("[Demarrage]\r\ndem_ext=0\r\n") < 0)
            return 2;
    }
    // The window manager manages the program's windows from their first map.
    std::unique_ptr<TGestionnaireFenetres> gestionnaire;
    if (EcranXvfb.Demarre())
        gestionnaire = std::make_unique<TGestionnaireFenetres>();
    GestionnaireFenetres() = gestionnaire.get();

    std::signal(SIGXFSZ, SIG_DFL);
    char* arguments[] = {argv[0], nullptr};
    int nombre = 1;
    const int codeProgramme = LancerApplication(nombre, arguments);
    GestionnaireFenetres() = nullptr;
    if (!TestsLances)
        return codeProgramme == 0 ? 3 : codeProgramme;
    return CodeTests;
}
