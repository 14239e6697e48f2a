#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

/// Gives the program about to start in this process a home of its own under
/// racine (a fresh temporary folder): HOME, every XDG folder and the
/// temporary folder in one tree, each readable by its owner only, and a
/// single-instance name of its own (instance followed by the process id), so
/// that the run neither reads the user's settings nor hands its documents to
/// another running program. Offscreen unless QT_QPA_PLATFORM says otherwise.
inline void InstallerMaisonTemporaire(const QString& racine, const QByteArray& instance)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto dossier = [&](const char* variable, const QString& nom) {
        const QString d = racine + u'/' + nom;
        QDir().mkpath(d);
        QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv(variable, d.toLocal8Bit());
    };
    dossier("HOME", QStringLiteral("maison"));
    dossier("XDG_CONFIG_HOME", QStringLiteral("maison/.config"));
    dossier("XDG_DATA_HOME", QStringLiteral("maison/.local/share"));
    dossier("XDG_STATE_HOME", QStringLiteral("maison/.local/state"));
    dossier("XDG_CACHE_HOME", QStringLiteral("maison/.cache"));
    dossier("XDG_RUNTIME_DIR", QStringLiteral("execution"));
    dossier("XDG_CONFIG_DIRS", QStringLiteral("systeme"));
    dossier("TMPDIR", QStringLiteral("tmp"));
    qputenv("DRAVOLIN_INSTANCE", instance + QByteArray::number(QCoreApplication::applicationPid()));
}
