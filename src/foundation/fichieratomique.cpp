#include "foundation/fichieratomique.h"

#include "foundation/erreurs.h"

#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <unistd.h>

void EcrireFichierAtomique(const QString& fichier, const QByteArray& octets)
{
    QSaveFile f(fichier);
    const auto echouer = [&](const QString& raison) {
        // Never renamed: the temporary file goes with the QSaveFile.
        f.cancelWriting();
        QString cause = QStringLiteral("Impossible d'écrire ce fichier.");
        if (!raison.isEmpty())
            cause += u'\r' + raison;
        throw EErreurFichier(fichier, 0, cause);
    };
    // Unbuffered, so that every byte reaches the system here, where a failure
    // shows, rather than in a last flush whose failure commit() may overlook.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        echouer(f.errorString());
    const char* p = octets.constData();
    qint64 reste = octets.size();
    while (reste > 0) {
        // A short write gives no reason; the next try fails with it.
        const qint64 n = f.write(p, reste);
        if (n <= 0)
            echouer(f.errorString());
        p += n;
        reste -= n;
    }
    // commit() syncs too but does not look at the result; a network or quota
    // file system may report a lost write only here.
    if (const int fd = f.handle(); fd >= 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        echouer(QString::fromLocal8Bit(std::strerror(errno)));
    if (!f.commit() || f.error() != QFileDevice::NoError)
        echouer(f.errorString());
}
