#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>

/// Texts need the fonts of a GUI application; one is made offscreen for the
/// whole run when none exists yet.
inline void AssurerApplication()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nom[] = "dravolin_bench";
    static char* argv[] = {nom, nullptr};
    static QGuiApplication application(argc, argv);
}
