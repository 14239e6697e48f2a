#pragma once

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>

/// Texts need the fonts of a GUI application, and the window benchmarks its
/// widgets; one application is made offscreen for the whole run when none
/// exists yet.
inline void AssurerApplication()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nom[] = "dravolin_bench";
    static char* argv[] = {nom, nullptr};
    // Made once and never destroyed: destroyed among the exit handlers, after
    // Qt's registries that were made later and so went first, the
    // application's input devices read them and the run ended in a crash.
    static auto* application = new QApplication(argc, argv);
    (void)application;
}
