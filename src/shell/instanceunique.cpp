#include "shell/instanceunique.h"

#include "foundation/fichiers.h"
#include "foundation/journal.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/wait.h"
#include "foundation/verroudocument.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <functional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

/// How long a connected start may take to send its message.
constexpr int DelaiMessageMs = 5000;

/// The longest socket path the system takes (sun_path less its final NUL).
constexpr int LongueurMaxSocket = int(sizeof(sockaddr_un::sun_path)) - 1;

QByteArray Trame(const QString& chemin)
{
    const QByteArray utf8 = chemin.toUtf8();
    QByteArray trame(4, '\0');
    qToBigEndian<quint32>(quint32(utf8.size()), trame.data());
    return trame + utf8;
}

/// The base name of the channel.
QString BaseCanal()
{
    const QString base = qEnvironmentVariable("DRAVOLIN_INSTANCE");
    // A name, not a path: it must stay in the private folder.
    if (base.isEmpty() || base.contains(u'/') || base == u"." || base == u"..")
        return QStringLiteral("DravolinMutex");
    return base;
}

/// A place can hold the channel: the system takes its socket path. Never
/// the shared temporary folder itself, which is not private: another user
/// could plant a lock there (no start any more) or a socket (that receives
/// every document opened).
std::function<bool(const QString&)> CanalPossible(const QString& base)
{
    return
        [base](const QString& dossier) { return QFile::encodeName(dossier + u'/' + base).size() <= LongueurMaxSocket; };
}

TNomsInstance NomsDans(const QString& dossier, const QString& base)
{
    return {dossier + u'/' + base + QStringLiteral(".lock"), dossier + u'/' + base};
}

/// The peer of a connected local socket runs as this user.
bool PairDuMemeUtilisateur(const QLocalSocket& socket)
{
    ucred pair = {};
    socklen_t taille = sizeof pair;
    const auto fd = socket.socketDescriptor();
    return fd >= 0 && ::getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &pair, &taille) == 0 && taille == sizeof pair
           && pair.uid == ::geteuid();
}

}  // namespace

TNomsInstance NomsInstance()
{
    const QString base = BaseCanal();
    const QString dossier = PremierDossierPrive(CanalPossible(base));
    // No private folder anywhere: the program runs without the channel.
    if (dossier.isEmpty())
        return {};
    return NomsDans(dossier, base);
}

QList<TNomsInstance> NomsInstancePlaces()
{
    const QString base = BaseCanal();
    QList<TNomsInstance> noms;
    for (const QString& dossier : DossiersPrives(CanalPossible(base)))
        noms << NomsDans(dossier, base);
    return noms;
}

bool CheminRecevable(const QString& chemin)
{
    if (chemin.isEmpty() || chemin.toUtf8().size() > LongueurMaxChemin || chemin.contains(QChar(0)))
        return false;
    const QFileInfo fi(chemin);
    return fi.isAbsolute() && fi.isFile() && ExtraireExtension(chemin).compare(u".dv5", Qt::CaseInsensitive) == 0;
}

TInstanceUnique::TInstanceUnique(QObject* parent) : TInstanceUnique(NomsInstance(), parent)
{
    FDansLesPlaces = true;
}

TInstanceUnique::TInstanceUnique(TNomsInstance noms, QObject* parent) : QObject(parent), FNoms(std::move(noms))
{
    FVerrou.emplace(FNoms.Verrou);
    connect(&FServeur, &QLocalServer::newConnection, this, &TInstanceUnique::NouvelleConnexion);
}

TInstanceUnique::~TInstanceUnique()
{
    FServeur.close();
    FVerrou->Lacher();
}

bool TInstanceUnique::Acquerir()
{
    if (FVerrou->Tenu())
        return true;
    if (FDansLesPlaces) {
        // The first place that serves now: one may have come since the
        // names were chosen (a start that waited for an answer).
        FNoms = NomsInstance();
        FVerrou.emplace(FNoms.Verrou);
    }
    if (FNoms.Verrou.isEmpty())
        return true;
    if (FVerrou->Prendre() != TFichierVerrou::TPrise::Prise)
        return false;
    if (!FDansLesPlaces)
        return true;
    // A program that started while another place came first holds it there.
    // Taken before this look: of two starts that take in two places at the
    // same moment, at least one sees the other.
    for (const TNomsInstance& n : NomsInstancePlaces()) {
        if (n.Verrou != FNoms.Verrou && TFichierVerrou::TenuAilleurs(n.Verrou)) {
            FVerrou->Lacher();
            FNoms = n;
            return false;
        }
    }
    return true;
}

bool TInstanceUnique::Ecouter()
{
    if (!FNoms.Serveur.isEmpty()) {
        // The lock is ours: a socket file still there was left by a crash.
        QLocalServer::removeServer(FNoms.Serveur);
        FServeur.setSocketOptions(QLocalServer::UserAccessOption);
        if (FServeur.listen(FNoms.Serveur))
            return true;
    }
    // A lock held by an instance no one can reach would only keep later
    // starts waiting: they run on their own instead.
    FVerrou->Lacher();
    return false;
}

void TInstanceUnique::NouvelleConnexion()
{
    while (QLocalSocket* socket = FServeur.nextPendingConnection()) {
        // Only a start of the same user asks anything of this one.
        if (!PairDuMemeUtilisateur(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Lire(socket); });
        // A start that connects and says nothing is not waited for.
        QTimer::singleShot(DelaiMessageMs, socket, [socket] { socket->abort(); });
        if (socket->bytesAvailable() > 0)
            Lire(socket);
    }
}

void TInstanceUnique::Lire(QLocalSocket* socket)
{
    if (socket->property("lu").toBool())
        return;
    if (socket->bytesAvailable() < 4)
        return;
    quint32 longueur = 0;
    socket->peek(reinterpret_cast<char*>(&longueur), 4);
    longueur = qFromBigEndian(longueur);
    if (longueur > quint32(LongueurMaxChemin)) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < qint64(4 + longueur))
        return;
    socket->read(4);
    const QString chemin = QString::fromUtf8(socket->read(longueur));
    socket->setProperty("lu", true);
    // The answer tells the later start that its document opens here. A start
    // that stopped waiting has closed its reading side first, so the answer
    // fails once it has gone its own way: the document then opens there, and
    // only there.
    const auto fd = socket->socketDescriptor();
    const bool pris = fd >= 0 && ::send(int(fd), "\1", 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1;
    socket->disconnectFromServer();
    if (pris)
        emit DemandeRecue(CheminRecevable(chemin) ? chemin : QString());
}

bool TInstanceUnique::Transmettre(const TNomsInstance& noms, const QString& chemin, int delaiDemarrageMs,
                                  int delaiReponseMs)
{
    if (noms.Serveur.isEmpty())
        return false;
    QLocalSocket socket;
    // The first instance may hold the lock and not listen yet.
    const QDeadlineTimer demarrage(delaiDemarrageMs);
    for (;;) {
        socket.connectToServer(noms.Serveur);
        if (socket.waitForConnected(int(std::clamp<qint64>(demarrage.remainingTime(), 1, 500))))
            break;
        socket.abort();
        if (demarrage.hasExpired())
            return false;
        QThread::msleep(50);
    }
    // The path of a document goes to no one but the user's own instance.
    if (!PairDuMemeUtilisateur(socket))
        return false;
    const QDeadlineTimer reponse(delaiReponseMs);
    const auto reste = [&reponse] { return int(std::max<qint64>(1, reponse.remainingTime())); };
    socket.write(Trame(chemin));
    if (socket.waitForBytesWritten(reste())) {
        while (socket.bytesAvailable() < 1 && !reponse.hasExpired() && socket.waitForReadyRead(reste())) {
        }
    }
    if (socket.bytesAvailable() >= 1)
        return true;
    // No answer in time: this start runs on its own.
    const auto fd = socket.socketDescriptor();
    return fd >= 0 && RenoncerReponse(int(fd));
}

bool RenoncerReponse(int descripteur)
{
    // Closing the reading side makes any later answer fail, so the first
    // instance, frozen or busy, drops the request when it comes back; an
    // answer already there still counts.
    ::shutdown(descripteur, SHUT_RD);
    char octet = 0;
    return ::recv(descripteur, &octet, 1, MSG_DONTWAIT) == 1;
}

int DelaiReponseInstance()
{
    bool ok = false;
    const int delai = qEnvironmentVariableIntValue("DRAVOLIN_DELAI_REPONSE", &ok);
    return ok && delai > 0 ? delai : DelaiReponseMs;
}

void TInstanceUnique::Lacher()
{
    FServeur.close();
    // A start already connected gets no answer: it runs on its own at once.
    for (QLocalSocket* socket : FServeur.findChildren<QLocalSocket*>())
        socket->abort();
    FVerrou->Lacher();
    FFinie = true;
}

namespace {

/// How often the warning below looks again whether the program is free.
constexpr int DelaiAvisVerrouMs = 200;

/// The journal's report on documents without a lock, once the program is
/// free: not while a document is being read (behind the wait window, whose
/// own reports, the check of the images, would replace it at once) nor under
/// a modal window. Never once the quit is accepted: the journal's window
/// would then keep the program alive without its main window.
void AvisVerrouImpossibleQuandLibre(const QPointer<const TInstanceUnique>& instance)
{
    if (!instance || instance->Finie())
        return;
    if ((Wait && Wait->isVisible()) || QApplication::activeModalWidget()) {
        QTimer::singleShot(DelaiAvisVerrouMs, instance.data(),
                           [instance] { AvisVerrouImpossibleQuandLibre(instance); });
        return;
    }
    ExecuterGarde([] {
        const QString operation = QStringLiteral("Verrous des documents");
        JournalOperationEnCours(operation);
        Journal.EffacerTout();
        Journal.SetEnTete(TSoft::DV, QString(), operation);
        Journal.Titre(QStringLiteral("Documents non protégés"));
        JournalMessage(Journal, Erreur, TGenreErreur::Importante, true,
                       {QStringLiteral("Aucun dossier privé ne peut recevoir les verrous des documents."),
                        QStringLiteral("Un document ouvert ici n'est pas protégé contre une deuxième "
                                       "ouverture dans un autre programme Dravolin."),
                        QStringLiteral("Dossiers essayés: ") + DossiersPrivesCandidats().join(QStringLiteral(", "))});
        JournalBilan();
        Journal.TerminerFin(true);
    });
}

}  // namespace

void InstallerAvisVerrouImpossible(const TInstanceUnique& AInstance)
{
    ServiceVerrouImpossible().Installer(
        [dit = false, instance = QPointer<const TInstanceUnique>(&AInstance)]() mutable {
            if (dit || !instance)
                return;
            dit = true;
            // After the command under way, whose own report it must not cut.
            QTimer::singleShot(0, instance.data(), [instance] { AvisVerrouImpossibleQuandLibre(instance); });
        });
}
