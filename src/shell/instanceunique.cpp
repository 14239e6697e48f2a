#include "shell/instanceunique.h"

#include "foundation/fichiers.h"
#include "foundation/journal.h"
#include "foundation/quandlibre.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/wait.h"
#include "foundation/verroudocument.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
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

/// The channel's name for a display.
QString NomCanal(const QString& cleEcran)
{
    return BaseCanal() + u'.' + cleEcran;
}

/// A part of a name that can go into a file name as it is.
bool PartieSure(const QString& s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.'
               || c == u'-' || c == u'+';
    });
}

/// The key of an X display: its host (none for this machine) and its
/// number, without the screen; as it is when it has no such form.
QString CleX(const QString& x)
{
    const qsizetype deuxPoints = x.lastIndexOf(u':');
    if (deuxPoints < 0)
        return x;
    QString hote = x.left(deuxPoints);
    if (hote == u"unix")
        hote.clear();
    const QString numero = x.mid(deuxPoints + 1).section(u'.', 0, 0);
    bool ok = false;
    const uint n = numero.toUInt(&ok);
    if (!ok || numero.startsWith(u'+'))
        return x;
    return hote.isEmpty() ? QString::number(n) : hote + u'-' + QString::number(n);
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

TEcran Ecran(const QString& x, const QString& wayland, const QString& plateforme)
{
    if (plateforme == u"offscreen" || plateforme == u"minimal")
        return {QStringLiteral("sans-ecran"), QString()};
    // Qt's Wayland client takes "wayland-0" when the variable is not set.
    const QString w = wayland.isEmpty() && plateforme.startsWith(u"wayland") ? QStringLiteral("wayland-0") : wayland;
    QStringList parties;
    QString nom;
    if (!x.isEmpty()) {
        parties << u'x' + CleX(x);
        nom = x;
    }
    if (!w.isEmpty()) {
        parties << u'w' + w;
        nom = nom.isEmpty() ? w : nom + QStringLiteral(" (") + w + u')';
    }
    if (parties.isEmpty()) {
        parties << u'q' + plateforme;
        nom = plateforme;
    }
    QString cle = parties.join(u'+');
    // A long or odd name (a remote host, a socket path) by its digest: the
    // socket path must stay within the system's limit.
    if (cle.size() > 32 || !PartieSure(cle))
        cle = u'h'
              + QString::fromLatin1(
                  QCryptographicHash::hash(cle.toUtf8(), QCryptographicHash::Sha256).toHex().left(24));
    return {cle, nom};
}

TEcran EcranDuProgramme()
{
    QString plateforme = QGuiApplication::instance() ? QGuiApplication::platformName() : QString();
    if (plateforme.isEmpty())
        plateforme = qEnvironmentVariable("QT_QPA_PLATFORM").section(u';', 0, 0).section(u':', 0, 0);
    return Ecran(qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"), plateforme);
}

QString TexteRemise(const QString& chemin, const TEcran& ecran)
{
    const QString ou = ecran.Nom.isEmpty() ? QStringLiteral("sans écran") : QStringLiteral("sur l'écran ") + ecran.Nom;
    if (chemin.isEmpty())
        return QStringLiteral("Dravolin : le programme déjà lancé ") + ou + QStringLiteral(" est mis au premier plan.");
    return QStringLiteral("Dravolin : le document « ") + chemin
           + QStringLiteral(" » est remis au programme déjà lancé ") + ou + u'.';
}

TNomsInstance NomsInstance()
{
    return NomsInstance(EcranDuProgramme().Cle);
}

TNomsInstance NomsInstance(const QString& cleEcran)
{
    const QString base = NomCanal(cleEcran);
    const QString dossier = PremierDossierPrive(CanalPossible(base));
    // No private folder anywhere: the program runs without the channel.
    if (dossier.isEmpty())
        return {};
    return NomsDans(dossier, base);
}

QList<TNomsInstance> NomsInstancePlaces()
{
    const QString base = NomCanal(EcranDuProgramme().Cle);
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

TInstanceUnique::TInstanceUnique(TNomsInstance noms, QObject* parent)
    : QObject(parent), FNoms(std::move(noms)), FVerrou(std::make_unique<TFichierVerrou>(FNoms.Verrou))
{
}

TInstanceUnique::~TInstanceUnique()
{
    FServeur.reset();
    FVerrou->Lacher();
}

bool TInstanceUnique::Acquerir()
{
    FCanalVoulu = AcquerirVerrou();
    return FCanalVoulu;
}

bool TInstanceUnique::AcquerirVerrou()
{
    if (FVerrou->Tenu())
        return true;
    if (FDansLesPlaces) {
        // The first place that serves now: one may have come since the
        // names were chosen (a start that waited for an answer).
        FNoms = NomsInstance();
        FVerrou = std::make_unique<TFichierVerrou>(FNoms.Verrou);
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
    // No place serves yet: the watch takes one as soon as one does.
    if (FNoms.Serveur.isEmpty())
        return false;
    // The lock is ours: a socket file still there was left by a crash.
    QLocalServer::removeServer(FNoms.Serveur);
    if (OuvrirServeur())
        return true;
    // A lock held by an instance no one can reach would only keep later
    // starts waiting: they run on their own instead.
    FVerrou->Lacher();
    FCanalVoulu = false;
    return false;
}

bool TInstanceUnique::OuvrirServeur()
{
    auto serveur = std::make_unique<QLocalServer>();
    serveur->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer* s = serveur.get();
    connect(s, &QLocalServer::newConnection, this, [this, s] { NouvelleConnexion(s); });
    if (!serveur->listen(FNoms.Serveur))
        return false;
    FServeur = std::move(serveur);
    struct stat etat = {};
    FSocket = ::lstat(QFile::encodeName(FNoms.Serveur).constData(), &etat) == 0
                  ? std::pair<quint64, quint64>(etat.st_dev, etat.st_ino)
                  : std::pair<quint64, quint64>(0, 0);
    return true;
}

bool TInstanceUnique::SocketIntact() const
{
    struct stat etat = {};
    return FServeur && FServeur->isListening() && ::lstat(QFile::encodeName(FNoms.Serveur).constData(), &etat) == 0
           && S_ISSOCK(etat.st_mode) && std::pair<quint64, quint64>(etat.st_dev, etat.st_ino) == FSocket;
}

void TInstanceUnique::Veiller()
{
    if (!FDansLesPlaces || FFinie || FVeille)
        return;
    FCheminsVeilles = CheminsVeilles();
    const QString base = NomCanal(EcranDuProgramme().Cle);
    for (const QString& dossier : DossiersPrivesCandidats()) {
        const TNomsInstance n = NomsDans(dossier, base);
        FCheminsVeilles << n.Verrou << n.Serveur;
    }
    FEtatVeille = EtatVeille();
    FVeille = new QTimer(this);
    FVeille->setInterval(DelaiVeilleMs);
    connect(FVeille, &QTimer::timeout, this, [this] { ExecuterGarde([this] { Veille(); }); });
    FVeille->start();
}

QByteArray TInstanceUnique::EtatVeille() const
{
    // The places as they are, and the files this program holds its locks
    // and its socket on.
    const quint64 socket[] = {FSocket.first, FSocket.second};
    return EtatChemins(FCheminsVeilles + VerrousDocumentsTenus()) + FVerrou->Identite()
           + QByteArray(reinterpret_cast<const char*>(socket), sizeof socket) + IdentiteVerrousDocumentsTenus();
}

void TInstanceUnique::Veille()
{
    if (FFinie) {
        FVeille->stop();
        return;
    }
    // A few lstat and fstat calls: nothing more while nothing changes.
    const QByteArray etat = EtatVeille();
    if (etat == FEtatVeille)
        return;
    ReprendreCanal();
    const QStringList perdus = ReprendreVerrousDocuments();
    // The state seen before the take, not after: a place removed again
    // while this program was making it is never taken for what it left. What
    // it took itself differs at the next look, which finds everything in
    // place and takes nothing.
    FEtatVeille = etat;
    if (!perdus.isEmpty())
        emit VerrousPerdus(perdus);
}

void TInstanceUnique::ReprendreCanal()
{
    if (!FDansLesPlaces || !FCanalVoulu || FFinie)
        return;
    // The first place that serves now, made again when it was removed, closed
    // again when it was opened to others.
    const TNomsInstance voulu = NomsInstance();
    if (voulu.Verrou.isEmpty())
        return;
    const bool memeVerrou = voulu.Verrou == FNoms.Verrou && FVerrou->Intact();
    if (memeVerrou && SocketIntact())
        return;
    std::unique_ptr<TFichierVerrou> verrou;
    if (!memeVerrou) {
        verrou = std::make_unique<TFichierVerrou>(voulu.Verrou);
        // Held there by another start (one that took it while this place was
        // gone, or one that takes before it looks and will find this
        // program): this program keeps what it has, and looks again once
        // that lock goes.
        if (verrou->Prendre() != TFichierVerrou::TPrise::Prise)
            return;
        // A program that keeps the channel in another place is the channel's
        // (it came while this one had none).
        for (const TNomsInstance& n : NomsInstancePlaces()) {
            if (n.Verrou != voulu.Verrou && n.Verrou != FNoms.Verrou && TFichierVerrou::TenuAilleurs(n.Verrou)) {
                if (!FVerrou->Tenu())
                    FCanalVoulu = false;
                return;
            }
        }
    }
    const TNomsInstance ancien = std::exchange(FNoms, voulu);
    std::unique_ptr<QLocalServer> ancienServeur = std::move(FServeur);
    // Qt removes the socket file of a server it closes: on the same path,
    // the old server goes before the new one listens.
    if (ancienServeur && ancien.Serveur == voulu.Serveur)
        ancienServeur->close();
    // The lock is ours: a socket file still there is a stale one.
    QLocalServer::removeServer(voulu.Serveur);
    if (!OuvrirServeur()) {
        FNoms = ancien;
        if (ancienServeur && ancienServeur->isListening())
            FServeur = std::move(ancienServeur);
        return;
    }
    // The new channel serves: the old one goes (the connections it took are
    // this object's and finish).
    ancienServeur.reset();
    if (verrou)
        std::swap(FVerrou, verrou);
}

bool TInstanceUnique::AutreProgrammeEnCours() const
{
    const QString prefixe = BaseCanal() + u'.';
    for (const QString& dossier : DossiersPrives()) {
        const QStringList noms = QDir(dossier).entryList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden);
        for (const QString& n : noms) {
            const QString fichier = dossier + u'/' + n;
            if (!n.startsWith(prefixe) || (fichier == FVerrou->Fichier() && FVerrou->Tenu()))
                continue;
            if (TFichierVerrou::TenuAilleurs(fichier))
                return true;
        }
    }
    return false;
}

void TInstanceUnique::NouvelleConnexion(QLocalServer* serveur)
{
    while (QLocalSocket* socket = serveur->nextPendingConnection()) {
        // This object's, so that a server replaced by the watch does not take
        // a connection under way with it.
        socket->setParent(this);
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
    // Its lock seen held: a lock that goes then is a program that ended or
    // moved its channel to another place (Veiller), where it listens.
    bool vuTenu = false;
    for (;;) {
        socket.connectToServer(noms.Serveur);
        if (socket.waitForConnected(int(std::clamp<qint64>(demarrage.remainingTime(), 1, 500))))
            break;
        socket.abort();
        if (demarrage.hasExpired())
            return false;
        const bool tenu = TFichierVerrou::TenuAilleurs(noms.Verrou);
        if (vuTenu && !tenu)
            return false;
        vuTenu = vuTenu || tenu;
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
    if (FVeille)
        FVeille->stop();
    if (FServeur)
        FServeur->close();
    // A start already connected gets no answer: it runs on its own at once.
    for (QLocalSocket* socket : findChildren<QLocalSocket*>(Qt::FindDirectChildrenOnly))
        socket->abort();
    FVerrou->Lacher();
    FCanalVoulu = false;
    FFinie = true;
}

namespace {

/// A report of the journal on the documents' locks, once the program is
/// free (AnnoncerQuandLibre): not while a document is being read (behind the
/// wait window, whose own reports, the check of the images, would replace it
/// at once) nor under a modal window. Never once the quit is accepted: the
/// journal's window would then keep the program alive without its main
/// window.
void RapportQuandLibre(const QPointer<const TInstanceUnique>& instance, const std::function<void()>& rapport)
{
    AnnoncerQuandLibre(
        instance.data(), TGenreRapport::Journal, [rapport] { ExecuterGarde(rapport); }, {},
        [instance] { return !instance || instance->Finie(); });
}

void RapportVerrous(const QString& titre, const QStringList& lignes)
{
    const QString operation = QStringLiteral("Verrous des documents");
    JournalOperationEnCours(operation);
    Journal.EffacerTout();
    Journal.SetEnTete(TSoft::DV, QString(), operation);
    Journal.Titre(titre);
    JournalMessage(Journal, Erreur, TGenreErreur::Importante, true, lignes);
    JournalBilan();
    Journal.TerminerFin(true);
}

}  // namespace

void InstallerAvisVerrouImpossible(const TInstanceUnique& AInstance)
{
    const QPointer<const TInstanceUnique> instance(&AInstance);
    ServiceVerrouImpossible().Installer([dit = false, instance]() mutable {
        if (dit || !instance)
            return;
        dit = true;
        // After the command under way, whose own report it must not cut.
        QTimer::singleShot(0, instance.data(), [instance] {
            RapportQuandLibre(instance, [] {
                RapportVerrous(QStringLiteral("Documents non protégés"),
                               {QStringLiteral("Aucun dossier privé ne peut recevoir les verrous des documents."),
                                QStringLiteral("Un document ouvert ici n'est pas protégé contre une deuxième "
                                               "ouverture dans un autre programme Dravolin."),
                                QStringLiteral("Dossiers essayés: ")
                                    + DossiersPrivesCandidats().join(QStringLiteral(", "))});
            });
        });
    });
    // The documents another program took while this one took its locks
    // again, gathered until the report can be made.
    auto perdus = std::make_shared<QStringList>();
    QObject::connect(&AInstance, &TInstanceUnique::VerrousPerdus, &AInstance,
                     [instance, perdus](const QStringList& documents) {
                         const bool attendu = !perdus->isEmpty();
                         *perdus << documents;
                         if (attendu)
                             return;
                         RapportQuandLibre(instance, [perdus] {
                             QStringList lignes{QStringLiteral("Ces documents ont été ouverts dans un autre "
                                                               "programme Dravolin pendant que celui-ci refaisait "
                                                               "son dossier privé:")};
                             lignes << *perdus;
                             lignes << QStringLiteral("Leurs fenêtres ici ne les protègent plus: le dernier fichier "
                                                      "sauvé écrasera l'autre.");
                             perdus->clear();
                             RapportVerrous(QStringLiteral("Documents ouverts deux fois"), lignes);
                         });
                     });
}
