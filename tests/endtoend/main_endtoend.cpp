// The program itself runs the tests: main() gives it a home of its own (every
// XDG folder in one temporary tree, its own single-instance name), starts it
// through the entry the dravolin executable uses, and, once its event loop
// turns, replaces the outside world (programme.h) and runs every test against
// the real main window. The program then ends through its own Quit command.

#include "maisontemporaire.h"
#include "programme.h"

#include "shell/application.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

int CodeTests = 1;
bool TestsLances = false;

void LancerTests()
{
    // Once: a second QCoreApplication would never come in this process.
    if (TestsLances)
        return;
    TestsLances = true;
    QTimer::singleShot(0, [] {
        e2e::InstallerExterieur();
        // Beside the starter library the program installed on its start
        // into the empty home.
        e2e::InstallerBibliotheque();
        CodeTests = RUN_ALL_TESTS();
        e2e::Quitter();
        // The window may refuse to close (a test left a question open):
        // the loop ends anyway with the tests' answer.
        QCoreApplication::exit(CodeTests);
    });
}

}  // namespace

// The timer is set as the program's application object is made, before its
// windows: it runs on the first turn of the program's event loop.
Q_COREAPP_STARTUP_FUNCTION(LancerTests)

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    qputenv("QT_SCALE_FACTOR", "1");
    QTemporaryDir maison;
    if (!maison.isValid())
        return 2;
    const QString racine = maison.path();
    // Offscreen unless told otherwise (the pictures are taken under Xvfb). A
    // single-instance name of its own: another run on the machine (or the
    // shell tests' own instances) never receives this one's documents.
    InstallerMaisonTemporaire(racine, "DravolinBoutEnBout");
    e2e::Racine() = racine;

    // A file-size limit's signal at its default action, as a desktop starts
    // the program, whatever started the tests: the program sees to it itself.
    std::signal(SIGXFSZ, SIG_DFL);
    // The program sees its own name only, as when started from the desktop.
    char* arguments[] = {argv[0], nullptr};
    int nombre = 1;
    const int codeProgramme = LancerApplication(nombre, arguments);
    if (!TestsLances)
        return codeProgramme == 0 ? 3 : codeProgramme;
    return CodeTests;
}
