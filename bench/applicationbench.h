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
    static QApplication application(argc, argv);
}
