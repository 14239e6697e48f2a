#include "editor/melkaris.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

/// Long enough for a busy desktop, short enough that a dead socket file does
/// not hold up the command.
constexpr int DelaiConnexionMs = 500;

}  // namespace

QString ServeurMelkaris()
{
    const QString dossier = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dossier.isEmpty())
        return QString();
    return dossier + QStringLiteral("/TMDI_MELKARIS");
}

bool EnvoyerFichierMelkaris(const QString& AFichierTRA)
{
    const QString serveur = ServeurMelkaris();
    if (serveur.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(serveur, QIODevice::WriteOnly);
    if (!socket.waitForConnected(DelaiConnexionMs))
        return false;
    const QByteArray message = QByteArrayLiteral("1169\t") + QFileInfo(AFichierTRA).absoluteFilePath().toUtf8() + '\n';
    socket.write(message);
    socket.waitForBytesWritten(DelaiConnexionMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(DelaiConnexionMs);
    // Sent: the program is running, whatever it makes of the message.
    return true;
}
