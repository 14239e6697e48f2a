// The program itself runs the tests: main() gives it a home of its own (every
// XDG folder in one temporary tree, its own single-instance name), starts it
// through the entry the dravolin executable uses, and, once its event loop
// turns, replaces the outside world (programme.h) and runs every test against
// the real main window. The program then ends through its own Quit command.
//
// With --sans-proc the program runs where /proc does not show it its own
// descriptors (sansproc.h), with --compte as an ordinary account (compte.h);
// only the tests of that run run.

#include "compte.h"
#include "maisontemporaire.h"
#include "programme.h"
#include "sansproc.h"

#include "shell/application.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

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
        // into the empty home. A library that cannot be written fails the
        // tests that use it, not the run.
        try {
            e2e::InstallerBibliotheque();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "The tests' symbol library is not installed: %s\n", e.what());
        }
        CodeTests = RUN_ALL_TESTS();
        e2e::Quitter();
        // The window may refuse to close (a test left a question open):
        // the loop ends anyway with the tests' answer.
        QCoreApplication::exit(CodeTests);
    });
}

/// Hides the process's own descriptors from /proc for good: an empty folder
/// on /proc/self/fd, in a mount namespace of the process's own (every thread
/// made later shares it). Empty, or why it could not.
QString CacherDescripteurs()
{
    if (::geteuid() != 0)
        return QStringLiteral("only root may mount a folder on /proc here");
    const auto echec = [](const char* quoi) {
        return QString::fromLatin1(quoi) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    };
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return echec("no mount namespace of its own");
    if (::mount("tmpfs", "/proc/self/fd", "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=4k,mode=0555") != 0)
        return echec("no folder mounted on /proc/self/fd");
    return QString();
}

}  // namespace

// The timer is set as the program's application object is made, before its
// windows: it runs on the first turn of the program's event loop.
Q_COREAPP_STARTUP_FUNCTION(LancerTests)

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    bool sansProc = false;
    bool compte = false;
    for (int i = 1; i < argc; ++i) {
        sansProc = sansProc || std::strcmp(argv[i], OptionSansProc) == 0;
        compte = compte || std::strcmp(argv[i], OptionCompte) == 0;
    }
    // Each run its own tests.
    const std::string filtre = ::testing::GTEST_FLAG(filter);
    if (sansProc)
        ::testing::GTEST_FLAG(filter) = "SansProc.*";
    else if (compte)
        ::testing::GTEST_FLAG(filter) = "Compte.*";
    else if (filtre.find('-') == std::string::npos)
        ::testing::GTEST_FLAG(filter) = filtre + "-SansProc.*:Compte.*";
    else
        ::testing::GTEST_FLAG(filter) = filtre + ":SansProc.*:Compte.*";
    if (sansProc)
        RefusSansProc() = CacherDescripteurs();
    qputenv("QT_SCALE_FACTOR", "1");
    QTemporaryDir maison;
    if (!maison.isValid())
        return 2;
    const QString racine = maison.path();
    if (compte && ::geteuid() == 0) {
        // The home is the account's, and the account the process's for good:
        // nothing of root's is left to it but the hand that gives a file of
        // its tree to another account.
        if (!GarderMainDeRoot(racine))
            std::fprintf(stderr, "The run keeps no process of root's: the tests that need one are skipped\n");
        const gid_t groupe = UidCompte;
        if (::chown(QFile::encodeName(racine).constData(), UidCompte, groupe) != 0 || ::setgroups(1, &groupe) != 0
            || ::setgid(groupe) != 0 || ::setuid(UidCompte) != 0) {
            std::fprintf(stderr, "The run cannot become the account %u: %s\n", unsigned(UidCompte),
                         std::strerror(errno));
            return 2;
        }
        // The locks and the channel in the run's home, not in /tmp.
        qputenv("DRAVOLIN_DOSSIERS_PRIVES", QFile::encodeName(racine + QStringLiteral("/prive")));
    }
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
