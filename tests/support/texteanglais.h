#pragma once

// The program's messages give the system's reasons in French: the English
// texts of the C library and of Qt must never reach them.

#include <QString>
#include <QStringList>

#include <cstring>

/// The first English text of the system (strerror) or of Qt found in the
/// message, empty when there is none.
inline QString TexteAnglais(const QString& message)
{
    QStringList textes{QStringLiteral("Unknown error"), QStringLiteral("file to open is a directory"),
                       QStringLiteral("device not open")};
    for (int e = 1; e < 134; ++e) {
        const QString t = QString::fromLocal8Bit(std::strerror(e));
        if (!t.startsWith(QStringLiteral("Unknown error")))
            textes << t;
    }
    for (const QString& t : textes)
        if (message.contains(t, Qt::CaseInsensitive))
            return t;
    return QString();
}
