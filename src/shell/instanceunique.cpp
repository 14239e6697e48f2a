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
#include <QUrl>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace {

/// How long a connected start may take to send its message.
constexpr int DelaiMessageMs = 5000;

/// The longest socket path the system takes (sun_path less its final NUL).
constexpr int LongueurMaxSocket = int(sizeof(sockaddr_un::sun_path)) - 1;

/// The last line of the folders a lock tells: what comes before it is whole.
const QByteArray FinDossiers = QByteArrayLiteral("#FIN");
/// A lock that tells more is not one of ours.
constexpr qint64 TailleMaxDossiers = 65536;

/// The folders as a lock tells them: one line a folder as a file URL (any
/// name fits on a line), then FinDossiers.
QByteArray TexteDossiers(const QStringList& dossiers)
{
    QByteArray texte;
    for (const QString& d : dossiers)
        texte += QUrl::fromLocalFile(d).toEncoded() + '\n';
    return texte + FinDossiers + '\n';
}

/// The folders the lock file `nom` of `dossier` tells; none when it tells
/// none whole (its program has not written them yet, or is writing them, or
/// does not write them).
std::optional<QStringList> LireDossiers(const TDossierVerifie& dossier, const QString& nom)
{
    if (!dossier.Ouvert())
        return std::nullopt;
    const int fd = ::openat(dossier.Descripteur(), QFile::encodeName(nom).constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    QByteArray texte;
    struct stat etat = {};
    if (::fstat(fd, &etat) == 0 && S_ISREG(etat.st_mode) && etat.st_uid == ::geteuid()) {
        char tampon[4096];
        ssize_t n = 0;
        while (texte.size() <= TailleMaxDossiers && (n = ::read(fd, tampon, sizeof tampon)) > 0)
            texte.append(tampon, n);
        if (n < 0)
            texte.clear();
    }
    ::close(fd);
    QList<QByteArray> lignes = texte.split('\n');
    // The text ends with the last line and its line feed.
    if (texte.size() > TailleMaxDossiers || lignes.size() < 2 || !lignes.constLast().isEmpty()
        || lignes[lignes.size() - 2] != FinDossiers)
        return std::nullopt;
    lignes.resize(lignes.size() - 2);
    QStringList dossiers;
    for (const QByteArray& ligne : lignes) {
        const QUrl u = QUrl::fromEncoded(ligne, QUrl::StrictMode);
        if (!u.isLocalFile())
            return std::nullopt;
        dossiers << u.toLocalFile();
    }
    return dossiers;
}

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

/// A number as X writes it: digits only.
bool NombreX(const QString& texte, uint& n)
{
    bool ok = false;
    n = texte.toUInt(&ok);
    return ok && std::all_of(texte.begin(), texte.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

/// The key of an X display: its host (none for this machine), its number
/// and its screen (none for screen 0, which is the display's when it is not
/// written); as it is when it has no such form.
QString CleX(const QString& x)
{
    const qsizetype deuxPoints = x.lastIndexOf(u':');
    if (deuxPoints < 0)
        return x;
    QString hote = x.left(deuxPoints);
    if (hote == u"unix")
        hote.clear();
    const QString apres = x.mid(deuxPoints + 1);
    const qsizetype point = apres.indexOf(u'.');
    uint n = 0;
    uint ecran = 0;
    if (!NombreX(apres.left(point), n) || (point >= 0 && !NombreX(apres.mid(point + 1), ecran)))
        return x;
    QString cle = hote.isEmpty() ? QString::number(n) : hote + u'-' + QString::number(n);
    if (ecran != 0)
        cle += u'.' + QString::number(ecran);
    return cle;
}

/// A place can hold the channel: the system takes the path its socket is
/// bound and reached through (TDossierVerifie::CheminSur: through /proc, a
/// descriptor's number of at most 10 digits; without it, the place's own
/// path, which no other account may then be able to turn elsewhere: the
/// folder it is in on a stable path). Never the shared temporary folder
/// itself, which is not private: another user could plant a lock there (no
/// start any more) or a socket (that receives every document opened).
std::function<bool(const QString&)> CanalPossible(const QString& base)
{
    const bool parDescripteur = TDossierVerifie::ParDescripteur();
    return [base, parDescripteur](const QString& dossier) {
        if (parDescripteur)
            return QFile::encodeName(QStringLiteral("/proc/self/fd/0123456789/") + base).size() <= LongueurMaxSocket;
        return QFile::encodeName(dossier + u'/' + base).size() <= LongueurMaxSocket
               && CheminStable(QFileInfo(dossier).path());
    };
}

/// The channel's names in a place opened as it was checked.
TNomsInstance NomsDans(TDossierVerifie dossier, const QString& base)
{
    const QString chemin = dossier.Chemin();
    return {chemin + u'/' + base + QStringLiteral(".lock"), chemin + u'/' + base,
            std::make_shared<const TDossierVerifie>(std::move(dossier))};
}

/// The name of a file of the channel in its place.
QString NomDans(const QString& chemin)
{
    return QFileInfo(chemin).fileName();
}

/// A lock just taken tells nothing: what a program that held it before wrote
/// there is not the new holder's.
void OublierDossiers(const TFichierVerrou& verrou)
{
    if (verrou.Tenu())
        (void)!::ftruncate(verrou.Descripteur(), 0);
}

/// The channel's lock of these names: in the place as it was checked, or by
/// its path.
std::unique_ptr<TFichierVerrou> VerrouCanal(const TNomsInstance& noms)
{
    if (noms.Dossier)
        return std::make_unique<TFichierVerrou>(*noms.Dossier, NomDans(noms.Verrou));
    return std::make_unique<TFichierVerrou>(noms.Verrou);
}

/// Another start holds the channel's lock of these names.
bool CanalTenuAilleurs(const TNomsInstance& noms)
{
    if (noms.Dossier)
        return TFichierVerrou::TenuAilleurs(*noms.Dossier, NomDans(noms.Verrou));
    return TFichierVerrou::TenuAilleurs(noms.Verrou);
}

/// Two names of the channel in one place: the same folder (device and inode)
/// for places opened as they were checked, else the same path.
bool MemePlace(const TNomsInstance& a, const TNomsInstance& b)
{
    if (a.Dossier && b.Dossier)
        return a.Dossier->Identite() == b.Dossier->Identite() && NomDans(a.Verrou) == NomDans(b.Verrou);
    return a.Verrou == b.Verrou;
}

/// The path the channel's socket is bound and reached through: one that no
/// link put in the place's stead can turn elsewhere (TDossierVerifie::
/// CheminSur), or the path given; empty when there is none the system takes.
QString AdresseSocket(const TNomsInstance& noms)
{
    const QString adresse = noms.Dossier ? noms.Dossier->CheminSur(NomDans(noms.Serveur)) : noms.Serveur;
    return QFile::encodeName(adresse).size() <= LongueurMaxSocket ? adresse : QString();
}

/// The state of the socket file of these names (not following a link).
bool EtatSocket(const TNomsInstance& noms, struct stat& etat)
{
    if (noms.Dossier)
        return noms.Dossier->Ouvert()
               && ::fstatat(noms.Dossier->Descripteur(), QFile::encodeName(NomDans(noms.Serveur)).constData(), &etat,
                            AT_SYMLINK_NOFOLLOW)
                      == 0;
    return ::lstat(QFile::encodeName(noms.Serveur).constData(), &etat) == 0;
}

/// Removes a socket file left there (the lock is this start's, so it is a
/// stale one), and nothing else.
void RetirerSocket(const TNomsInstance& noms)
{
    struct stat etat = {};
    if (!EtatSocket(noms, etat) || !S_ISSOCK(etat.st_mode))
        return;
    if (noms.Dossier)
        ::unlinkat(noms.Dossier->Descripteur(), QFile::encodeName(NomDans(noms.Serveur)).constData(), 0);
    else
        ::unlink(QFile::encodeName(noms.Serveur).constData());
}

/// A socket bound to `adresse` and listening; -1 when it cannot be.
int SocketEcoute(const QString& adresse)
{
    const QByteArray chemin = QFile::encodeName(adresse);
    if (chemin.isEmpty() || chemin.size() > LongueurMaxSocket)
        return -1;
    sockaddr_un a = {};
    a.sun_family = AF_UNIX;
    std::memcpy(a.sun_path, chemin.constData(), size_t(chemin.size()));
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return -1;
    if (::bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 || ::listen(s, 50) != 0) {
        ::close(s);
        return -1;
    }
    return s;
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
    TDossierVerifie dossier = OuvrirPremierDossierPrive(CanalPossible(base));
    // No private folder anywhere: the program runs without the channel.
    if (!dossier.Ouvert())
        return {};
    return NomsDans(std::move(dossier), base);
}

QList<TNomsInstance> NomsInstancePlaces()
{
    const QString base = NomCanal(EcranDuProgramme().Cle);
    QList<TNomsInstance> noms;
    for (TDossierVerifie& dossier : OuvrirDossiersPrives(CanalPossible(base)))
        noms << NomsDans(std::move(dossier), base);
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
    : QObject(parent), FNoms(std::move(noms)), FVerrou(VerrouCanal(FNoms))
{
}

TInstanceUnique::~TInstanceUnique()
{
    FServeur.reset();
    FDossierServeur.reset();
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
        FVerrou = VerrouCanal(FNoms);
    }
    if (FNoms.Verrou.isEmpty())
        return true;
    if (FVerrou->Prendre() != TFichierVerrou::TPrise::Prise)
        return false;
    // What a program that held it before (and crashed) wrote there is not
    // this one's: nothing is told until this one has read its settings.
    OublierDossiers(*FVerrou);
    if (!FDansLesPlaces)
        return true;
    // A program that started while another place came first holds it there.
    // Taken before this look: of two starts that take in two places at the
    // same moment, at least one sees the other.
    for (const TNomsInstance& n : NomsInstancePlaces()) {
        if (!MemePlace(n, FNoms) && CanalTenuAilleurs(n)) {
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
    RetirerSocket(FNoms);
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
    // Bound through the place's descriptor: a link put in the place's stead
    // since it was checked does not take the socket elsewhere.
    const int s = SocketEcoute(AdresseSocket(FNoms));
    if (s < 0)
        return false;
    auto serveur = std::make_unique<QLocalServer>();
    QLocalServer* ps = serveur.get();
    connect(ps, &QLocalServer::newConnection, this, [this, ps] { NouvelleConnexion(ps); });
    if (!serveur->listen(qintptr(s))) {
        ::close(s);
        return false;
    }
    FServeur = std::move(serveur);
    FDossierServeur = FNoms.Dossier;
    struct stat etat = {};
    FSocket = EtatSocket(FNoms, etat) ? std::pair<quint64, quint64>(etat.st_dev, etat.st_ino)
                                      : std::pair<quint64, quint64>(0, 0);
    return true;
}

bool TInstanceUnique::SocketIntact() const
{
    struct stat etat = {};
    return FServeur && FServeur->isListening() && EtatSocket(FNoms, etat) && S_ISSOCK(etat.st_mode)
           && std::pair<quint64, quint64>(etat.st_dev, etat.st_ino) == FSocket;
}

void TInstanceUnique::Veiller()
{
    if (!FDansLesPlaces || FFinie || FVeille)
        return;
    const QString base = NomCanal(EcranDuProgramme().Cle);
    FPlacesVeillees = DossiersPrivesCandidats();
    FNomsVeilles = {base + QStringLiteral(".lock"), base};
    // Nothing seen yet: the first look takes stock, so that a place that
    // changed between the take and now (while the windows were made) is seen.
    FEtatVeille.clear();
    FVeille = new QTimer(this);
    FVeille->setInterval(DelaiVeilleMs);
    connect(FVeille, &QTimer::timeout, this, [this] { ExecuterGarde([this] { Veille(); }); });
    FVeille->start();
}

QByteArray TInstanceUnique::EtatVeille() const
{
    // The places as they are, the folders their paths lead to, and the files
    // this program holds its channel's lock and its socket on.
    const quint64 socket[] = {FSocket.first, FSocket.second};
    return EtatPlaces(FPlacesVeillees, FNomsVeilles) + FVerrou->Identite()
           + QByteArray(reinterpret_cast<const char*>(socket), sizeof socket);
}

void TInstanceUnique::Veille()
{
    if (FFinie) {
        FVeille->stop();
        return;
    }
    // Each place's path walked again (some forty system calls for the three
    // places). The channel is taken again when that changes, and at every
    // look while this program does not listen in the first place that
    // serves, since what keeps it out may go with nothing to show for it
    // here: no place served (one full, immutable or read-only may serve
    // now), or another start holds the channel there (taken while this
    // program's place did not serve), which lets it go when it ends, however
    // it ends, without a file changing.
    const QByteArray etat = EtatVeille();
    if (etat != FEtatVeille || FCanalAReprendre)
        FCanalAReprendre = ReprendreCanal();
    // The folders in the lock held now, as the settings give them now.
    InscrireDossiers();
    // The documents' locks at every look: a lock taken elsewhere by another
    // program on one of this program's documents changes nothing here either.
    const TDocumentsDoubles doubles = ReprendreVerrousDocuments();
    // The state seen before the take, not after: a place removed again
    // while this program was making it is never taken for what it left. What
    // it took itself differs at the next look, which finds everything in
    // place and takes nothing.
    FEtatVeille = etat;
    if (!doubles.Vide())
        emit DocumentsOuvertsDeuxFois(doubles.OuvertsEnsuiteAilleurs, doubles.DejaOuvertsAilleurs);
}

bool TInstanceUnique::ReprendreCanal()
{
    if (!FDansLesPlaces || !FCanalVoulu || FFinie)
        return false;
    // The first place that serves now, made again when it was removed, closed
    // again when it was opened to others.
    const TNomsInstance voulu = NomsInstance();
    if (voulu.Verrou.isEmpty())
        return true;
    const bool memeVerrou = MemePlace(voulu, FNoms) && FVerrou->Dans(*voulu.Dossier);
    if (memeVerrou && SocketIntact())
        return false;
    std::unique_ptr<TFichierVerrou> verrou;
    if (!memeVerrou) {
        verrou = VerrouCanal(voulu);
        // Held there by another start (one that took it while this place was
        // gone, or one that takes before it looks and will find this
        // program): this program keeps what it has, and tries again at the
        // next look.
        if (verrou->Prendre() != TFichierVerrou::TPrise::Prise)
            return true;
        OublierDossiers(*verrou);
        // A program that keeps the channel in another place is the channel's
        // (it came while this one had none).
        for (const TNomsInstance& n : NomsInstancePlaces()) {
            if (!MemePlace(n, voulu) && !MemePlace(n, FNoms) && CanalTenuAilleurs(n)) {
                if (!FVerrou->Tenu())
                    FCanalVoulu = false;
                return FCanalVoulu;
            }
        }
    }
    const TNomsInstance ancien = std::exchange(FNoms, voulu);
    // The old server's place outlives it (Qt removes its socket through it).
    const std::shared_ptr<const TDossierVerifie> ancienDossier = std::exchange(FDossierServeur, nullptr);
    std::unique_ptr<QLocalServer> ancienServeur = std::move(FServeur);
    // Qt removes the socket file of a server it closes: in the same place,
    // the old server goes before the new one listens.
    if (ancienServeur && MemePlace(ancien, voulu))
        ancienServeur->close();
    // The lock is ours: a socket file still there is a stale one.
    RetirerSocket(voulu);
    if (!OuvrirServeur()) {
        FNoms = ancien;
        if (ancienServeur && ancienServeur->isListening()) {
            FServeur = std::move(ancienServeur);
            FDossierServeur = ancienDossier;
        }
        return true;
    }
    // The new channel serves: the old one goes (the connections it took are
    // this object's and finish).
    ancienServeur.reset();
    if (verrou)
        std::swap(FVerrou, verrou);
    return false;
}

void TInstanceUnique::PublierDossiers(std::function<QStringList()> ADossiers)
{
    FDossiers = std::move(ADossiers);
    InscrireDossiers();
}

void TInstanceUnique::InscrireDossiers()
{
    if (!FDossiers || !FVerrou->Tenu())
        return;
    QByteArray texte;
    try {
        texte = TexteDossiers(FDossiers());
    } catch (const std::exception&) {
        // The folders cannot be had now (a settings folder that cannot be
        // made): the lock keeps what it told, tried again at the next look.
        return;
    }
    const QByteArray verrou = FVerrou->Identite();
    if (verrou == FVerrouInscrit && texte == FDossiersInscrits)
        return;
    // Emptied first: a start that reads meanwhile finds no end line and
    // takes this program for one on its own folders.
    const int fd = FVerrou->Descripteur();
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, texte.constData(), size_t(texte.size()), 0) != texte.size()) {
        FDossiersInscrits.clear();
        return;
    }
    FVerrouInscrit = verrou;
    FDossiersInscrits = texte;
}

TDossiersAutresProgrammes TInstanceUnique::DossiersAutresProgrammes() const
{
    TDossiersAutresProgrammes autres;
    const QString prefixe = BaseCanal() + u'.';
    for (const TDossierVerifie& dossier : OuvrirDossiersPrives()) {
        for (const QString& n : dossier.Noms(QStringLiteral(".lock"))) {
            if (!n.startsWith(prefixe) || (n == NomDans(FVerrou->Fichier()) && FVerrou->Dans(dossier)))
                continue;
            if (!TFichierVerrou::TenuAilleurs(dossier, n))
                continue;
            if (const std::optional<QStringList> dossiers = LireDossiers(dossier, n))
                autres.Dossiers << *dossiers;
            else
                autres.Inconnus = true;
        }
    }
    autres.Dossiers.removeDuplicates();
    return autres;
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
    // Reached through the place's descriptor, as it was bound: a link put in
    // the place's stead does not lead this start to another's socket.
    const QString adresse = AdresseSocket(noms);
    if (noms.Serveur.isEmpty() || adresse.isEmpty())
        return false;
    QLocalSocket socket;
    // The first instance may hold the lock and not listen yet.
    const QDeadlineTimer demarrage(delaiDemarrageMs);
    // Its lock seen held: a lock that goes then is a program that ended or
    // moved its channel to another place (Veiller), where it listens.
    bool vuTenu = false;
    for (;;) {
        socket.connectToServer(adresse);
        if (socket.waitForConnected(int(std::clamp<qint64>(demarrage.remainingTime(), 1, 500))))
            break;
        socket.abort();
        if (demarrage.hasExpired())
            return false;
        const bool tenu = CanalTenuAilleurs(noms);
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

/// A report on the documents' locks: one important error for each message
/// (each one to four lines, as a message of the journal holds).
void RapportVerrous(const QString& titre, const QList<QStringList>& messages)
{
    const QString operation = QStringLiteral("Verrous des documents");
    JournalOperationEnCours(operation);
    Journal.EffacerTout();
    Journal.SetEnTete(TSoft::DV, QString(), operation);
    Journal.Titre(titre);
    for (const QStringList& lignes : messages)
        JournalMessage(Journal, Erreur, TGenreErreur::Importante, true, lignes);
    JournalBilan();
    Journal.TerminerFin(true);
}

/// The documents open in another program too: one message for each, as a
/// look may find any number of them and a message holds four lines.
QList<QStringList> MessagesDocumentsDoubles(const TDocumentsDoubles& doubles)
{
    const QString fenetres = QStringLiteral("Ses fenêtres ici ne le protègent pas: le dernier fichier sauvé "
                                            "écrasera l'autre.");
    QList<QStringList> messages;
    for (const QString& document : doubles.OuvertsEnsuiteAilleurs)
        messages << QStringList{QStringLiteral("Ce document a été ouvert dans un autre programme Dravolin pendant "
                                               "que son verrou dans celui-ci était invisible aux autres "
                                               "programmes:"),
                                document,
                                QStringLiteral("Le dossier privé de ce programme (ou un dossier de son chemin) "
                                               "avait été retiré, déplacé ou ouvert aux autres comptes, ou ses "
                                               "verrous effacés."),
                                fenetres};
    for (const QString& document : doubles.DejaOuvertsAilleurs)
        messages << QStringList{QStringLiteral("Ce document était déjà ouvert dans un autre programme Dravolin "
                                               "quand celui-ci l'a ouvert, et le verrou de l'autre programme lui "
                                               "était invisible:"),
                                document,
                                QStringLiteral("Le dossier privé de l'autre programme (ou un dossier de son chemin) "
                                               "avait été retiré, déplacé ou ouvert aux autres comptes, ou ses "
                                               "verrous effacés."),
                                fenetres};
    return messages;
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
                               {{QStringLiteral("Aucun dossier privé ne peut recevoir les verrous des documents."),
                                 QStringLiteral("Un document ouvert ici n'est pas protégé contre une deuxième "
                                                "ouverture dans un autre programme Dravolin."),
                                 QStringLiteral("Dossiers essayés: ")
                                     + DossiersPrivesCandidats().join(QStringLiteral(", "))}});
            });
        });
    });
    // The documents open in another program too, gathered until the report
    // can be made: each told as it is for this program, whether it held them
    // first or opened them second.
    auto doubles = std::make_shared<TDocumentsDoubles>();
    QObject::connect(&AInstance, &TInstanceUnique::DocumentsOuvertsDeuxFois, &AInstance,
                     [instance, doubles](const QStringList& ouvertsEnsuite, const QStringList& dejaOuverts) {
                         const bool attendu = !doubles->Vide();
                         doubles->OuvertsEnsuiteAilleurs << ouvertsEnsuite;
                         doubles->DejaOuvertsAilleurs << dejaOuverts;
                         if (attendu)
                             return;
                         RapportQuandLibre(instance, [doubles] {
                             // Those found from now on go into the next report.
                             const TDocumentsDoubles trouves = std::exchange(*doubles, TDocumentsDoubles());
                             RapportVerrous(QStringLiteral("Documents ouverts deux fois"),
                                            MessagesDocumentsDoubles(trouves));
                         });
                     });
}
