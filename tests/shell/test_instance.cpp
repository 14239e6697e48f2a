// One instance per user: a later start of the real program hands its
// document to the instance that runs (here, the test itself with a real
// main window) and ends; a lock left by a killed instance is taken over.

#include "mdiessai.h"
#include "programmesessai.h"

#include "foundation/ui/messagesgui.h"
#include "foundation/verroudocument.h"
#include "shell/instanceunique.h"
#include "support/affichagejournal.h"
#include "support/gardevaleur.h"
#include "support/repondeurboites.h"
#include "support/sondeverrou.h"

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocalServer>
#include <QLockFile>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <QtEndian>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <map>
#include <optional>
#include <poll.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/// A channel name of its own for each test, so that test runs side by side
/// and the user's own instance never meet; and a private folder of its own
/// (the program's places replaced), so that what a killed program leaves
/// there (its channel, its documents' locks) goes with the test.
class Instance : public MDITest
{
protected:
    void SetUp() override
    {
        MDITest::SetUp();
        static int n = 0;
        Nom = QStringLiteral("DravolinEssai-%1-%2").arg(QCoreApplication::applicationPid()).arg(++n);
        FAncien = qgetenv("DRAVOLIN_INSTANCE");
        qputenv("DRAVOLIN_INSTANCE", Nom.toUtf8());
        Canal = Nom + u'.' + EcranDuProgramme().Cle;
        FPlaces.emplace("DRAVOLIN_DOSSIERS_PRIVES", QFile::encodeName(Prive.path()));
    }
    void TearDown() override
    {
        FPlaces.reset();
        qputenv("DRAVOLIN_INSTANCE", FAncien);
        MDITest::TearDown();
    }

    /// The program, with this test's channel and places (as this process has
    /// them when it starts), headless, and every folder it may write in the
    /// test's temporary folder; ASession changes its environment last. It
    /// waits for the first instance's answer as long as it takes, unless
    /// ADelaiReponse gives its deadline in milliseconds: a loaded machine
    /// never makes it run on its own by mistake.
    QProcess* Programme(const QStringList& AArguments, const QByteArray& ADelaiReponse = "600000",
                        const std::function<void(QProcessEnvironment&)>& ASession = {})
    {
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DRAVOLIN_INSTANCE"), Nom);
        env.insert(QStringLiteral("DRAVOLIN_DELAI_REPONSE"), QString::fromLatin1(ADelaiReponse));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
            const QString d = Chemin(QString::fromLatin1(v));
            QDir().mkpath(d);
            env.insert(QString::fromLatin1(v), d);
        }
        if (ASession)
            ASession(env);
        p->setProcessEnvironment(env);
        // A first instance free to serve: no question about the desktop's
        // file association at its start.
        const QString options = Chemin(QStringLiteral("XDG_CONFIG_HOME/Ferolane/dravolin_option.ini"));
        if (!QFileInfo::exists(options)) {
            QDir().mkpath(QFileInfo(options).path());
            QFile f(options);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("[Demarrage]\r\ndem_ext=0\r\n");
        }
        p->setProgram(QStringLiteral(DRAVOLIN_PROGRAMME));
        p->setArguments(AArguments);
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        FProcessus.emplace_back(p);
        return p;
    }
    /// Makes `premiere` the first instance, listening, its requests going to
    /// the main window as the program connects them.
    static bool Servir(TInstanceUnique& premiere, TMDI& m)
    {
        m.BrancherInstance(premiere);
        return premiere.Acquerir() && premiere.Ecouter();
    }
    /// Lets the event loop run (the first instance answers in it) until the
    /// process ends.
    static bool AttendreFin(QProcess* p)
    {
        return Attendre([p] { return p->state() == QProcess::NotRunning; }, 60000);
    }

    QString Nom;
    /// The channel's name in a place, for the programs this test starts
    /// headless as for itself.
    QString Canal;
    /// The private folder: the program's only place.
    QTemporaryDir Prive;

private:
    QByteArray FAncien;
    std::optional<TGardeEnvironnement> FPlaces;
    std::vector<std::unique_ptr<QProcess>> FProcessus;
};

/// The program's places for the private folder while it lives.
class TPlaces
{
public:
    explicit TPlaces(const QStringList& APlaces)
        : FGarde("DRAVOLIN_DOSSIERS_PRIVES", APlaces.isEmpty() ? QByteArray() : QFile::encodeName(APlaces.join(u':')))
    {
    }

private:
    TGardeEnvironnement FGarde;
};

/// Sees a file opened (read), by any process, from its creation on.
class TVeilleOuverture
{
public:
    explicit TVeilleOuverture(const QString& AFichier) : FVeille(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(FVeille, 0);
        EXPECT_GE(::inotify_add_watch(FVeille, QFile::encodeName(AFichier).constData(), IN_OPEN), 0);
    }
    ~TVeilleOuverture() { ::close(FVeille); }
    TVeilleOuverture(const TVeilleOuverture&) = delete;
    TVeilleOuverture& operator=(const TVeilleOuverture&) = delete;

    /// The file was opened since the last call.
    bool Ouvert()
    {
        alignas(inotify_event) char tampon[4096];
        bool ouvert = false;
        while (::read(FVeille, tampon, sizeof tampon) > 0)
            ouvert = true;
        return ouvert;
    }

private:
    int FVeille;
};

/// Counts the opens of a file, by any process, from now on.
class TComptageOuvertures
{
public:
    explicit TComptageOuvertures(const QString& AFichier) : FVeille(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // Its closes too: two opens in a row would make one event.
        EXPECT_GE(::inotify_add_watch(FVeille, QFile::encodeName(AFichier).constData(), IN_OPEN | IN_CLOSE), 0);
    }
    ~TComptageOuvertures() { ::close(FVeille); }
    TComptageOuvertures(const TComptageOuvertures&) = delete;
    TComptageOuvertures& operator=(const TComptageOuvertures&) = delete;

    /// The opens since the last call.
    int Ouvertures()
    {
        int n = 0;
        alignas(inotify_event) char tampon[4096];
        for (ssize_t lu; (lu = ::read(FVeille, tampon, sizeof tampon)) > 0;) {
            for (ssize_t i = 0; i < lu;) {
                const auto* e = reinterpret_cast<const inotify_event*>(tampon + i);
                n += (e->mask & IN_OPEN) != 0;
                i += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
        return n;
    }

private:
    int FVeille;
};

TEST(CheminRecevable, Regles)
{
    QTemporaryDir d;
    const QString existant = d.filePath(QStringLiteral("PLAN.DV5"));
    QFile(existant).open(QIODevice::WriteOnly);
    const QString modele = d.filePath(QStringLiteral("normal.dm5"));
    QFile(modele).open(QIODevice::WriteOnly);
    QDir(d.path()).mkdir(QStringLiteral("dossier.dv5"));
    EXPECT_TRUE(CheminRecevable(existant));
    EXPECT_FALSE(CheminRecevable(QStringLiteral("PLAN.DV5"))) << "relative";
    EXPECT_FALSE(CheminRecevable(d.filePath(QStringLiteral("absent.dv5"))));
    EXPECT_FALSE(CheminRecevable(modele));
    EXPECT_FALSE(CheminRecevable(d.filePath(QStringLiteral("dossier.dv5"))));
    EXPECT_FALSE(CheminRecevable(QString()));
    EXPECT_FALSE(CheminRecevable(u'/' + QString(LongueurMaxChemin, u'a') + QStringLiteral(".dv5")));
}

TEST(Ecran, UnEcranSousSesFormesEtLesAutres)
{
    const auto cle = [](const char* x, const char* wayland, const char* plateforme = "xcb") {
        return Ecran(QString::fromUtf8(x), QString::fromUtf8(wayland), QString::fromUtf8(plateforme)).Cle;
    };
    // One X display and screen however it is written, screen 0 when none
    // is; another screen of the same server is another display, since a
    // start there shows its windows on that screen.
    for (const char* x : {":0.0", "unix:0", "unix:0.0", ":00", ":0.00"})
        EXPECT_EQ(cle(x, ""), cle(":0", "")) << x;
    for (const char* x : {"unix:0.1", ":00.1", ":0.01"})
        EXPECT_EQ(cle(x, ""), cle(":0.1", "")) << x;
    EXPECT_EQ(cle("machine:10.0", ""), cle("machine:10", ""));
    EXPECT_EQ(cle("", "", "wayland"), cle("", "wayland-0", "wayland")) << "Qt's default Wayland display";
    // Headless whatever the variables say.
    EXPECT_EQ(cle(":0", "wayland-0", "offscreen"), cle("", "", "offscreen"));
    EXPECT_EQ(cle(":1", "", "minimal"), cle("", "", "offscreen"));
    const QString cles[] = {
        cle(":0", ""),
        cle(":1", ""),
        cle(":0.1", ""),
        cle(":1.1", ""),
        cle(":0.2", ""),
        cle("machine:0", ""),
        cle("machine:10.0", ""),
        cle("machine:10.1", ""),
        cle(":0.x", ""),
        cle("", "wayland-0", "wayland"),
        cle("", "wayland-1", "wayland"),
        cle(":0", "wayland-0"),
        cle("", "", "offscreen"),
        cle("", "", "eglfs"),
        cle("un-hote-au-nom-bien-trop-long.exemple.org:12.3", ""),
        cle("", "/run/user/1000/une/session/ailleurs/wayland-0", "wayland"),
        cle("[::1]:1", ""),
    };
    for (size_t i = 0; i < std::size(cles); ++i) {
        SCOPED_TRACE(cles[i].toStdString());
        // A name in the channel's file name.
        EXPECT_LE(cles[i].size(), 32);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9.+-]+$")).match(cles[i]).hasMatch());
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(cles[i], cles[j]);
    }
    // As the user knows it.
    EXPECT_EQ(Ecran(QStringLiteral(":0.0"), QString(), QStringLiteral("xcb")).Nom, QStringLiteral(":0.0"));
    EXPECT_TRUE(Ecran(QStringLiteral(":0"), QString(), QStringLiteral("offscreen")).Nom.isEmpty());
}

TEST_F(Instance, NomsDansLeDossierPrive)
{
    const TNomsInstance n = NomsInstance();
    EXPECT_EQ(Canal, Nom + QStringLiteral(".sans-ecran")) << "a headless program is a display of its own";
    EXPECT_EQ(n.Verrou, Prive.path() + u'/' + Canal + QStringLiteral(".lock"));
    EXPECT_EQ(n.Serveur, Prive.path() + u'/' + Canal);
    qputenv("DRAVOLIN_INSTANCE", "../ailleurs");
    EXPECT_TRUE(NomsInstance().Serveur.endsWith(QStringLiteral("/DravolinMutex.sans-ecran")));
}

/// The owner and the permission bits of a path, not following a link.
std::pair<uid_t, mode_t> Proprietaire(const QString& chemin)
{
    struct stat e = {};
    if (::lstat(QFile::encodeName(chemin).constData(), &e) != 0)
        return {uid_t(-1), 0};
    return {e.st_uid, e.st_mode & 07777};
}

constexpr uid_t Autre = 65534;

/// A path and what lstat tells of it: a socket.
bool EstSocket(const QString& chemin)
{
    struct stat e = {};
    return ::lstat(QFile::encodeName(chemin).constData(), &e) == 0 && S_ISSOCK(e.st_mode);
}

TEST_F(Instance, UnAutreUtilisateurNePrendPasLeCanal)
{
    // The first place is a folder every user shares (as the temporary folder
    // is), where another user planted a live lock and a listening socket
    // under the channel's names. This start still runs as the first
    // instance, in a folder of its user's that no one else enters (the next
    // place, made for it), and hands nothing to the socket.
    QTemporaryDir partage;
    // Shared as /tmp is: others may add names, not rename the user's.
    ASSERT_EQ(::chmod(QFile::encodeName(partage.path()).constData(), 01777), 0);
    const QString prive = partage.filePath(QStringLiteral("dravolin-%1").arg(::geteuid()));
    QTemporaryDir cache;
    const QString dernier = cache.filePath(QStringLiteral("dravolin-instance"));
    TPlaces places({partage.path(), prive, dernier});
    QLockFile verrouPlante(partage.filePath(Nom + QStringLiteral(".lock")));
    ASSERT_TRUE(verrouPlante.tryLock(0));
    QLocalServer socketPlante;
    ASSERT_TRUE(socketPlante.listen(partage.filePath(Nom)));

    const TNomsInstance n = NomsInstance();
    EXPECT_EQ(QFileInfo(n.Verrou).path(), prive);
    EXPECT_EQ(QFileInfo(n.Serveur).path(), prive);
    EXPECT_EQ(Proprietaire(prive), std::make_pair(::geteuid(), mode_t(0700)));
    {
        TInstanceUnique premiere(n);
        EXPECT_TRUE(premiere.Acquerir()) << "a lock planted by another stops no start";
        EXPECT_TRUE(premiere.Ecouter());
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(socketPlante.hasPendingConnections());

    if (::geteuid() == 0) {
        // The private folder itself planted by another user: never taken as
        // it is.
        ASSERT_EQ(::chown(QFile::encodeName(prive).constData(), Autre, Autre), 0);
        EXPECT_EQ(QFileInfo(NomsInstance().Verrou).path(), dernier);
        ASSERT_EQ(::chown(QFile::encodeName(prive).constData(), ::geteuid(), ::getegid()), 0);
    }
    // Opened to others since: passed over as it is, never closed behind the
    // user's back.
    ::chmod(QFile::encodeName(prive).constData(), 0777);
    EXPECT_EQ(QFileInfo(NomsInstance().Verrou).path(), dernier);
    EXPECT_EQ(Proprietaire(prive), std::make_pair(::geteuid(), mode_t(0777)));
    EXPECT_EQ(Proprietaire(dernier), std::make_pair(::geteuid(), mode_t(0700)));
}

TEST_F(Instance, UnDossierOuvertAuxAutresEstRefermeOuPasse)
{
    // A place others may write (the shared temporary folder, a group's
    // folder): the channel goes to the next place, and the folder keeps its
    // mode. One of the user's own that others may only read or enter is
    // closed back and keeps the channel.
    const struct
    {
        mode_t Mode;
        mode_t Apres;
    } cas[] = {{01777, 01777}, {0777, 0777}, {0770, 0770}, {0750, 0700}, {0701, 0700}, {0700, 0700}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Mode);
        QTemporaryDir premier;
        ASSERT_EQ(::chmod(QFile::encodeName(premier.path()).constData(), c.Mode), 0);
        TPlaces places({premier.path(), Prive.path()});
        const TNomsInstance n = NomsInstance();
        EXPECT_EQ(QFileInfo(n.Serveur).path(), c.Apres == 0700 ? premier.path() : Prive.path());
        EXPECT_EQ(Proprietaire(premier.path()), std::make_pair(::geteuid(), c.Apres));
    }
}

TEST_F(Instance, UnCheminDeSocketTropLongServantParLeDescripteurDeSaPlace)
{
    // A place whose own path the system could not take for a socket (over
    // 107 bytes): the socket is bound and reached through the place's
    // descriptor, so the first start listens there, and a later start of the
    // real program hands its document over there. A channel name that does
    // not fit even so goes nowhere: the program runs without the channel.
    QTemporaryDir racine;
    const QString longue = racine.filePath(QString(110, u'r'));
    TPlaces places({longue, Prive.path()});
    const TNomsInstance n = NomsInstance();
    EXPECT_EQ(QFileInfo(n.Serveur).path(), longue);
    EXPECT_GT(QFile::encodeName(n.Serveur).size(), 107);
    {
        TGardeEnvironnement nom("DRAVOLIN_INSTANCE", QByteArray(90, 'n'));
        EXPECT_TRUE(NomsInstance().Serveur.isEmpty());
    }

    auto m = CreerMDI();
    TInstanceUnique premiere;
    ASSERT_TRUE(Servir(premiere, *m));
    const QString doc = Chemin(QStringLiteral("plan.dv5"));
    EcrireDocument(doc);
    QProcess* p = Programme({doc});
    p->start();
    ASSERT_TRUE(AttendreFin(p));
    EXPECT_EQ(p->exitCode(), 0);
    ASSERT_TRUE(Attendre([&] { return m->Childs().size() == 1; }));
}

TEST_F(Instance, UnPremierQuiNePeutEcouterLacheLeVerrou)
{
    // Wherever the socket cannot be opened, the lock goes with it: a later
    // start does not wait for an instance no one can reach.
    QTemporaryDir d;
    const TNomsInstance noms{d.filePath(QStringLiteral("canal.lock")), d.filePath(QString(120, u's')), {}};
    TInstanceUnique premiere(noms);
    ASSERT_TRUE(premiere.Acquerir());
    EXPECT_FALSE(premiere.Ecouter());
    TInstanceUnique suivante(noms);
    EXPECT_TRUE(suivante.Acquerir());
}

/// A first instance that holds the lock and listens but never answers (frozen):
/// the socket is bound and listening, nothing accepts.
class TPremiereGelee
{
public:
    explicit TPremiereGelee(const TNomsInstance& noms) : FVerrou(noms.Verrou)
    {
        EXPECT_EQ(FVerrou.Prendre(), TFichierVerrou::TPrise::Prise);
        QLocalServer::removeServer(noms.Serveur);
        const QByteArray chemin = QFile::encodeName(noms.Serveur);
        FSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un a = {};
        a.sun_family = AF_UNIX;
        std::memcpy(a.sun_path, chemin.constData(), size_t(chemin.size()));
        EXPECT_EQ(::bind(FSocket, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        EXPECT_EQ(::listen(FSocket, 8), 0);
    }
    ~TPremiereGelee() { ::close(FSocket); }
    TPremiereGelee(const TPremiereGelee&) = delete;
    TPremiereGelee& operator=(const TPremiereGelee&) = delete;

    /// Comes back to life: takes the waiting start and reads its message.
    /// The connection (to close) and the path read.
    std::pair<int, QString> Prendre()
    {
        const int c = ::accept4(FSocket, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (c < 0)
            return {-1, QString()};
        QByteArray lu;
        char tampon[8192];
        for (ssize_t n; (n = ::recv(c, tampon, sizeof tampon, 0)) > 0;)
            lu.append(tampon, n);
        return {c, QString::fromUtf8(lu.mid(4))};
    }
    /// Answers on a connection taken, as the program does: whether the
    /// answer went.
    static bool Repondre(int c) { return ::send(c, "\1", 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1; }

private:
    TFichierVerrou FVerrou;
    int FSocket = -1;
};

/// A connection of a later start to the channel, its message sent.
int ConnecterEtEnvoyer(const TNomsInstance& noms, const QString& chemin)
{
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a = {};
    a.sun_family = AF_UNIX;
    const QByteArray nom = QFile::encodeName(noms.Serveur);
    std::memcpy(a.sun_path, nom.constData(), size_t(nom.size()));
    EXPECT_EQ(::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    const QByteArray utf8 = chemin.toUtf8();
    QByteArray trame(4, '\0');
    qToBigEndian<quint32>(quint32(utf8.size()), trame.data());
    trame += utf8;
    EXPECT_EQ(::send(s, trame.constData(), size_t(trame.size()), MSG_NOSIGNAL), trame.size());
    return s;
}

TEST_F(Instance, UnPremierGeleNeRetientPasLeDocument)
{
    // The later start gives up after its wait and runs on its own.
    const TNomsInstance noms = NomsInstance();
    TPremiereGelee gelee(noms);
    const QString doc = Chemin(QStringLiteral("plan.dv5"));
    EcrireDocument(doc);
    EXPECT_FALSE(TInstanceUnique::Transmettre(noms, doc, 10000, 200));
    const auto [premier, lu] = gelee.Prendre();
    EXPECT_EQ(lu, doc);
    ::close(premier);

    // Its side of the guard, while its connection is still open: an answer
    // the frozen instance sends once the start stopped waiting fails (the
    // first instance then drops the request), and an answer that came before
    // counts (the document opens there, not here).
    for (const bool avant : {false, true}) {
        SCOPED_TRACE(avant);
        const int s = ConnecterEtEnvoyer(noms, doc);
        const auto [c, demande] = gelee.Prendre();
        ASSERT_GE(c, 0);
        EXPECT_EQ(demande, doc);
        if (avant) {
            EXPECT_TRUE(TPremiereGelee::Repondre(c));
        }
        EXPECT_EQ(RenoncerReponse(s), avant);
        if (!avant) {
            EXPECT_FALSE(TPremiereGelee::Repondre(c)) << "a late answer reached a start that runs on its own";
        }
        ::close(c);
        ::close(s);
    }
}

TEST_F(Instance, UneDemandeAbandonneeNOuvreRien)
{
    // A later start that stopped waiting before the answer (it closed its
    // reading side, as Transmettre does) opens its document itself: the first
    // instance, reading the request late, opens nothing.
    const TNomsInstance noms = NomsInstance();
    TInstanceUnique premiere(noms);
    ASSERT_TRUE(premiere.Acquerir());
    ASSERT_TRUE(premiere.Ecouter());
    QSignalSpy demandes(&premiere, &TInstanceUnique::DemandeRecue);
    const QString doc = Chemin(QStringLiteral("plan.dv5"));
    EcrireDocument(doc);
    for (const bool abandonne : {true, false}) {
        SCOPED_TRACE(abandonne);
        demandes.clear();
        const int s = ConnecterEtEnvoyer(noms, doc);
        if (abandonne)
            ::shutdown(s, SHUT_RD);
        // The first instance's event loop runs until it has read the request
        // and closed its end.
        ASSERT_TRUE(Attendre([s] {
            pollfd p{s, POLLIN, 0};
            return ::poll(&p, 1, 0) == 1 && (p.revents & POLLHUP) != 0;
        }));
        char reponse = 0;
        (void)::recv(s, &reponse, 1, MSG_DONTWAIT);
        ::close(s);
        EXPECT_EQ(demandes.size(), abandonne ? 0 : 1);
        EXPECT_EQ(reponse, abandonne ? 0 : 1);
    }
}

TEST_F(Instance, UnDeuxiemeDemarrageSansReponseOuvreSonDocumentLuiMeme)
{
    // A frozen first instance: the real program, started with a document,
    // stops waiting, runs on its own and opens its document itself (it reads
    // the file, holding the document's lock), instead of ending without a
    // window. It leaves alone what a library update left half done in the
    // shared data folder: the first instance, alive, may be putting it back
    // at this moment.
    const TNomsInstance noms = NomsInstance();
    TPremiereGelee gelee(noms);
    const QString doc = Chemin(QStringLiteral("plan.dv5"));
    EcrireDocument(doc);
    const QString partielle = Chemin(QStringLiteral("XDG_DATA_HOME/Ferolane/sym_electronic.nouvelle-a1b2c3"));
    ASSERT_TRUE(QDir().mkpath(partielle));
    EcrireDocument(partielle + QStringLiteral("/extrait.dv5"));
    TVeilleOuverture veille(doc);
    // Nothing will answer: a short deadline.
    QProcess* p = Programme({doc}, "300");
    p->start();
    ASSERT_TRUE(Attendre([&] { return veille.Ouvert() || p->state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(p->state(), QProcess::Running) << "the later start ended, exit code " << p->exitCode();
    EXPECT_TRUE(DocumentOuvertAilleurs(doc)) << "the document is read under its lock";
    EXPECT_TRUE(QFileInfo::exists(partielle + QStringLiteral("/extrait.dv5")))
        << "the later start recovered an update beside a live first instance";
    p->kill();
    p->waitForFinished(30000);
}

TEST_F(Instance, UnDocumentNeVaQuAUnPairDuMemeUtilisateur)
{
    // A socket of the channel's name listened on by another user: the later
    // start sees the peer's credentials and hands it nothing.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can listen as another user here";
    QTemporaryDir d;
    const TNomsInstance noms{d.filePath(QStringLiteral("canal.lock")), d.filePath(QStringLiteral("canal")), {}};
    const QByteArray chemin = QFile::encodeName(noms.Serveur);
    int tube[2];
    ASSERT_EQ(::pipe(tube), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // System calls only, in the child of a process with threads.
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a = {};
        a.sun_family = AF_UNIX;
        std::memcpy(a.sun_path, chemin.constData(), size_t(chemin.size()));
        if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::setgid(Autre) != 0
            || ::setuid(Autre) != 0 || ::listen(s, 1) != 0)
            ::_exit(1);
        long recu = 0;
        (void)!::write(tube[1], &recu, sizeof recu);
        const int c = ::accept(s, nullptr, nullptr);
        char tampon[8192];
        for (ssize_t n; c >= 0 && (n = ::read(c, tampon, sizeof tampon)) > 0;) {
            recu += n;
            (void)!::write(c, "\1", 1);
        }
        (void)!::write(tube[1], &recu, sizeof recu);
        ::_exit(0);
    }
    ::close(tube[1]);
    long recu = -1;
    ASSERT_EQ(::read(tube[0], &recu, sizeof recu), ssize_t(sizeof recu)) << "the other user's server did not start";
    const QString doc = Chemin(QStringLiteral("secret.dv5"));
    EXPECT_FALSE(TInstanceUnique::Transmettre(noms, doc, 5000));
    ASSERT_EQ(::read(tube[0], &recu, sizeof recu), ssize_t(sizeof recu));
    EXPECT_EQ(recu, 0) << "bytes handed to another user";
    ::close(tube[0]);
    int statut = 0;
    ::waitpid(pid, &statut, 0);
}

TEST_F(Instance, DeuxiemeDemarrageTransmetLeDocument)
{
    auto m = CreerMDI();
    TInstanceUnique premiere;
    ASSERT_TRUE(Servir(premiere, *m));
    QSignalSpy demandes(&premiere, &TInstanceUnique::DemandeRecue);

    // The extension in capitals.
    const QString doc = Chemin(QStringLiteral("PLAN.DV5"));
    EcrireDocument(doc);
    QProcess* p = Programme({doc});
    p->start();
    ASSERT_TRUE(AttendreFin(p));
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0);
    ASSERT_TRUE(Attendre([&] { return m->Childs().size() == 1; }));
    TChild* c = m->Childs()[0];
    EXPECT_EQ(c->Sch->FileName, doc);
    EXPECT_EQ(c->Sch->ListFo.Count(), 2);
    // Fitted to the objects of the sheet.
    TTaille t;
    ASSERT_TRUE(c->Sch->CalculerTaille(t, true));
    TPoint hg, bd;
    c->SchemaVersEcran(t.Min(), hg);
    c->SchemaVersEcran(t.Max(), bd);
    EXPECT_GE(hg.X, 0);
    EXPECT_LE(bd.X, c->ClientWidth());
    EXPECT_GT(bd.X - hg.X, c->ClientWidth() * 8 / 10);
    EXPECT_EQ(m->windowTitle().left(8), QStringLiteral("Dravolin"));
    EXPECT_EQ(Options.ListeDernierFichier[1], doc);
    ASSERT_EQ(demandes.size(), 1);
    EXPECT_EQ(demandes[0][0].toString(), doc);
}

// A later start with a document already open in the first instance brings
// its window forward instead of opening it a second time.
TEST_F(Instance, DeuxiemeDemarrageSurUnDocumentOuvertLeMontre)
{
    auto m = CreerMDI();
    TInstanceUnique premiere;
    ASSERT_TRUE(Servir(premiere, *m));
    QSignalSpy demandes(&premiere, &TInstanceUnique::DemandeRecue);

    const QString doc = Chemin(QStringLiteral("plan.dv5"));
    const QString autre = Chemin(QStringLiteral("autre.dv5"));
    EcrireDocument(doc);
    EcrireDocument(autre, 1);
    TChild* c = m->OuvrirSchemaAjuste(doc);
    TChild* devant = m->OuvrirSchemaAjuste(autre);
    ASSERT_TRUE(c && devant);
    ASSERT_EQ(m->ChildActif(), devant);

    QProcess* p = Programme({doc});
    p->start();
    ASSERT_TRUE(AttendreFin(p));
    EXPECT_EQ(p->exitCode(), 0);
    ASSERT_TRUE(Attendre([&] { return demandes.size() == 1; }));
    QApplication::processEvents();
    EXPECT_EQ(m->Childs(), (QList<TChild*>{c, devant}));
    EXPECT_EQ(m->ChildActif(), c);
    EXPECT_TRUE(Messages.Messages.empty());
}

TEST_F(Instance, ModeleOuFichierAbsentNOuvrentRien)
{
    auto m = CreerMDI();
    TInstanceUnique premiere;
    ASSERT_TRUE(Servir(premiere, *m));
    QSignalSpy demandes(&premiere, &TInstanceUnique::DemandeRecue);

    const QString modele = Chemin(QStringLiteral("normal.dm5"));
    EcrireDocument(modele);
    for (const QString& argument : {modele, Chemin(QStringLiteral("absent.dv5")), QString()}) {
        QProcess* p = Programme(argument.isEmpty() ? QStringList() : QStringList{argument});
        p->start();
        ASSERT_TRUE(AttendreFin(p));
        EXPECT_EQ(p->exitCode(), 0) << argument.toStdString();
    }
    // Each start came to the front, with no document.
    ASSERT_TRUE(Attendre([&] { return demandes.size() == 3; }));
    for (const auto& d : demandes)
        EXPECT_TRUE(d[0].toString().isEmpty());
    EXPECT_TRUE(m->Childs().isEmpty());
    EXPECT_TRUE(Messages.Messages.empty());
}

TEST_F(Instance, VerrouDUnProcessusTueEstRepris)
{
    // A first instance of the real program, killed once it listens.
    const TNomsInstance noms = NomsInstance();
    QProcess* premier = Programme({});
    premier->start();
    ASSERT_TRUE(premier->waitForStarted(30000));
    ASSERT_TRUE(Attendre([&] { return QFileInfo::exists(noms.Serveur); }, 60000));
    premier->kill();
    ASSERT_TRUE(premier->waitForFinished(30000));
    ASSERT_TRUE(QFileInfo::exists(noms.Verrou)) << "the killed instance left its lock";

    auto m = CreerMDI();
    TInstanceUnique reprise;
    ASSERT_TRUE(reprise.Acquerir());
    ASSERT_TRUE(reprise.Ecouter()) << "the socket left behind is replaced";
    QObject::connect(&reprise, &TInstanceUnique::DemandeRecue, m.get(),
                     [&m](const QString& chemin) { m->DemandeAutreInstance(chemin); });

    // A later start now hands over to the instance that took the lock over.
    const QString doc = Chemin(QStringLiteral("plan.dv5"));
    EcrireDocument(doc);
    QProcess* second = Programme({doc});
    second->start();
    ASSERT_TRUE(AttendreFin(second));
    EXPECT_EQ(second->exitCode(), 0);
    ASSERT_TRUE(Attendre([&] { return m->Childs().size() == 1; }));

    // While the lock is held, another channel object cannot take it.
    TInstanceUnique autre;
    EXPECT_FALSE(autre.Acquerir());
}

TEST_F(Instance, UnVerrouLaisseSousUnPidRepriseParUnVivantEstLibre)
{
    // Left by an instance that is gone, whose pid a live process of the same
    // name has now (here, this process): no one holds it, so a start runs as
    // the first instance at once. What the file says never counts.
    const TNomsInstance noms = NomsInstance();
    QFile f(noms.Verrou);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::number(QCoreApplication::applicationPid()) + '\n'
            + QFile::encodeName(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().section(u'/', -1)) + '\n'
            + QSysInfo::machineHostName().toUtf8() + '\n');
    f.close();
    TInstanceUnique premiere(noms);
    EXPECT_TRUE(premiere.Acquerir());
    TInstanceUnique suivante(noms);
    EXPECT_FALSE(suivante.Acquerir()) << "held, once taken";
}

TEST_F(Instance, LeVerrouDitLesDossiersDuProgramme)
{
    // What a program that crashed wrote in its channel's lock goes at the
    // take: until it tells its own folders, the program is one whose folders
    // are not known. Then it tells them, and the watch follows them as the
    // settings change.
    const TNomsInstance noms = NomsInstance();
    {
        QFile f(noms.Verrou);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("file:///ancien\n#FIN\n");
    }
    TInstanceUnique premiere;
    ASSERT_TRUE(premiere.Acquerir());
    const TInstanceUnique suivante;
    TDossiersAutresProgrammes autres = suivante.DossiersAutresProgrammes();
    EXPECT_TRUE(autres.Inconnus);
    EXPECT_TRUE(autres.Dossiers.isEmpty()) << autres.Dossiers.join(u' ').toStdString();

    QStringList dossiers{QStringLiteral("/donnees/sym_electronic"), QStringLiteral("/réglages\nà la ligne")};
    premiere.PublierDossiers([&] { return dossiers; });
    premiere.Veiller();
    autres = suivante.DossiersAutresProgrammes();
    EXPECT_FALSE(autres.Inconnus);
    EXPECT_EQ(autres.Dossiers, dossiers);
    dossiers = {QStringLiteral("/ailleurs/sym_electronic")};
    EXPECT_TRUE(Attendre([&] { return suivante.DossiersAutresProgrammes().Dossiers == dossiers; }, 10000))
        << suivante.DossiersAutresProgrammes().Dossiers.join(u' ').toStdString();
    // Its own lock is not another program's.
    EXPECT_TRUE(premiere.DossiersAutresProgrammes().Dossiers.isEmpty());
    EXPECT_FALSE(premiere.DossiersAutresProgrammes().Inconnus);
}

const QString TexteDejaOuvert = QStringLiteral("Ce fichier est déjà ouvert");

TEST_F(Instance, UnDocumentOuvertDansUnAutreProgrammeEstDemandeAvantDeLOuvrir)
{
    // The real program has a document open; a later start runs beside it on
    // its own, with the first instance frozen (stopped) or with no channel to
    // be had at all (a channel's name no socket path can take). This process plays the
    // later start: its main window asks before it opens the document a
    // second time, as File > Open does, and opens it only when told to. So
    // it does for another name of the same file (a hard link).
    for (const bool canal : {true, false}) {
        SCOPED_TRACE(canal);
        const QByteArray nomLong(90, 'n');
        std::optional<TGardeEnvironnement> nom;
        if (!canal)
            nom.emplace("DRAVOLIN_INSTANCE", nomLong);
        EXPECT_EQ(NomsInstance().Serveur.isEmpty(), !canal);
        const QString doc = Chemin(canal ? QStringLiteral("gele.dv5") : QStringLiteral("sanscanal.dv5"));
        const QString dur = Chemin(canal ? QStringLiteral("gele-dur.dv5") : QStringLiteral("sanscanal-dur.dv5"));
        EcrireDocument(doc);
        ASSERT_EQ(::link(QFile::encodeName(doc).constData(), QFile::encodeName(dur).constData()), 0);
        QProcess* premier = Programme({doc}, "600000", [&](QProcessEnvironment& env) {
            if (!canal)
                env.insert(QStringLiteral("DRAVOLIN_INSTANCE"), QString::fromLatin1(nomLong));
        });
        premier->start();
        ASSERT_TRUE(
            Attendre([&] { return DocumentOuvertAilleurs(doc) || premier->state() == QProcess::NotRunning; }, 60000));
        ASSERT_EQ(premier->state(), QProcess::Running);
        if (canal) {
            ASSERT_EQ(::kill(pid_t(premier->processId()), SIGSTOP), 0);
            TInstanceUnique instance;
            EXPECT_FALSE(instance.Acquerir());
            EXPECT_FALSE(TInstanceUnique::Transmettre(instance.Noms(), doc, 10000, 300));
            EXPECT_FALSE(instance.Acquerir());
        }
        EXPECT_TRUE(DocumentOuvertAilleurs(dur));
        {
            auto m = CreerMDI();
            for (const QString& chemin : {dur, doc}) {
                SCOPED_TRACE(chemin.toStdString());
                Messages.Messages.clear();
                Messages.Reponses = {mrNo};
                EXPECT_EQ(m->OuvrirSchemaAjuste(chemin), nullptr);
                ASSERT_EQ(Messages.Messages.size(), 1u);
                EXPECT_TRUE(Messages.Messages[0].Texte.contains(TexteDejaOuvert))
                    << Messages.Messages[0].Texte.toStdString();
                EXPECT_TRUE(m->Childs().isEmpty());
            }
            Messages.Reponses = {mrYes};
            EXPECT_NE(m->OuvrirSchemaAjuste(doc), nullptr) << "the user's word opens it";
        }
        if (canal)
            ::kill(pid_t(premier->processId()), SIGCONT);
        premier->kill();
        premier->waitForFinished(30000);
        EXPECT_FALSE(DocumentOuvertAilleurs(doc)) << "the lock of a program that is gone";
        EXPECT_FALSE(DocumentOuvertAilleurs(dur));
    }
}

TEST_F(Instance, DesDemarragesDeSessionsDifferentesSeTrouvent)
{
    // One user, three sessions (su, sudo -u, ssh, a terminal started
    // elsewhere): each start sees another runtime folder, or none, another
    // temporary folder, home and cache. They still find one another, in the
    // program's own places: the second start hands its document over to the
    // first, and this process, a third, sees the first's channel and its lock
    // on the document, and asks before it opens it again.
    TPlaces places({});
    QTemporaryDir racine;
    // The folders of a session by variable; none for a variable it lacks.
    static constexpr const char* Variables[] = {"XDG_RUNTIME_DIR", "TMPDIR", "HOME", "XDG_CACHE_HOME"};
    const auto session = [&racine](int i, bool execution) {
        std::map<const char*, QString> dossiers;
        for (const char* v : Variables) {
            if (!execution && v == Variables[0])
                continue;
            const QString d = racine.filePath(QStringLiteral("%1/%2").arg(i).arg(QString::fromLatin1(v)));
            QDir().mkpath(d);
            ::chmod(QFile::encodeName(d).constData(), 0700);
            dossiers[v] = d;
        }
        return dossiers;
    };
    const auto dans = [](const std::map<const char*, QString>& dossiers) {
        return [dossiers](QProcessEnvironment& env) {
            for (const char* v : Variables) {
                const auto it = dossiers.find(v);
                if (it == dossiers.end())
                    env.remove(QString::fromLatin1(v));
                else
                    env.insert(QString::fromLatin1(v), it->second);
            }
        };
    };
    const QString doc = Chemin(QStringLiteral("plan.dv5"));
    const QString autre = Chemin(QStringLiteral("autre.dv5"));
    EcrireDocument(doc);
    EcrireDocument(autre, 1);
    TVeilleOuverture veilleDoc(doc);
    TVeilleOuverture veilleAutre(autre);
    QProcess* premier = Programme({doc}, "600000", dans(session(1, true)));
    premier->start();
    // It reads its document under the document's lock.
    ASSERT_TRUE(Attendre([&] { return veilleDoc.Ouvert() || premier->state() == QProcess::NotRunning; }, 60000));
    ASSERT_EQ(premier->state(), QProcess::Running);
    {
        const auto dossiers = session(3, false);
        std::vector<std::unique_ptr<TGardeEnvironnement>> ici;
        for (const char* v : Variables) {
            const auto it = dossiers.find(v);
            ici.push_back(std::make_unique<TGardeEnvironnement>(v, it == dossiers.end()
                                                                       ? QByteArray()
                                                                       : QFile::encodeName(it->second)));
        }
        EXPECT_TRUE(DocumentOuvertAilleurs(doc));
        TInstanceUnique instance;
        EXPECT_FALSE(instance.Acquerir()) << "the first start's channel is not found";
    }
    QProcess* second = Programme({autre}, "600000", dans(session(2, false)));
    second->start();
    ASSERT_TRUE(AttendreFin(second)) << "the second start runs on its own";
    EXPECT_EQ(second->exitCode(), 0);
    // The first start opens it.
    EXPECT_TRUE(Attendre([&] { return veilleAutre.Ouvert(); }, 60000));
    EXPECT_TRUE(Attendre([&] { return DocumentOuvertAilleurs(autre); }, 60000));
    premier->kill();
    premier->waitForFinished(30000);
    // What a killed program leaves in the user's own folder.
    const TNomsInstance noms = NomsInstance();
    for (const QString& f : {noms.Verrou, noms.Serveur, FichierVerrouDocument(doc), FichierVerrouDocument(autre)})
        QFile::remove(f);
}

TEST_F(Instance, UnDossierDeVerrousInutilisablePasseAuSuivantOuEstSignale)
{
    // The first place's folder of locks is a file. The real program locks
    // its document in the next place, where this process finds the lock.
    // With no other place, it opens its document without a lock and its
    // journal says that documents are not protected.
    QTemporaryDir racine;
    const QString a = racine.filePath(QStringLiteral("a"));
    const QString b = racine.filePath(QStringLiteral("b"));
    ASSERT_TRUE(QDir().mkpath(a));
    ASSERT_EQ(::chmod(QFile::encodeName(a).constData(), 0700), 0);
    QFile(a + QStringLiteral("/dravolin-documents")).open(QIODevice::WriteOnly);
    const QString doc = Chemin(QStringLiteral("plan.dv5"));
    EcrireDocument(doc);
    {
        TPlaces places({a, b});
        QProcess* p = Programme({doc});
        p->start();
        ASSERT_TRUE(Attendre([&] { return DocumentOuvertAilleurs(doc) || p->state() == QProcess::NotRunning; }, 60000));
        EXPECT_TRUE(FichierVerrouDocument(doc).startsWith(b + QStringLiteral("/dravolin-documents/")));
        p->kill();
        p->waitForFinished(30000);
    }
    TPlaces places({a});
    const QString journal = Chemin(QStringLiteral("XDG_DATA_HOME/Ferolane/journal"));
    const auto avis = TexteEnHTML(QStringLiteral("Un document ouvert ici n'est pas protégé contre une deuxième "
                                                 "ouverture dans un autre programme Dravolin."))
                          .toUtf8();
    const auto dit = [&] {
        for (const QString& page : QDir(journal).entryList({QStringLiteral("Journal_*.htm")}, QDir::Files)) {
            QFile f(journal + u'/' + page);
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(avis))
                return true;
        }
        return false;
    };
    TVeilleOuverture veille(doc);
    QProcess* p = Programme({doc});
    p->start();
    ASSERT_TRUE(Attendre([&] { return dit() || p->state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(p->state(), QProcess::Running);
    EXPECT_TRUE(veille.Ouvert()) << "the document opens all the same";
    p->kill();
    p->waitForFinished(30000);
}

TEST_F(Instance, DeuxDemarragesAuMemeInstantLUnDemande)
{
    // Two starts on one document at the same moment: this process (its main
    // window opening it, as from its command line) and the real program,
    // which starts and settles the document while this start's window is
    // being made, after this start chose to open it. The lock was this
    // start's before its window: the real program asks, and does not read
    // the document, and this window holds the lock without a question. A
    // start that only looked before making its window would have let both
    // open it, its own window coming up without the lock, without a word.
    const QString doc = Chemin(QStringLiteral("plan.dv5"));
    EcrireDocument(doc);
    auto m = CreerMDI();
    TVeilleOuverture veille(doc);
    QProcess* p = Programme({doc});
    bool lance = false;
    const auto resolveur = ServiceResolveurDossierSpecial().Actuelle();
    TGardeService<QString(int)> pendantLaFenetre(ServiceResolveurDossierSpecial(), [&](int csidl) {
        if (!lance) {
            lance = true;
            p->start();
            // Once the real program answers on its channel, it has settled its
            // document: its question's event loop answers, or its main loop
            // once the document is open.
            EXPECT_TRUE(TInstanceUnique::Transmettre(NomsInstance(), QString(), 120000, 120000));
            EXPECT_FALSE(veille.Ouvert()) << "the real program opened the document too";
        }
        return resolveur(csidl);
    });
    TChild* c = m->OuvrirSchemaAjuste(doc);
    ASSERT_TRUE(lance) << "nothing was asked of the folders while the window was made";
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(Messages.Messages.empty());
    EXPECT_TRUE(VerrouTenu(doc));
    EXPECT_FALSE(DocumentOuvertAilleurs(doc)) << "the window came up without the lock";
    p->kill();
    p->waitForFinished(30000);
}

TEST_F(Instance, UneFermetureAccepteeLacheLeCanal)
{
    // Once the main window agreed to close, the program is on its way out: a
    // later start no longer hands it anything, it runs as the first instance
    // with its document.
    auto m = CreerMDI();
    TInstanceUnique premiere;
    ASSERT_TRUE(Servir(premiere, *m));
    QSignalSpy demandes(&premiere, &TInstanceUnique::DemandeRecue);
    ASSERT_TRUE(m->close());
    {
        TInstanceUnique autre;
        EXPECT_TRUE(autre.Acquerir()) << "the lock is let go";
    }
    const QString doc = Chemin(QStringLiteral("plan.dv5"));
    EcrireDocument(doc);
    QProcess* p = Programme({doc});
    p->start();
    ASSERT_TRUE(Attendre([&] { return DocumentOuvertAilleurs(doc) || p->state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(p->state(), QProcess::Running) << "handed over to the closed window, exit code " << p->exitCode();
    EXPECT_TRUE(demandes.isEmpty());
    EXPECT_TRUE(m->Childs().isEmpty());
    p->kill();
    p->waitForFinished(30000);
}

TEST_F(Instance, UnDocumentRemisPendantLaQuestionDeFermetureAnnuleLaFermeture)
{
    // Quit with a changed document: while the program's own box asks whether
    // to save it, a later start of the real program hands another document
    // over and ends. The user answers No: the quit is called off, the main
    // window stays with both documents (the changed one still changed), and
    // it keeps the channel. Going on would leave a program without a window
    // that every later start hands its document to.
    auto m = CreerMDI();
    TInstanceUnique premiere;
    ASSERT_TRUE(Servir(premiere, *m));
    const QString un = Chemin(QStringLiteral("un.dv5"));
    const QString autre = Chemin(QStringLiteral("autre.dv5"));
    EcrireDocument(un, 1);
    EcrireDocument(autre, 3);
    TChild* a = m->OuvrirSchemaAjuste(un);
    ASSERT_NE(a, nullptr);
    a->FichierSale();

    TGardeService<TModalResult(const TDemandeMessage&)> boites(ServiceSinkMessage());
    InstallerMessagesGui();
    QProcess* p = Programme({autre});
    bool repondu = false;
    QTimer::singleShot(0, m.get(), [&] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(boite, nullptr) << "no save question";
        EXPECT_TRUE(boite->text().contains(QStringLiteral("Sauver ce fichier ?")));
        p->start();
        EXPECT_TRUE(AttendreFin(p));
        EXPECT_EQ(p->exitCode(), 0) << "the later start handed its document over";
        QAbstractButton* non = boite->button(QMessageBox::No);
        ASSERT_NE(non, nullptr);
        QTest::mouseClick(non, Qt::LeftButton);
        repondu = true;
    });
    EXPECT_FALSE(m->close());
    EXPECT_TRUE(repondu);
    EXPECT_TRUE(m->isVisible());
    ASSERT_TRUE(Attendre([&] { return m->Childs().size() == 2; }));
    EXPECT_EQ(m->Childs()[0], a);
    EXPECT_TRUE(a->Dirty);
    EXPECT_EQ(m->ChildActif()->Sch->FileName, autre);
    TInstanceUnique suivante;
    EXPECT_FALSE(suivante.Acquerir()) << "the channel stays with the window";
}

TEST_F(Instance, UnDocumentRemisQuiAttendUnPortAnnuleLaFermeture)
{
    // Two documents open; in the active one, changed, the move tool carries
    // a resistor. A later start of the real program hands x.dv5 over and
    // ends: the document waits for the carry, and the status bar says so.
    // Escape gives the carry back and, at once, Ctrl+Q: the program's box
    // asks whether to save the changed document, the user answers No. The
    // document handed over still waits to open: the quit is called off, the
    // main window stays with it, the changed document still changed, and
    // keeps the channel. Going on would leave a program with no window that
    // opens x.dv5 and holds every document's lock.
    auto m = CreerMDI();
    m->activateWindow();
    TInstanceUnique premiere;
    ASSERT_TRUE(Servir(premiere, *m));
    const QString un = Chemin(QStringLiteral("un.dv5"));
    const QString deux = Chemin(QStringLiteral("deux.dv5"));
    const QString x = Chemin(QStringLiteral("x.dv5"));
    for (const QString& f : {un, deux, x})
        EcrireDocument(f, 1);
    TChild* b = m->OuvrirSchemaAjuste(deux);
    TChild* a = m->OuvrirSchemaAjuste(un);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(m->ChildActif(), a);
    a->ChangerZoom(1, true, false);
    a->SB->horizontalScrollBar()->setValue(0);
    a->SB->verticalScrollBar()->setValue(0);
    a->SB->setFocus();
    QApplication::processEvents();

    // R1 of the ladder (origin (2000, 2400)), picked by the top edge of its
    // body and carried 10 mm down; the press marks the document.
    const auto pixel = [a](TPoint p) {
        TPoint e;
        a->SchemaVersEcran(p, e);
        return QPoint(e.X, e.Y);
    };
    QWidget* zone = a->SB->viewport();
    m->Element(QStringLiteral("dxBB600"))->trigger();
    QTest::mouseMove(zone, pixel(TPoint(2600, 2250)));
    QTest::mouseClick(zone, Qt::LeftButton, {}, pixel(TPoint(2600, 2250)));
    QTest::mouseMove(zone, pixel(TPoint(2600, 2750)));
    QTest::mouseMove(zone, pixel(TPoint(2600, 3250)));
    ASSERT_TRUE(a->GetValide()) << "no carry";
    ASSERT_TRUE(a->Dirty);

    m->Pan3->clear();
    QProcess* p = Programme({x});
    p->start();
    ASSERT_TRUE(AttendreFin(p));
    EXPECT_EQ(p->exitCode(), 0) << "the later start handed its document over";
    EXPECT_EQ(m->Pan3->text(), QStringLiteral("Terminer l'action en cours"));
    EXPECT_EQ(m->Childs().size(), 2) << "opened during the carry";

    // The program's real box, answered No once it is on screen.
    TRepondeurBoites boites(QMessageBox::No);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_Escape);
    ASSERT_FALSE(a->GetValide());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    const QStringList questions = boites.Textes;
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith(u'"' + un + u'"')) << questions[0].toStdString();
    EXPECT_TRUE(questions[0].contains(QStringLiteral("Sauver ce fichier ?")));
    EXPECT_TRUE(m->isVisible()) << "the quit went on";
    ASSERT_TRUE(Attendre([&] { return m->Childs().size() == 3; }));
    EXPECT_EQ(m->ChildActif()->Sch->FileName, x);
    EXPECT_EQ(m->Childs().mid(0, 2), (QList<TChild*>{b, a}));
    EXPECT_TRUE(a->Dirty);
    TInstanceUnique suivante;
    EXPECT_FALSE(suivante.Acquerir()) << "the channel stays with the window";
}

TEST_F(Instance, UnePlaceRedevenueUtilisableNeSeparePasDeuxProgrammes)
{
    // The first place of the private folder does not serve when the real
    // program starts on a document: open to others, a file in its stead, or
    // a folder another account made there first (as another account may
    // make /tmp/dravolin-<uid>). The program keeps its channel and its
    // document's lock in the next place. Then the first place serves again:
    // made private again, or made anew by the next start once the file or
    // the other account's folder is gone. A second start of the real program
    // on the same document hands it over to the first and ends, instead of
    // opening it there a second time; this process, a third, finds the
    // first's channel and the document's lock.
    struct Cas
    {
        const char* Nom;
        std::function<void(const QString&)> Empecher;
        std::function<void(const QString&)> Rendre;
        bool RootSeul = false;
    };
    const Cas cas[] = {
        {"open to others",
         [](const QString& a) {
             ASSERT_TRUE(QDir().mkpath(a));
             ASSERT_EQ(::chmod(QFile::encodeName(a).constData(), 0777), 0);
         },
         [](const QString& a) { ASSERT_EQ(::chmod(QFile::encodeName(a).constData(), 0700), 0); }},
        {"a file in its stead",
         [](const QString& a) {
             QFile f(a);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         [](const QString& a) { ASSERT_TRUE(QFile::remove(a)); }},
        {"another account's folder",
         [](const QString& a) {
             ASSERT_TRUE(QDir().mkpath(a));
             ASSERT_EQ(::chmod(QFile::encodeName(a).constData(), 0700), 0);
             ASSERT_EQ(::chown(QFile::encodeName(a).constData(), Autre, Autre), 0);
         },
         [](const QString& a) { ASSERT_TRUE(QDir().rmdir(a)); }, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        if (c.RootSeul && ::geteuid() != 0)
            continue;
        QTemporaryDir racine;
        const QString a = racine.filePath(QStringLiteral("a"));
        const QString b = racine.filePath(QStringLiteral("b"));
        c.Empecher(a);
        TPlaces places({a, b});
        const QString doc = Chemin(QString::fromLatin1(c.Nom).replace(u' ', u'-') + QStringLiteral(".dv5"));
        EcrireDocument(doc);
        QProcess* premier = Programme({doc});
        premier->start();
        ASSERT_TRUE(Attendre(
            [&] {
                return (DocumentOuvertAilleurs(doc) && QFileInfo::exists(b + u'/' + Canal))
                       || premier->state() == QProcess::NotRunning;
            },
            60000));
        ASSERT_EQ(premier->state(), QProcess::Running);
        c.Rendre(a);
        // A second start that opened the document itself would not end (the
        // running program may take its lock in the first place meanwhile, so
        // that lock says nothing of who took it).
        QProcess* second = Programme({doc});
        second->start();
        EXPECT_TRUE(AttendreFin(second)) << "the second start opened the document itself";
        if (second->state() == QProcess::NotRunning) {
            EXPECT_EQ(second->exitCode(), 0);
        }
        EXPECT_EQ(Proprietaire(a), std::make_pair(::geteuid(), mode_t(0700))) << "the first place serves";
        EXPECT_TRUE(DocumentOuvertAilleurs(doc));
        {
            // Where the first keeps it: still in b, or in a once it has taken
            // it again there.
            TInstanceUnique instance;
            EXPECT_FALSE(instance.Acquerir()) << "the first start's channel is not found";
        }
        const QString verrouCanalA = a + u'/' + Canal + QStringLiteral(".lock");
        EXPECT_TRUE(!QFileInfo::exists(verrouCanalA) || TFichierVerrou::TenuAilleurs(verrouCanalA))
            << "a start that found the channel elsewhere left its lock";
        second->kill();
        second->waitForFinished(30000);
        premier->kill();
        premier->waitForFinished(30000);
    }
}

TEST_F(Instance, UnDemarrageSansDossierPersonnelDemarreEtQuitte)
{
    // Started with an environment without HOME (env -i, a service manager):
    // with its XDG folders, or with none of them. The program takes the
    // home of its account, starts and ends through its Quit command, and
    // keeps its settings under that home. Without XDG folders that home is
    // the user's own: for that start a temporary folder is mounted in its
    // place, seen by that process only (a mount namespace of its own, which
    // root can make).
    const QString compte = DossierPersonnelCompte();
    ASSERT_FALSE(compte.isEmpty());
    for (const bool xdg : {true, false}) {
        SCOPED_TRACE(xdg);
        if (!xdg && ::geteuid() != 0) {
            std::printf("Without XDG folders: only root can give the start a home of its own here.\n");
            continue;
        }
        QTemporaryDir maison;
        QProcessEnvironment env;
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("DRAVOLIN_INSTANCE"), Nom);
        env.insert(QStringLiteral("DRAVOLIN_DOSSIERS_PRIVES"), Prive.path());
        for (const char* v : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
            if (qEnvironmentVariableIsSet(v))
                env.insert(QString::fromLatin1(v), qEnvironmentVariable(v));
        QString reglages = maison.filePath(QStringLiteral(".config/Ferolane"));
        QProcess p;
        if (xdg) {
            for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
                const QString d = maison.filePath(QString::fromLatin1(v));
                ASSERT_TRUE(QDir().mkpath(d));
                env.insert(QString::fromLatin1(v), d);
            }
            reglages = maison.filePath(QStringLiteral("XDG_CONFIG_HOME/Ferolane"));
        } else {
            const QByteArray source = QFile::encodeName(maison.path());
            const QByteArray cible = QFile::encodeName(compte);
            p.setChildProcessModifier([source, cible] {
                if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
                    || ::mount(source.constData(), cible.constData(), nullptr, MS_BIND, nullptr) != 0)
                    ::_exit(97);
            });
        }
        // No question about the desktop's file association at its start.
        ASSERT_TRUE(QDir().mkpath(reglages));
        const QString options = reglages + QStringLiteral("/dravolin_quitteur_option.ini");
        {
            QFile f(options);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("[Demarrage]\r\ndem_ext=0\r\n");
        }
        p.setProcessEnvironment(env);
        p.setProgram(QStringLiteral(DRAVOLIN_QUITTEUR));
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start();
        ASSERT_TRUE(p.waitForStarted(30000));
        if (!p.waitForFinished(90000)) {
            ADD_FAILURE() << "the program did not quit";
            p.kill();
            p.waitForFinished(30000);
            continue;
        }
        if (!xdg && p.exitCode() == 97) {
            std::printf("Without XDG folders: no mount namespace here.\n");
            continue;
        }
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_TRUE(QFileInfo::exists(reglages + QStringLiteral("/ferolane.ini")));
        // The quit wrote the options.
        QFile f(options);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().contains("toolF=")) << "the options were not written at the quit";
    }
}

TEST_F(Instance, UnAvisDeVerrouApresUneFermetureAccepteeNeMontreRien)
{
    // No private folder can hold the documents' locks. A document opens; the
    // journal's report that documents are not protected waits while a box is
    // on screen, here the quit's question on the changed document. The user
    // answers No and the quit is accepted: the report is dropped, and the
    // journal's window does not come up in a program whose main window has
    // closed.
    const QString bloque = Chemin(QStringLiteral("bloque"));
    QFile(bloque).open(QIODevice::WriteOnly);
    TPlaces places({bloque});
    TGardeService<void()> avis(ServiceVerrouImpossible());
    TAffichageJournalCompte affichage;
    IAffichageJournal* ancienne = Journal.Affichage();
    Journal.DefinirAffichage(&affichage);
    const auto remettre = qScopeGuard([ancienne] { Journal.DefinirAffichage(ancienne); });
    auto m = CreerMDI();
    TInstanceUnique premiere;
    m->BrancherInstance(premiere);
    ASSERT_TRUE(premiere.Acquerir());
    InstallerAvisVerrouImpossible(premiere);
    const QString doc = Chemin(QStringLiteral("plan.dv5"));
    EcrireDocument(doc);
    TChild* c = m->OuvrirSchemaAjuste(doc);
    ASSERT_NE(c, nullptr);
    c->FichierSale();
    Journal.EffacerTout();
    {
        // The box stays long enough for the report to look again under it.
        TRepondeurBoites boites(QMessageBox::No, [](QMessageBox&) { QTest::qWait(600); });
        EXPECT_TRUE(m->close());
        EXPECT_EQ(boites.Textes.size(), 1);
    }
    QTest::qWait(600);
    EXPECT_EQ(affichage.Montre, 0) << "the journal was shown after the quit";
    EXPECT_FALSE(Journal.HTML.join(u'\n').contains(QStringLiteral("Documents non prot")));
}

/// The name of a document's lock file in a folder of locks.
QString NomVerrouDocument(const QString& ADocument)
{
    return QString::fromLatin1(
               QCryptographicHash::hash(QFile::encodeName(CheminCanonique(ADocument)), QCryptographicHash::Sha256)
                   .toHex())
           + QStringLiteral(".lock");
}

/// chmod -R go+rX: everything under `racine` readable by others, and the
/// folders (and what any may run) open to them.
void OuvrirAuxAutres(const QString& racine)
{
    QStringList chemins{racine};
    QDirIterator it(racine, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        chemins << it.next();
    for (const QString& c : chemins) {
        struct stat e = {};
        const QByteArray nom = QFile::encodeName(c);
        if (::lstat(nom.constData(), &e) != 0 || S_ISLNK(e.st_mode))
            continue;
        const mode_t x = S_ISDIR(e.st_mode) || (e.st_mode & 0111) ? 011 : 0;
        ASSERT_EQ(::chmod(nom.constData(), (e.st_mode & 07777) | 044 | x), 0) << c.toStdString();
    }
}

TEST_F(Instance, UnProgrammeGardeSaPlacePendantQuIlTourne)
{
    // The real program runs with a document; its places are a cache folder
    // in a home (a) and a last one (b). Its place changes under it: the
    // cache cleared, the home opened to others (chmod -R go+rX), its folder
    // opened to others' writing or given to another account, a place before
    // its own that comes to serve, or no place at all at its start and then
    // one. The running program
    // takes its channel and its document's lock again in the first place
    // that serves (waited for; a start at once finds the folder closed back
    // itself). A later start of the real program on the same document then
    // hands it over and ends: never a second program with the document open
    // without a word.
    struct Lieux
    {
        QString Racine;
        QString A;
        QString B;
    };
    const auto fichier = [](const QString& chemin) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(chemin).path()));
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    const auto retirer = [](const QString& chemin) { ASSERT_TRUE(QFile::remove(chemin)); };
    struct Cas
    {
        const char* Nom;
        std::function<void(const Lieux&)> Avant;
        std::function<void(const Lieux&)> Pendant;
        /// Where the running program holds its channel and its document's
        /// lock once it has taken them again ('a' or 'b'); 0: the later start
        /// comes at once.
        char Place;
        /// The mode of a at the end.
        mode_t ModeA;
        /// Only root can make the change.
        bool Racine = false;
    };
    const Cas cas[] = {
        {"the cache cleared",
         {},
         [](const Lieux& l) { ASSERT_TRUE(QDir(QFileInfo(l.A).path()).removeRecursively()); },
         'a',
         0700},
        {"the home opened to others, a start at once", {}, [](const Lieux& l) { OuvrirAuxAutres(l.Racine); }, 0, 0700},
        {"the home opened to others", {}, [](const Lieux& l) { OuvrirAuxAutres(l.Racine); }, 'a', 0700},
        {"its folder open to others' writing",
         {},
         [](const Lieux& l) { ASSERT_EQ(::chmod(QFile::encodeName(l.A).constData(), 0777), 0); },
         'b',
         0777},
        // The program runs as root, who still enters a folder given away: its
        // owner alone tells. The folder of locks of the last place was left
        // there by an earlier program.
        {"its folder given to another account",
         [](const Lieux& l) {
             for (const QString& d : {l.B, l.B + QStringLiteral("/dravolin-documents")}) {
                 ASSERT_TRUE(QDir().mkpath(d));
                 ASSERT_EQ(::chmod(QFile::encodeName(d).constData(), 0700), 0);
             }
         },
         [](const Lieux& l) { ASSERT_EQ(::chown(QFile::encodeName(l.A).constData(), Autre, Autre), 0); }, 'b', 0700,
         true},
        {"a place before its own serves", [&](const Lieux& l) { fichier(l.A); }, [&](const Lieux& l) { retirer(l.A); },
         'a', 0700},
        {"no place at its start",
         [&](const Lieux& l) {
             fichier(l.A);
             fichier(l.B);
         },
         [&](const Lieux& l) { retirer(l.A); }, 'a', 0700},
        // The folder its cache is made in comes to serve, nothing under it
        // yet: a home that was not there (here a file in its stead, which
        // root cannot write through either).
        {"no place at its start, its home not there",
         [&](const Lieux& l) {
             fichier(l.Racine + QStringLiteral("/home"));
             fichier(l.B);
         },
         [&](const Lieux& l) { retirer(l.Racine + QStringLiteral("/home")); }, 'a', 0700},
        // Its files removed (a cleaning tool), and the place itself the
        // moment the program makes the first of them again: what the program
        // left after its take is not what it finds then.
        {"removed again while it is made again",
         {},
         [](const Lieux& l) {
             const int veille = ::inotify_init1(IN_CLOEXEC);
             ASSERT_GE(veille, 0);
             const auto fermer = qScopeGuard([veille] { ::close(veille); });
             ASSERT_GE(::inotify_add_watch(veille, QFile::encodeName(l.A).constData(), IN_CREATE), 0);
             // Whatever the program does meanwhile (it may already be taking
             // its place again): a cleaning tool does not look.
             const QFileInfoList contenu = QDir(l.A).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                                   | QDir::NoDotAndDotDot);
             for (const QFileInfo& f : contenu) {
                 if (f.isDir() && !f.isSymLink())
                     QDir(f.filePath()).removeRecursively();
                 else
                     QFile::remove(f.filePath());
             }
             pollfd cree = {veille, POLLIN, 0};
             ASSERT_EQ(::poll(&cree, 1, 60000), 1) << "the program made nothing again";
             ASSERT_EQ(::rename(QFile::encodeName(l.A).constData(), QFile::encodeName(l.A + u'~').constData()), 0);
         },
         'a',
         0700},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        if (c.Racine && ::geteuid() != 0) {
            std::printf("%s: only root can make the change here.\n", c.Nom);
            continue;
        }
        QTemporaryDir racine;
        const Lieux l{racine.path(), racine.filePath(QStringLiteral("home/.cache/dravolin-instance")),
                      racine.filePath(QStringLiteral("tmp/dravolin-b"))};
        if (c.Avant)
            c.Avant(l);
        TPlaces places({l.A, l.B});
        const QString doc = Chemin(QString::fromLatin1(c.Nom).replace(u' ', u'-') + QStringLiteral(".dv5"));
        EcrireDocument(doc);
        TVeilleOuverture veille(doc);
        QProcess* premier = Programme({doc});
        premier->start();
        // Its channel and its document's lock are had before it reads it.
        ASSERT_TRUE(Attendre([&] { return veille.Ouvert() || premier->state() == QProcess::NotRunning; }, 60000));
        ASSERT_EQ(premier->state(), QProcess::Running);
        // With its place in a, a look of its watch from now on (each opens
        // it), so that the change comes under a program that took stock.
        if (QFileInfo(l.A).isDir()) {
            TComptageOuvertures regards(l.A);
            ASSERT_TRUE(
                Attendre([&] { return regards.Ouvertures() > 0 || premier->state() == QProcess::NotRunning; }, 60000));
            ASSERT_EQ(premier->state(), QProcess::Running);
        }

        c.Pendant(l);
        if (c.Place) {
            // Looked at as any process sees it, without making or closing
            // anything.
            const QString place = c.Place == 'a' ? l.A : l.B;
            const QString verrouCanal = place + u'/' + Canal + QStringLiteral(".lock");
            const QString verrouDoc = place + QStringLiteral("/dravolin-documents/") + NomVerrouDocument(doc);
            EXPECT_TRUE(Attendre(
                [&] {
                    return (TFichierVerrou::TenuAilleurs(verrouCanal) && QFileInfo::exists(place + u'/' + Canal)
                            && TFichierVerrou::TenuAilleurs(verrouDoc) && Proprietaire(l.A).second == c.ModeA)
                           || premier->state() == QProcess::NotRunning;
                },
                60000))
                << "the running program did not take its place again";
            ASSERT_EQ(premier->state(), QProcess::Running);
        }
        QProcess* second = Programme({doc});
        second->start();
        EXPECT_TRUE(AttendreFin(second)) << "the later start runs as a second program";
        EXPECT_EQ(second->exitCode(), 0);
        EXPECT_EQ(Proprietaire(l.A).second, c.ModeA);
        EXPECT_TRUE(DocumentOuvertAilleurs(doc));
        {
            TInstanceUnique instance;
            EXPECT_FALSE(instance.Acquerir()) << "the channel is free";
        }
        second->kill();
        second->waitForFinished(30000);
        premier->kill();
        premier->waitForFinished(30000);
        ::chmod(QFile::encodeName(l.A).constData(), 0700);
    }
}

/// A tmpfs of `inodes` inodes mounted on `dossier` while it lives (root
/// only): a place on it can be made full, and served again without any
/// change the watch compares.
class TSystemeFichiersPlein
{
public:
    TSystemeFichiersPlein(const QString& dossier, int inodes) : FDossier(QFile::encodeName(dossier))
    {
        const QByteArray options = "size=1m,mode=0700,nr_inodes=" + QByteArray::number(inodes);
        Monte = QDir().mkpath(dossier)
                && ::mount("tmpfs", FDossier.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0;
    }
    ~TSystemeFichiersPlein()
    {
        if (Monte)
            ::umount2(FDossier.constData(), MNT_DETACH);
    }
    TSystemeFichiersPlein(const TSystemeFichiersPlein&) = delete;
    TSystemeFichiersPlein& operator=(const TSystemeFichiersPlein&) = delete;

    bool Monte = false;

private:
    QByteArray FDossier;
};

TEST_F(Instance, UnProgrammeSansPlaceEnPrendUneALaVeilleSuivante)
{
    // The home's cache folder is full when the program starts (no inode
    // left): no place serves, the program runs without its channel and its
    // window's document without a lock. Room is made in the cache (files of
    // its own removed), which changes nothing the watch compares. At one of
    // its next looks the program takes its place: its channel and its
    // document's lock, and a later start of the real program hands its
    // document over to it.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can mount the full file system here";
    QTemporaryDir racine;
    const QString maison = racine.filePath(QStringLiteral("home"));
    TSystemeFichiersPlein plein(maison, 24);
    if (!plein.Monte)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString cache = maison + QStringLiteral("/.cache");
    ASSERT_TRUE(QDir().mkpath(cache));
    QStringList remplissage;
    for (int i = 0;; ++i) {
        const QString f = cache + QStringLiteral("/plein%1").arg(i);
        QFile fichier(f);
        if (!fichier.open(QIODevice::WriteOnly))
            break;
        remplissage << f;
    }
    ASSERT_FALSE(remplissage.isEmpty());
    TPlaces places({cache + QStringLiteral("/dravolin-instance")});
    TGardeService<void()> avis(ServiceVerrouImpossible(), [] {});
    TInstanceUnique premiere;
    ASSERT_TRUE(premiere.Acquerir()) << "a program without a place runs";
    EXPECT_FALSE(premiere.Ecouter());
    const QString doc = Chemin(QStringLiteral("plan.dv5"));
    EcrireDocument(doc);
    const TVerrouDocument fenetre(doc);
    EXPECT_FALSE(fenetre.Tenu());
    premiere.Veiller();
    QTest::qWait(3 * DelaiVeilleMs);
    EXPECT_FALSE(fenetre.Tenu());

    for (const QString& f : remplissage)
        ASSERT_TRUE(QFile::remove(f));
    ASSERT_TRUE(Attendre(
        [&] {
            return fenetre.Tenu() && !premiere.Noms().Verrou.isEmpty()
                   && TFichierVerrou::TenuAilleurs(premiere.Noms().Verrou)
                   && QFileInfo::exists(premiere.Noms().Serveur);
        },
        20 * DelaiVeilleMs))
        << "the program took no place once one served";
    EXPECT_TRUE(premiere.Noms().Verrou.startsWith(cache + u'/'));
    QProcess* p = Programme({doc});
    p->start();
    ASSERT_TRUE(AttendreFin(p));
    EXPECT_EQ(p->exitCode(), 0) << "the later start did not hand its document over";
}

TEST_F(Instance, UnCacheQuiMeneAilleursFaitPrendreLaPlace)
{
    // The home's cache folder is a link to a full file system: the cache's
    // place cannot be made there, and the program, without a document,
    // keeps its channel in the last place. The link is turned to a folder
    // with room: the path passes as before, and leads to another folder. At
    // one of its next looks the program makes its place there and takes its
    // channel to it, the first place that serves.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can mount the full file system here";
    QTemporaryDir racine;
    const QString plein = racine.filePath(QStringLiteral("plein"));
    TSystemeFichiersPlein systeme(plein, 1);
    if (!systeme.Monte)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString libre = racine.filePath(QStringLiteral("libre"));
    const QString maison = racine.filePath(QStringLiteral("home"));
    for (const QString& d : {libre, maison})
        ASSERT_TRUE(QDir().mkpath(d));
    const QString cache = maison + QStringLiteral("/.cache");
    ASSERT_TRUE(QFile::link(plein, cache));
    const QString place = cache + QStringLiteral("/dravolin-instance");
    const QString dernier = racine.filePath(QStringLiteral("b"));
    TPlaces places({place, dernier});
    TInstanceUnique premiere;
    ASSERT_TRUE(premiere.Acquerir());
    ASSERT_TRUE(premiere.Ecouter());
    ASSERT_EQ(QFileInfo(premiere.Noms().Serveur).path(), dernier);
    // Its first look (which takes its place again whatever it sees) opens
    // the last place.
    TComptageOuvertures ouvertures(dernier);
    premiere.Veiller();
    ASSERT_TRUE(Attendre([&] { return ouvertures.Ouvertures() > 0; }));

    // Turned at once, as ln -sfn does: never missing in between.
    ASSERT_TRUE(QFile::link(libre, cache + u'~'));
    ASSERT_EQ(::rename(QFile::encodeName(cache + u'~').constData(), QFile::encodeName(cache).constData()), 0);
    EXPECT_TRUE(Attendre(
        [&] {
            return QFileInfo(premiere.Noms().Serveur).path() == place
                   && EstSocket(libre + QStringLiteral("/dravolin-instance/") + Canal)
                   && TFichierVerrou::TenuAilleurs(libre + QStringLiteral("/dravolin-instance/") + Canal
                                                   + QStringLiteral(".lock"));
        },
        20 * DelaiVeilleMs))
        << "the program keeps its channel in the last place";
}

/// The account the program runs as when another account attacks its place:
/// a fixed uid, its group the same number, no passwd entry.
constexpr uid_t Utilisateur = 64021;

/// Puts `chemin` and everything under it to the account `uid`.
void Donner(const QString& chemin, uid_t uid)
{
    QStringList chemins{chemin};
    QDirIterator it(chemin, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        chemins << it.next();
    for (const QString& c : chemins)
        ASSERT_EQ(::lchown(QFile::encodeName(c).constData(), uid, uid), 0) << c.toStdString();
}

/// Another account's process: swaps two names of a folder (renameat2's
/// exchange, or one name moved to the other when only one is there) as fast
/// as it can, until it is told to stop. System calls only, in the child of a
/// process with threads.
class TEchangeur
{
public:
    TEchangeur(uid_t uid, const QString& dossier, const QByteArray& un, const QByteArray& deux)
    {
        int tube[2];
        if (::pipe(tube) != 0)
            return;
        const QByteArray d = QFile::encodeName(dossier);
        FPid = ::fork();
        if (FPid == 0) {
            ::close(tube[1]);
            if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)
                ::_exit(1);
            const int fd = ::open(d.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0)
                ::_exit(2);
            pollfd fin = {tube[0], POLLIN, 0};
            for (;;) {
                for (int i = 0; i < 64; ++i) {
                    if (::renameat2(fd, un.constData(), fd, deux.constData(), RENAME_EXCHANGE) != 0
                        && ::renameat(fd, deux.constData(), fd, un.constData()) != 0)
                        ::renameat(fd, un.constData(), fd, deux.constData());
                }
                if (::poll(&fin, 1, 0) != 0)
                    ::_exit(0);
            }
        }
        ::close(tube[0]);
        FTube = tube[1];
    }
    ~TEchangeur() { Arreter(); }
    TEchangeur(const TEchangeur&) = delete;
    TEchangeur& operator=(const TEchangeur&) = delete;

    /// Stops it; true when it ran as that account until then.
    bool Arreter()
    {
        if (FPid <= 0)
            return false;
        ::close(FTube);
        int statut = 0;
        ::waitpid(std::exchange(FPid, -1), &statut, 0);
        return WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
    }

private:
    pid_t FPid = -1;
    int FTube = -1;
};

/// Sees a name made in a folder, by any process (a file, a folder, a link, a
/// socket bound there), from now on.
class TVeilleCreation
{
public:
    explicit TVeilleCreation(const QString& ADossier) : FVeille(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(::inotify_add_watch(FVeille, QFile::encodeName(ADossier).constData(), IN_CREATE), 0);
    }
    ~TVeilleCreation() { ::close(FVeille); }
    TVeilleCreation(const TVeilleCreation&) = delete;
    TVeilleCreation& operator=(const TVeilleCreation&) = delete;

    /// The names made since the last call.
    QStringList Noms()
    {
        QStringList noms;
        alignas(inotify_event) char tampon[4096];
        for (ssize_t n; (n = ::read(FVeille, tampon, sizeof tampon)) > 0;) {
            for (ssize_t i = 0; i < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(tampon + i);
                noms << QFile::decodeName(e->len ? e->name : "");
                i += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
        return noms;
    }

private:
    int FVeille;
};

TEST_F(Instance, UnAutreCompteQuiEchangeLaPlaceNYRecoitRien)
{
    // The real program runs as a user of its own with a document, its places
    // the cache folder of its home and a last one. Another account swaps,
    // in a loop while the program looks at its places, (1) the home's cache
    // folder with a link to a folder of that other account's that the user
    // may write in, (2) in a cache folder open to others, the place with a
    // link to such a folder. Nothing is ever made in the other account's
    // folder: no place, no folder of locks, no lock, no socket. The program
    // keeps its channel and its document's lock in a place of its own, and
    // a later start of the same user hands its document over to it.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can start the program and the other account's process as other accounts here";
    struct Cas
    {
        const char* Nom;
        /// The cache folder is a link to the other account's folder, swapped
        /// with a folder of the user's own; else a folder open to others.
        bool CacheLien;
    };
    for (const Cas c : {Cas{"the cache swapped with a link", true}, Cas{"the place swapped with a link", false}}) {
        SCOPED_TRACE(c.Nom);
        QTemporaryDir racine;
        ASSERT_EQ(::chmod(QFile::encodeName(racine.path()).constData(), 0755), 0);
        const QString maison = racine.filePath(QStringLiteral("home"));
        const QString cache = maison + QStringLiteral("/.cache");
        const QString compte = racine.filePath(QStringLiteral("compte"));
        const QString dernier = racine.filePath(QStringLiteral("tmp/dravolin-b"));
        const QString autre = racine.filePath(QStringLiteral("autre"));
        for (const QString& d : {cache, compte, QFileInfo(dernier).path(), autre})
            ASSERT_TRUE(QDir().mkpath(d));
        for (const char* v :
             {"XDG_CONFIG_HOME/Ferolane", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
            ASSERT_TRUE(QDir().mkpath(compte + u'/' + QString::fromLatin1(v)));
        ASSERT_EQ(::chmod(QFile::encodeName(compte + QStringLiteral("/XDG_RUNTIME_DIR")).constData(), 0700), 0);
        {
            QFile f(compte + QStringLiteral("/XDG_CONFIG_HOME/Ferolane/dravolin_option.ini"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("[Demarrage]\r\ndem_ext=0\r\n");
        }
        const QString doc = compte + QStringLiteral("/plan.dv5");
        EcrireDocument(doc);
        Donner(maison, Utilisateur);
        Donner(compte, Utilisateur);
        Donner(QFileInfo(dernier).path(), Utilisateur);
        Donner(autre, Autre);
        ASSERT_EQ(::chmod(QFile::encodeName(autre).constData(), 0777), 0);
        // The other account's link, beside what it swaps it with.
        const QString lien = c.CacheLien ? maison + QStringLiteral("/.cache-lien") : cache + QStringLiteral("/lien");
        ASSERT_TRUE(QFile::link(autre, lien));
        ASSERT_EQ(::lchown(QFile::encodeName(lien).constData(), Autre, Autre), 0);
        // Its home open to others (so another account may swap its cache) or
        // its cache.
        ASSERT_EQ(::chmod(QFile::encodeName(c.CacheLien ? maison : cache).constData(), 0777), 0);
        if (c.CacheLien) {
            ASSERT_EQ(::chmod(QFile::encodeName(cache).constData(), 0700), 0);
        }
        TVeilleCreation creations(autre);

        TPlaces places({cache + QStringLiteral("/dravolin-instance"), dernier});
        const auto session = [&](QProcessEnvironment& env) {
            env.insert(QStringLiteral("HOME"), maison);
            // Qt's runtime folder in the session: the program's places never
            // come from the environment.
            for (const char* v :
                 {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
                env.insert(QString::fromLatin1(v), compte + u'/' + QString::fromLatin1(v));
        };
        const auto programme = [&] {
            QProcess* p = Programme({doc}, "600000", session);
            p->setChildProcessModifier([] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(Utilisateur) != 0 || ::setuid(Utilisateur) != 0)
                    ::_exit(96);
            });
            p->start();
            return p;
        };
        TVeilleOuverture lu(doc);
        QProcess* premier = programme();
        ASSERT_TRUE(Attendre([&] { return lu.Ouvert() || premier->state() == QProcess::NotRunning; }, 60000));
        ASSERT_EQ(premier->state(), QProcess::Running) << "exit code " << premier->exitCode();

        {
            TEchangeur echangeur(Autre, c.CacheLien ? maison : cache,
                                 c.CacheLien ? QByteArrayLiteral(".cache") : QByteArrayLiteral("dravolin-instance"),
                                 QFile::encodeName(QFileInfo(lien).fileName()));
            // Several looks of the program's watch while it swaps.
            QTest::qWait(10 * DelaiVeilleMs);
            EXPECT_TRUE(echangeur.Arreter()) << "the other account's process did not run";
        }
        ASSERT_EQ(premier->state(), QProcess::Running);
        // Left with the other account's link in the cache's or the place's
        // stead: the program's place is the last one.
        const QByteArray nom = QFile::encodeName(c.CacheLien ? cache : cache + QStringLiteral("/dravolin-instance"));
        if (!QFileInfo(QFile::decodeName(nom)).isSymLink()) {
            if (QFileInfo::exists(QFile::decodeName(nom))) {
                ASSERT_EQ(::renameat2(AT_FDCWD, nom.constData(), AT_FDCWD, QFile::encodeName(lien).constData(),
                                      RENAME_EXCHANGE),
                          0);
            } else {
                ASSERT_EQ(::rename(QFile::encodeName(lien).constData(), nom.constData()), 0);
            }
        }
        const QString verrouCanal = dernier + u'/' + Canal + QStringLiteral(".lock");
        const QString verrouDoc = dernier + QStringLiteral("/dravolin-documents/") + NomVerrouDocument(doc);
        EXPECT_TRUE(Attendre(
            [&] {
                return (TFichierVerrou::TenuAilleurs(verrouCanal) && QFileInfo::exists(dernier + u'/' + Canal)
                        && TFichierVerrou::TenuAilleurs(verrouDoc))
                       || premier->state() == QProcess::NotRunning;
            },
            60000))
            << "the program holds no place of its own";
        ASSERT_EQ(premier->state(), QProcess::Running);
        EXPECT_EQ(Proprietaire(verrouDoc).first, Utilisateur) << "the program does not run as its user";
        QProcess* second = programme();
        EXPECT_TRUE(AttendreFin(second)) << "the later start runs as a second program";
        EXPECT_EQ(second->exitCode(), 0);

        const QStringList faits = creations.Noms();
        EXPECT_TRUE(faits.isEmpty()) << "made in the other account's folder: " << faits.join(u' ').toStdString();
        const QStringList la = QDir(autre).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                     | QDir::NoDotAndDotDot);
        EXPECT_TRUE(la.isEmpty()) << "left in the other account's folder: " << la.join(u' ').toStdString();
        second->kill();
        second->waitForFinished(30000);
        premier->kill();
        premier->waitForFinished(30000);
    }
}

/// Runs `action` in a process of the account `uid` (its group the same
/// number): system calls only, since it runs in the child of a process with
/// threads. True when it ran as that account and `action` succeeded.
bool CommeCompte(uid_t uid, const std::function<bool()>& action)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)
            ::_exit(2);
        ::_exit(action() ? 0 : 1);
    }
    int statut = 0;
    return pid > 0 && ::waitpid(pid, &statut, 0) == pid && WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
}

/// What another account does to names: two names swapped, one renamed, or
/// a link made (Un: its target, Deux: its name). The paths are encoded
/// before, so that the child of CommeCompte only calls the system.
struct TOperation
{
    enum { Echanger, Renommer, Lier } Genre;
    QByteArray Un;
    QByteArray Deux;
};

bool Executer(const std::vector<TOperation>& operations)
{
    for (const TOperation& o : operations) {
        const char* un = o.Un.constData();
        const char* deux = o.Deux.constData();
        const bool fait = o.Genre == TOperation::Echanger
                              ? ::renameat2(AT_FDCWD, un, AT_FDCWD, deux, RENAME_EXCHANGE) == 0
                          : o.Genre == TOperation::Renommer ? ::rename(un, deux) == 0
                                                            : ::symlink(un, deux) == 0;
        if (!fait)
            return false;
    }
    return true;
}

/// The files of that name the process `pid` holds open, as /proc shows its
/// descriptors: a program holds a lock through an open description of its
/// file, and only while it holds it.
QStringList FichiersTenus(qint64 pid, const QString& nom)
{
    QStringList fichiers;
    const QString dossier = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString& fd : QDir(dossier).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char cible[4096];
        const ssize_t n = ::readlink(QFile::encodeName(dossier + u'/' + fd).constData(), cible, sizeof cible);
        if (n <= 0 || size_t(n) >= sizeof cible)
            continue;
        QString chemin = QFile::decodeName(QByteArray(cible, int(n)));
        if (chemin.endsWith(QStringLiteral(" (deleted)")))
            chemin.chop(10);
        if (chemin.section(u'/', -1) == nom)
            fichiers << chemin;
    }
    fichiers.sort();
    return fichiers;
}

/// The process `pid` is stopped (SIGSTOP), as /proc tells.
bool Arrete(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray etat = f.readAll();
    const qsizetype fin = etat.lastIndexOf(')');
    return fin >= 0 && fin + 2 < etat.size() && (etat[fin + 2] == 'T' || etat[fin + 2] == 't');
}

/// The journal of a program whose data folder is `donnees` says `texte`.
bool JournalDit(const QString& donnees, const QString& texte)
{
    const QString journal = donnees + QStringLiteral("/Ferolane/journal");
    const QByteArray avis = TexteEnHTML(texte).toUtf8();
    for (const QString& page : QDir(journal).entryList({QStringLiteral("Journal_*.htm")}, QDir::Files)) {
        QFile f(journal + u'/' + page);
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(avis))
            return true;
    }
    return false;
}

/// The same: its documents are not protected against a second opening.
bool DitNonProtege(const QString& donnees)
{
    return JournalDit(donnees, QStringLiteral("Un document ouvert ici n'est pas protégé contre une "
                                              "deuxième ouverture dans un autre programme Dravolin."));
}

/// Two real programs of the user whose places are a folder in "x" (a) and
/// a last one (b): the first one runs with a document, its channel and the
/// document's lock in a. Then, while it is held still (SIGSTOP), x is opened
/// to all (chmod 0777: a no longer serves, for a moment or for good) and a
/// second program starts: it sees no program running, takes the channel in
/// b and opens its document there. Each program keeps its journal in a data
/// folder of its own.
class InstanceDeuxProgrammes : public Instance
{
protected:
    void SetUp() override
    {
        Instance::SetUp();
        X = Racine.filePath(QStringLiteral("x"));
        A = X + QStringLiteral("/a");
        B = Racine.filePath(QStringLiteral("b"));
        FPlaces.emplace(QStringList{A, B});
        Document = Chemin(QStringLiteral("plan.dv5"));
        EcrireDocument(Document);
    }

    /// The program with these arguments, its data folder `donnees`.
    QProcess* Demarrer(const QStringList& AArguments, const QString& ADonnees)
    {
        EXPECT_TRUE(QDir().mkpath(ADonnees));
        QProcess* p = Programme(AArguments, "600000", [ADonnees](QProcessEnvironment& env) {
            env.insert(QStringLiteral("XDG_DATA_HOME"), ADonnees);
        });
        p->start();
        return p;
    }

    /// The first program, running with the document, its channel and the
    /// document's lock in a; then held still and x opened to all.
    void DemarrerPremierPuisArreter()
    {
        TVeilleOuverture lu(Document);
        Premier = Demarrer({Document}, Donnees1);
        ASSERT_TRUE(Attendre([&] { return lu.Ouvert() || Premier->state() == QProcess::NotRunning; }, 60000));
        ASSERT_EQ(Premier->state(), QProcess::Running);
        ASSERT_TRUE(Attendre(
            [&] {
                return EstSocket(A + u'/' + Canal)
                       && FichiersTenus(Premier->processId(), NomVerrouDocument(Document))
                              == QStringList{A + QStringLiteral("/dravolin-documents/") + NomVerrouDocument(Document)};
            },
            60000))
            << "the first program holds no place in a";
        ASSERT_EQ(::kill(pid_t(Premier->processId()), SIGSTOP), 0);
        ASSERT_TRUE(Attendre([&] { return Arrete(Premier->processId()); }, 60000));
        ASSERT_EQ(::chmod(QFile::encodeName(X).constData(), 0777), 0);
    }

    /// The second program, with `document`, once it listens in b and has
    /// read its document.
    void DemarrerSecond(const QString& ADocument)
    {
        TVeilleOuverture lu(ADocument);
        Second = Demarrer({ADocument}, Donnees2);
        ASSERT_TRUE(Attendre(
            [&] { return (lu.Ouvert() && EstSocket(B + u'/' + Canal)) || Second->state() == QProcess::NotRunning; },
            60000));
        ASSERT_EQ(Second->state(), QProcess::Running) << "the second start did not run as a program of its own";
    }

    void Continuer() { ASSERT_EQ(::kill(pid_t(Premier->processId()), SIGCONT), 0); }

    void TearDown() override
    {
        if (Premier)
            ::kill(pid_t(Premier->processId()), SIGCONT);
        for (QProcess* p : {Premier, Second}) {
            if (p) {
                p->kill();
                p->waitForFinished(30000);
            }
        }
        FPlaces.reset();
        Instance::TearDown();
    }

    QTemporaryDir Racine;
    QString X;
    QString A;
    QString B;
    QString Document;
    const QString Donnees1 = Racine.filePath(QStringLiteral("donnees1"));
    const QString Donnees2 = Racine.filePath(QStringLiteral("donnees2"));
    QProcess* Premier = nullptr;
    QProcess* Second = nullptr;

private:
    std::optional<TPlaces> FPlaces;
};

TEST_F(InstanceDeuxProgrammes, UnSecondQuiPrendLeCanalPuisMeurtLeRendAuPremier)
{
    // The second program opens another document; x stays open to all. The
    // first one, going on, takes its document's lock to b but cannot take
    // the channel there: the second holds it. The second is then killed
    // (kill -9, as SIGTERM at a logout ends it too): its lock goes with it,
    // no file changes. The first takes the channel in b at one of its next
    // looks, and a later start hands its document over to it.
    ASSERT_NO_FATAL_FAILURE(DemarrerPremierPuisArreter());
    const QString autre = Chemin(QStringLiteral("autre.dv5"));
    EcrireDocument(autre);
    ASSERT_NO_FATAL_FAILURE(DemarrerSecond(autre));
    const QString verrouDoc = NomVerrouDocument(Document);
    const QString verrouCanal = Canal + QStringLiteral(".lock");
    // The first program's tries at the channel's lock in b, each an open of
    // its file.
    TComptageOuvertures essais(B + u'/' + verrouCanal);
    ASSERT_NO_FATAL_FAILURE(Continuer());
    const qint64 pid = Premier->processId();
    ASSERT_TRUE(Attendre(
        [&] {
            return FichiersTenus(pid, verrouDoc) == QStringList{B + QStringLiteral("/dravolin-documents/") + verrouDoc}
                   || Premier->state() == QProcess::NotRunning;
        },
        60000))
        << "the first program did not look at its places again";
    ASSERT_EQ(Premier->state(), QProcess::Running);
    // The look that moved the document's lock and the next one (which sees
    // that lock moved) tried; the second program is killed after them.
    int n = 0;
    ASSERT_TRUE(Attendre(
        [&] {
            n += essais.Ouvertures();
            return n >= 2 || Premier->state() == QProcess::NotRunning;
        },
        60000));
    ASSERT_EQ(Premier->state(), QProcess::Running);

    ASSERT_EQ(::kill(pid_t(Second->processId()), SIGKILL), 0);
    ASSERT_TRUE(Second->waitForFinished(30000));
    EXPECT_TRUE(Attendre(
        [&] {
            return (FichiersTenus(pid, verrouCanal) == QStringList{B + u'/' + verrouCanal}
                    && EstSocket(B + u'/' + Canal))
                   || Premier->state() == QProcess::NotRunning;
        },
        60000))
        << "the first program never took the channel the second left";
    ASSERT_EQ(Premier->state(), QProcess::Running);
    QProcess* suivant = Programme({Document});
    suivant->start();
    EXPECT_TRUE(AttendreFin(suivant)) << "the later start runs as a program of its own";
    EXPECT_EQ(suivant->exitCode(), 0);
    suivant->kill();
    suivant->waitForFinished(30000);
}

TEST_F(InstanceDeuxProgrammes, UnDocumentOuvertDansDeuxProgrammesEstDitParChacunCommeIlEst)
{
    // The second program opens the same document: the first one's lock in a
    // cannot be seen. x is closed back before the first one goes on, which
    // then sees nothing changed on its places. Both journals name the
    // document as opened twice, each with its own side of it: the first
    // (which held it first) says another program opened it while its own
    // locks could not be seen; the second says it was already open in
    // another program whose locks it could not see. Neither tells the
    // other's side.
    ASSERT_NO_FATAL_FAILURE(DemarrerPremierPuisArreter());
    ASSERT_NO_FATAL_FAILURE(DemarrerSecond(Document));
    ASSERT_EQ(::chmod(QFile::encodeName(X).constData(), 0755), 0);
    ASSERT_NO_FATAL_FAILURE(Continuer());

    const QString titre = QStringLiteral("Documents ouverts deux fois");
    const QString ouvertEnsuite = QStringLiteral("Ce document a été ouvert dans un autre programme Dravolin "
                                                 "pendant que son verrou dans celui-ci était invisible aux autres "
                                                 "programmes:");
    const QString dejaOuvert = QStringLiteral("Ce document était déjà ouvert dans un autre programme Dravolin "
                                              "quand celui-ci l'a ouvert, et le verrou de l'autre programme lui "
                                              "était invisible:");
    const struct
    {
        const char* Nom;
        QString Donnees;
        QString Dit;
        QString PasDit;
    } programmes[] = {{"the first program", Donnees1, ouvertEnsuite, dejaOuvert},
                      {"the second program", Donnees2, dejaOuvert, ouvertEnsuite}};
    for (const auto& p : programmes) {
        SCOPED_TRACE(p.Nom);
        EXPECT_TRUE(Attendre([&] { return JournalDit(p.Donnees, titre); }, 60000)) << "it says nothing";
        EXPECT_TRUE(JournalDit(p.Donnees, p.Dit));
        EXPECT_TRUE(JournalDit(p.Donnees, CheminCanonique(Document)));
        EXPECT_FALSE(JournalDit(p.Donnees, p.PasDit)) << "it tells the other's side";
    }
    EXPECT_EQ(Premier->state(), QProcess::Running);
    EXPECT_EQ(Second->state(), QProcess::Running);
}

/// The account Utilisateur's session in a folder every account may enter
/// (`racine`): its XDG folders and its document in "compte"; its home,
/// "home", is each case's own. The program and the answering program ask
/// nothing at their start there.
class InstanceCompte : public Instance
{
protected:
    static QString Compte(const QString& ARacine) { return ARacine + QStringLiteral("/compte"); }
    static QString Document(const QString& ARacine) { return Compte(ARacine) + QStringLiteral("/plan.dv5"); }

    static void PreparerCompte(const QString& ARacine)
    {
        ASSERT_EQ(::chmod(QFile::encodeName(ARacine).constData(), 0755), 0);
        const QString compte = Compte(ARacine);
        for (const char* v :
             {"XDG_CONFIG_HOME/Ferolane", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
            ASSERT_TRUE(QDir().mkpath(compte + u'/' + QString::fromLatin1(v)));
        ASSERT_EQ(::chmod(QFile::encodeName(compte + QStringLiteral("/XDG_RUNTIME_DIR")).constData(), 0700), 0);
        for (const char* nom : {"dravolin_option.ini", "dravolin_repondeur_option.ini"}) {
            QFile f(compte + QStringLiteral("/XDG_CONFIG_HOME/Ferolane/") + QString::fromLatin1(nom));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("[Demarrage]\r\ndem_ext=0\r\n");
        }
        EcrireDocument(Document(ARacine));
        Donner(compte, Utilisateur);
    }

    /// A later start of the answering program hands its document over to the
    /// running one: it ends without a box, and with success.
    static void AttendreRemise(QProcess& suivant)
    {
        QByteArray boites;
        EXPECT_TRUE(Attendre(
            [&] {
                boites += suivant.readAllStandardOutput();
                return boites.contains('\n') || suivant.state() == QProcess::NotRunning;
            },
            120000));
        EXPECT_EQ(suivant.state(), QProcess::NotRunning)
            << "the later start runs beside the first: " << boites.toStdString();
        EXPECT_EQ(suivant.exitCode(), 0);
    }

    /// The program (AReponses: the one that writes its boxes on its standard
    /// output and answers No) started as the account Utilisateur with its
    /// document, in the session of `ARacine`: its home, its XDG folders (Qt's
    /// runtime folder among them; the program's places never come from the
    /// environment, and /run/user has none for this account). `AUmask`: its
    /// umask (negative: the test's). With
    /// `ASansProc`, /proc does not show it its own descriptors (an empty
    /// folder mounted on its /proc/self/fd, in a mount namespace of its
    /// own); it ends with code 97 when that cannot be made.
    QProcess* ProgrammeDuCompte(const QString& ARacine, bool AReponses, const QByteArray& ADelaiReponse,
                                int AUmask = -1, bool ASansProc = false)
    {
        const QString compte = Compte(ARacine);
        QProcess* p = Programme({Document(ARacine)}, ADelaiReponse, [&](QProcessEnvironment& env) {
            env.insert(QStringLiteral("HOME"), ARacine + QStringLiteral("/home"));
            for (const char* v :
                 {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
                env.insert(QString::fromLatin1(v), compte + u'/' + QString::fromLatin1(v));
        });
        if (AReponses) {
            p->setProgram(QStringLiteral(DRAVOLIN_REPONDEUR));
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        }
        p->setChildProcessModifier([AUmask, ASansProc] {
            if (ASansProc
                && (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
                    || ::mount("tmpfs", "/proc/self/fd", "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=4k,mode=0555")
                           != 0))
                ::_exit(97);
            if (AUmask >= 0)
                ::umask(mode_t(AUmask));
            if (::setgroups(0, nullptr) != 0 || ::setgid(Utilisateur) != 0 || ::setuid(Utilisateur) != 0)
                ::_exit(96);
        });
        p->start();
        return p;
    }
};

TEST_F(InstanceCompte, UnAutreCompteNeCachePasLeProgrammeAuxDemarragesSuivants)
{
    // The real program runs as a user of its own (no /run/user folder), its
    // places the cache folder of its home and a last one (in a sticky
    // folder, as /tmp). Another account could change where the cache leads
    // once the program made its place there: (1) the cache a link through a
    // folder of that account's, whose link leads on to a sticky folder of
    // root's and is then turned into a folder of that account's own; (2) the
    // cache a folder of the user's in a folder that account may write in,
    // renamed and replaced by a link; (3) a home that account's group may
    // write in, whose cache it replaces; (4) the cache a folder of the
    // user's in a sticky folder of that account's, renamed and replaced by
    // a link; (5) the cache a link through a link of that account's in a
    // sticky folder of root's, which it replaces. Each also with the last place made
    // first by that account. The cache serves in none of them: the program
    // keeps its channel and its document's lock in the last place, or, with
    // none, says that its documents are not protected. Then, the running
    // program held still (a later start may come before its next look),
    // the other account makes its change, and a later start of the user's
    // asks before it opens the document (its box answered No), and reads it
    // only when the running program holds no lock on it. Nothing is made in
    // the other account's folders. (6) A home without its cache, under umask
    // 002: the program makes the cache 0700 and keeps its place there.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can start the program and the other account's process as other accounts here";
    struct Lieux
    {
        QString Racine;
        QString Maison;
        QString Cache;
        /// The other account's folder, and its own folder in it, open to all.
        QString Autre;
        QString Ici;
        QString Dernier;
    };
    const auto lien = [](const QString& cible, const QString& nom, uid_t uid) {
        ASSERT_TRUE(QFile::link(cible, nom));
        ASSERT_EQ(::lchown(QFile::encodeName(nom).constData(), uid, uid), 0);
    };
    const auto maison = [](const Lieux& l, mode_t mode) {
        ASSERT_TRUE(QDir().mkpath(l.Maison));
        Donner(l.Maison, Utilisateur);
        ASSERT_EQ(::chmod(QFile::encodeName(l.Maison).constData(), mode), 0);
    };
    struct Cas
    {
        const char* Nom;
        std::function<void(const Lieux&)> Preparer;
        std::function<std::vector<TOperation>(const Lieux&)> Changement;
        /// Where the program keeps its place: 'c' the cache's, 'd' the last.
        char Place;
        int Umask = -1;
    };
    const auto e = [](const QString& s) { return QFile::encodeName(s); };
    const Cas cas[] = {
        {"the cache a link through the other account's folder",
         [&](const Lieux& l) {
             const QString collant = l.Racine + QStringLiteral("/vartmp");
             ASSERT_TRUE(QDir().mkpath(collant));
             ASSERT_EQ(::chmod(QFile::encodeName(collant).constData(), 01777), 0);
             lien(collant, l.Autre + QStringLiteral("/x"), Autre);
             maison(l, 0755);
             lien(l.Autre + QStringLiteral("/x"), l.Cache, Utilisateur);
         },
         [&](const Lieux& l) {
             return std::vector<TOperation>{{TOperation::Echanger, e(l.Autre + QStringLiteral("/x")), e(l.Ici)}};
         },
         'd'},
        {"the cache a folder of the user's in a folder the other account writes in",
         [&](const Lieux& l) {
             const QString dossier = l.Autre + QStringLiteral("/cache-u");
             ASSERT_TRUE(QDir().mkpath(dossier));
             ASSERT_EQ(::chown(QFile::encodeName(dossier).constData(), Utilisateur, Utilisateur), 0);
             ASSERT_EQ(::chmod(QFile::encodeName(dossier).constData(), 0700), 0);
             maison(l, 0755);
             lien(dossier, l.Cache, Utilisateur);
         },
         [&](const Lieux& l) {
             return std::vector<TOperation>{{TOperation::Renommer, e(l.Autre + QStringLiteral("/cache-u")),
                                             e(l.Autre + QStringLiteral("/vieux"))},
                                            {TOperation::Lier, e(l.Ici), e(l.Autre + QStringLiteral("/cache-u"))}};
         },
         'd'},
        {"a home the other account's group writes in",
         [&](const Lieux& l) {
             ASSERT_TRUE(QDir().mkpath(l.Cache));
             maison(l, 0775);
             ASSERT_EQ(::chown(QFile::encodeName(l.Maison).constData(), Utilisateur, Autre), 0);
             ASSERT_EQ(::chmod(QFile::encodeName(l.Maison).constData(), 0775), 0);
             ASSERT_EQ(::chmod(QFile::encodeName(l.Cache).constData(), 0700), 0);
         },
         [&](const Lieux& l) {
             return std::vector<TOperation>{{TOperation::Renommer, e(l.Cache),
                                             e(l.Maison + QStringLiteral("/.cache-vieux"))},
                                            {TOperation::Lier, e(l.Ici), e(l.Cache)}};
         },
         'd'},
        // The owner of a sticky folder may rename or remove what others made
        // in it.
        {"the cache a folder of the user's in a sticky folder of the other account's",
         [&](const Lieux& l) {
             const QString collant = l.Racine + QStringLiteral("/collant");
             ASSERT_TRUE(QDir().mkpath(collant + QStringLiteral("/c")));
             ASSERT_EQ(::chown(QFile::encodeName(collant).constData(), Autre, Autre), 0);
             ASSERT_EQ(::chmod(QFile::encodeName(collant).constData(), 01777), 0);
             Donner(collant + QStringLiteral("/c"), Utilisateur);
             ASSERT_EQ(::chmod(QFile::encodeName(collant + QStringLiteral("/c")).constData(), 0700), 0);
             maison(l, 0755);
             lien(collant + QStringLiteral("/c"), l.Cache, Utilisateur);
         },
         [&](const Lieux& l) {
             const QString c = l.Racine + QStringLiteral("/collant/c");
             return std::vector<TOperation>{{TOperation::Renommer, e(c),
                                             e(l.Racine + QStringLiteral("/collant/vieux"))},
                                            {TOperation::Lier, e(l.Ici), e(c)}};
         },
         'd'},
        // In a sticky folder of root's (as /tmp), the other account may
        // remove its own link and make another under that name.
        {"the cache a link through the other account's link in a sticky folder",
         [&](const Lieux& l) {
             const QString collant = l.Racine + QStringLiteral("/vartmp");
             const QString dossier = l.Racine + QStringLiteral("/d/c");
             ASSERT_TRUE(QDir().mkpath(collant));
             ASSERT_EQ(::chmod(QFile::encodeName(collant).constData(), 01777), 0);
             ASSERT_TRUE(QDir().mkpath(dossier));
             Donner(l.Racine + QStringLiteral("/d"), Utilisateur);
             ASSERT_EQ(::chmod(QFile::encodeName(dossier).constData(), 0700), 0);
             lien(dossier, collant + QStringLiteral("/l"), Autre);
             maison(l, 0755);
             lien(collant + QStringLiteral("/l"), l.Cache, Utilisateur);
         },
         [&](const Lieux& l) {
             const QString lienAutre = l.Racine + QStringLiteral("/vartmp/l");
             return std::vector<TOperation>{{TOperation::Renommer, e(lienAutre),
                                             e(l.Racine + QStringLiteral("/vartmp/vieux"))},
                                            {TOperation::Lier, e(l.Ici), e(lienAutre)}};
         },
         'd'},
        {"a home without its cache, under umask 002", [&](const Lieux& l) { maison(l, 0755); },
         [](const Lieux&) { return std::vector<TOperation>{}; }, 'c', 002},
    };
    for (const Cas& c : cas) {
        for (const bool dernierPris : {false, true}) {
            if (dernierPris && c.Umask >= 0)
                continue;
            SCOPED_TRACE(c.Nom);
            SCOPED_TRACE(dernierPris ? "the last place made first by the other account" : "the last place free");
            QTemporaryDir racine;
            const Lieux l{racine.path(),
                          racine.filePath(QStringLiteral("home")),
                          racine.filePath(QStringLiteral("home/.cache")),
                          racine.filePath(QStringLiteral("autre")),
                          racine.filePath(QStringLiteral("autre/ici")),
                          racine.filePath(QStringLiteral("tmp/dravolin-u"))};
            ASSERT_NO_FATAL_FAILURE(PreparerCompte(l.Racine));
            ASSERT_TRUE(QDir().mkpath(l.Ici));
            Donner(l.Autre, Autre);
            ASSERT_EQ(::chmod(QFile::encodeName(l.Ici).constData(), 0777), 0);
            ASSERT_TRUE(QDir().mkpath(QFileInfo(l.Dernier).path()));
            ASSERT_EQ(::chmod(QFile::encodeName(QFileInfo(l.Dernier).path()).constData(), 01777), 0);
            ASSERT_NO_FATAL_FAILURE(c.Preparer(l));
            if (dernierPris) {
                const QByteArray d = e(l.Dernier);
                ASSERT_TRUE(CommeCompte(Autre, [&d] {
                    return ::mkdir(d.constData(), 0777) == 0 && ::chmod(d.constData(), 0777) == 0;
                }));
            }
            TVeilleCreation chezAutre(l.Ici);
            std::optional<TVeilleCreation> dansDernier;
            if (dernierPris)
                dansDernier.emplace(l.Dernier);
            const QString place = l.Cache + QStringLiteral("/dravolin-instance");
            TPlaces places({place, l.Dernier});
            const QString doc = Document(l.Racine);
            const QString verrouCanal = Canal + QStringLiteral(".lock");
            const QString verrouDoc = NomVerrouDocument(doc);

            TVeilleOuverture lu(doc);
            QProcess* premier = ProgrammeDuCompte(l.Racine, false, "600000", c.Umask);
            ASSERT_TRUE(Attendre([&] { return lu.Ouvert() || premier->state() == QProcess::NotRunning; }, 120000));
            ASSERT_EQ(premier->state(), QProcess::Running) << "exit code " << premier->exitCode();
            const qint64 pid = premier->processId();
            // Where it keeps its place, as its open files show.
            const char garde = dernierPris && c.Place == 'd' ? 0 : c.Place;
            if (garde) {
                const QString dossier = QFileInfo(garde == 'c' ? place : l.Dernier).canonicalFilePath();
                EXPECT_EQ(FichiersTenus(pid, verrouCanal), QStringList{dossier + u'/' + verrouCanal});
                EXPECT_EQ(FichiersTenus(pid, verrouDoc),
                          QStringList{dossier + QStringLiteral("/dravolin-documents/") + verrouDoc});
            } else {
                EXPECT_TRUE(Attendre(
                    [&] {
                        return DitNonProtege(Compte(l.Racine) + QStringLiteral("/XDG_DATA_HOME"))
                               || premier->state() == QProcess::NotRunning;
                    },
                    60000))
                    << "no place, and the program did not say its documents are not protected";
                EXPECT_EQ(FichiersTenus(pid, verrouCanal), QStringList());
                EXPECT_EQ(FichiersTenus(pid, verrouDoc), QStringList());
            }
            if (c.Umask >= 0) {
                EXPECT_EQ(Proprietaire(l.Cache), std::make_pair(Utilisateur, mode_t(0700)));
            }

            // Held still while the other account makes its change and a
            // later start comes.
            ASSERT_EQ(::kill(pid_t(pid), SIGSTOP), 0);
            const auto reprendre = qScopeGuard([pid] { ::kill(pid_t(pid), SIGCONT); });
            ASSERT_TRUE(Attendre([&] { return Arrete(pid); }, 60000));
            // The program opens its document more than once as it reads it
            // (its identity, then its text), and may be stopped only after
            // an open that came once the test had seen the first: from now
            // on, only the later start can open it.
            TVeilleOuverture luParLeSuivant(doc);
            const std::vector<TOperation> operations = c.Changement(l);
            if (!operations.empty()) {
                EXPECT_TRUE(CommeCompte(Autre, [&operations] { return Executer(operations); }))
                    << "the other account could not make its change";
            }
            QProcess* suivant = ProgrammeDuCompte(l.Racine, true, "3000");
            QByteArray boites;
            bool luEnsuite = false;
            EXPECT_TRUE(Attendre(
                [&] {
                    boites += suivant->readAllStandardOutput();
                    luEnsuite = luParLeSuivant.Ouvert() || luEnsuite;
                    return boites.contains('\n') || luEnsuite || suivant->state() == QProcess::NotRunning;
                },
                120000))
                << "the later start neither handed over, nor asked, nor read the document";
            if (luEnsuite) {
                EXPECT_EQ(FichiersTenus(pid, verrouDoc), QStringList())
                    << "the later start read without a question the document the running program holds";
            } else if (!boites.isEmpty()) {
                EXPECT_TRUE(boites.contains(TexteDejaOuvert.toUtf8())) << boites.toStdString();
            } else {
                EXPECT_EQ(suivant->exitCode(), 0) << "the later start failed";
            }
            const QStringList faits = chezAutre.Noms() + (dansDernier ? dansDernier->Noms() : QStringList());
            EXPECT_TRUE(faits.isEmpty()) << "made in the other account's folders: " << faits.join(u' ').toStdString();
            suivant->kill();
            suivant->waitForFinished(30000);
            premier->kill();
            premier->waitForFinished(30000);
        }
    }
}

TEST_F(InstanceCompte, SansProcLeCanalVaOuSonCheminEstStable)
{
    // Where /proc does not show the program its own descriptors, its
    // channel's socket is bound and reached through its place's own path:
    // the channel goes only to a place whose path no other account can
    // change. A home another account's group may write in: the channel goes
    // to the last place. A cache that is a link of the user's own to a
    // folder of the user's own: it stays in the cache. Either way a later
    // start hands its document over to the running program. The start
    // writes its settings files there as anywhere: no box stops it.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can start the program as another account, without /proc, here";
    struct Cas
    {
        const char* Nom;
        bool Groupe;  // else the cache a link of the user's own
    };
    for (const Cas c : {Cas{"a home another account's group writes in", true},
                        Cas{"the cache a link of the user's own to a folder of its own", false}}) {
        SCOPED_TRACE(c.Nom);
        // A short root of its own, whatever TMPDIR says: without /proc the
        // socket is bound through its place's own path, which the system
        // takes up to 107 bytes, and the program rightly passes over a
        // place whose socket path is longer.
        QTemporaryDir racine(QStringLiteral("/tmp/dv-XXXXXX"));
        ASSERT_TRUE(racine.isValid());
        ASSERT_NO_FATAL_FAILURE(PreparerCompte(racine.path()));
        const QString maison = racine.filePath(QStringLiteral("home"));
        const QString cache = maison + QStringLiteral("/.cache");
        const QString dernier = racine.filePath(QStringLiteral("tmp/dravolin-u"));
        for (const QString& place : {cache + QStringLiteral("/dravolin-instance"), dernier}) {
            ASSERT_LT(QFile::encodeName(place + u'/' + Canal).size(), qsizetype(sizeof(sockaddr_un::sun_path)))
                << "the socket's path in " << place.toStdString() << " is too long for the system";
        }
        ASSERT_TRUE(QDir().mkpath(QFileInfo(dernier).path()));
        ASSERT_EQ(::chmod(QFile::encodeName(QFileInfo(dernier).path()).constData(), 01777), 0);
        if (c.Groupe) {
            ASSERT_TRUE(QDir().mkpath(cache));
            Donner(maison, Utilisateur);
            ASSERT_EQ(::chown(QFile::encodeName(maison).constData(), Utilisateur, Autre), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(maison).constData(), 0775), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(cache).constData(), 0700), 0);
        } else {
            const QString ailleurs = racine.filePath(QStringLiteral("ailleurs/cache"));
            ASSERT_TRUE(QDir().mkpath(ailleurs));
            ASSERT_TRUE(QDir().mkpath(maison));
            Donner(racine.filePath(QStringLiteral("ailleurs")), Utilisateur);
            Donner(maison, Utilisateur);
            ASSERT_EQ(::chmod(QFile::encodeName(ailleurs).constData(), 0700), 0);
            ASSERT_TRUE(QFile::link(ailleurs, cache));
            ASSERT_EQ(::lchown(QFile::encodeName(cache).constData(), Utilisateur, Utilisateur), 0);
        }
        const QString place = cache + QStringLiteral("/dravolin-instance");
        TPlaces places({place, dernier});
        TVeilleOuverture lu(Document(racine.path()));
        QProcess* premier = ProgrammeDuCompte(racine.path(), false, "600000", -1, true);
        ASSERT_TRUE(Attendre([&] { return lu.Ouvert() || premier->state() == QProcess::NotRunning; }, 120000));
        if (premier->state() == QProcess::NotRunning && premier->exitCode() == 97) {
            std::printf("Without /proc: no mount namespace here.\n");
            continue;
        }
        ASSERT_EQ(premier->state(), QProcess::Running) << "exit code " << premier->exitCode();
        const QString dossier = QFileInfo(c.Groupe ? dernier : place).canonicalFilePath();
        const QString verrouCanal = Canal + QStringLiteral(".lock");
        EXPECT_EQ(FichiersTenus(premier->processId(), verrouCanal), QStringList{dossier + u'/' + verrouCanal});
        EXPECT_TRUE(Attendre([&] { return EstSocket(dossier + u'/' + Canal); }, 60000))
            << "the program does not listen";

        QProcess* suivant = ProgrammeDuCompte(racine.path(), true, "600000", -1, true);
        AttendreRemise(*suivant);
        suivant->kill();
        suivant->waitForFinished(30000);
        premier->kill();
        premier->waitForFinished(30000);
    }
}

TEST_F(InstanceCompte, UnePlaceDeplaceeAvantQueLeProgrammeNEcouteGardeSonSocket)
{
    // The real program runs as a user of its own. It has taken its channel's
    // lock and does not listen yet (its windows are being made): held still
    // there, its place is moved away by a process of the user's own (a
    // cleaning tool) and a link of the user's own to another account's
    // folder open to all is put at its name. The program binds its socket
    // in the place it checked, never through the link; its watch then finds
    // its place gone, and it takes its channel again in the last place, its
    // old socket removed with its old server. A later start hands its
    // document over. Nothing is ever made in the other account's folder.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can start the program as another account here";
    bool verifie = false;
    // A start held still only once it listens already is tried again.
    for (int essai = 0; essai < 3 && !verifie; ++essai) {
        SCOPED_TRACE(essai);
        QTemporaryDir racine;
        ASSERT_NO_FATAL_FAILURE(PreparerCompte(racine.path()));
        const QString maison = racine.filePath(QStringLiteral("home"));
        const QString place = maison + QStringLiteral("/.cache/dravolin-instance");
        const QString deplacee = place + u'~';
        const QString dernier = racine.filePath(QStringLiteral("tmp/dravolin-u"));
        const QString ici = racine.filePath(QStringLiteral("ici"));
        ASSERT_TRUE(QDir().mkpath(place));
        Donner(maison, Utilisateur);
        ASSERT_EQ(::chmod(QFile::encodeName(place).constData(), 0700), 0);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(dernier).path()));
        ASSERT_EQ(::chmod(QFile::encodeName(QFileInfo(dernier).path()).constData(), 01777), 0);
        ASSERT_TRUE(QDir().mkpath(ici));
        Donner(ici, Autre);
        ASSERT_EQ(::chmod(QFile::encodeName(ici).constData(), 0777), 0);
        TVeilleCreation chezAutre(ici);
        TVeilleCreation dansPlace(place);
        TPlaces places({place, dernier});
        const QString verrouCanal = Canal + QStringLiteral(".lock");

        QProcess* premier = ProgrammeDuCompte(racine.path(), false, "600000");
        QStringList faits;
        ASSERT_TRUE(Attendre(
            [&] {
                faits << dansPlace.Noms();
                return faits.contains(verrouCanal) || premier->state() == QProcess::NotRunning;
            },
            120000));
        ASSERT_EQ(premier->state(), QProcess::Running) << "exit code " << premier->exitCode();
        const qint64 pid = premier->processId();
        ASSERT_EQ(::kill(pid_t(pid), SIGSTOP), 0);
        auto reprendre = qScopeGuard([pid] { ::kill(pid_t(pid), SIGCONT); });
        ASSERT_TRUE(Attendre([&] { return Arrete(pid); }, 60000));
        if (QFileInfo::exists(place + u'/' + Canal)) {
            std::printf("The program listened before it was held still: tried again.\n");
            premier->kill();
            premier->waitForFinished(30000);
            continue;
        }
        verifie = true;
        const QByteArray de = QFile::encodeName(place);
        const QByteArray vers = QFile::encodeName(deplacee);
        const QByteArray cible = QFile::encodeName(ici);
        ASSERT_TRUE(CommeCompte(Utilisateur, [&] {
            return ::rename(de.constData(), vers.constData()) == 0 && ::symlink(cible.constData(), de.constData()) == 0;
        }));
        reprendre.dismiss();
        ASSERT_EQ(::kill(pid_t(pid), SIGCONT), 0);
        EXPECT_TRUE(Attendre(
            [&] {
                return QFileInfo::exists(deplacee + u'/' + Canal) || QFileInfo::exists(ici + u'/' + Canal)
                       || premier->state() == QProcess::NotRunning;
            },
            120000))
            << "the program does not listen";
        EXPECT_TRUE(EstSocket(deplacee + u'/' + Canal)) << "the socket is not in the place the program checked";
        EXPECT_FALSE(QFileInfo::exists(ici + u'/' + Canal)) << "the socket went through the link";

        EXPECT_TRUE(Attendre(
            [&] {
                return (FichiersTenus(pid, verrouCanal) == QStringList{dernier + u'/' + verrouCanal}
                        && EstSocket(dernier + u'/' + Canal))
                       || premier->state() == QProcess::NotRunning;
            },
            60000))
            << "the program did not take its channel again in the last place";
        EXPECT_TRUE(Attendre([&] { return !QFileInfo::exists(deplacee + u'/' + Canal); }, 60000))
            << "the old socket stayed once its server closed";
        QProcess* suivant = ProgrammeDuCompte(racine.path(), true, "600000");
        AttendreRemise(*suivant);
        const QStringList la = chezAutre.Noms();
        EXPECT_TRUE(la.isEmpty()) << "made in the other account's folder: " << la.join(u' ').toStdString();
        suivant->kill();
        suivant->waitForFinished(30000);
        premier->kill();
        premier->waitForFinished(30000);
    }
    EXPECT_TRUE(verifie) << "the program was never held still before it listened";
}

TEST_F(InstanceCompte, UnDossierDuCheminQuiNePassePlusFaitChangerDePlace)
{
    // The real program runs as a user of its own (no /run/user folder), its
    // places the cache folder of its home and a last one (in a sticky
    // folder, as /tmp). The cache is a link of the user's to a folder of its
    // own, c, in a folder of its own, x, in a sticky folder of root's (as
    // /var/tmp): the program holds its channel and its document's lock in
    // the cache's place, and a later start hands over. Then x stops passing: the user opens it to all
    // (chmod 0777), or root gives it to another account. Each look of the
    // program walks its places' paths again, through the link: it takes
    // its channel and its document's lock to the last place, and a later
    // start hands its document over to it. No document was opened twice,
    // and the journal names none. Also with a last place left by an earlier
    // program ended by SIGTERM (its channel, its socket and its document's
    // lock left there).
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can start the program as another account and give a folder away here";
    struct Cas
    {
        const char* Nom;
        /// x given to the other account, else opened to all by the user.
        bool Donne;
        /// The last place left by an earlier program.
        bool Laisse;
    };
    for (const Cas c : {Cas{"x opened to all by the user", false, false},
                        Cas{"x given to another account, the last place left by an earlier program", true, true}}) {
        SCOPED_TRACE(c.Nom);
        QTemporaryDir racine;
        ASSERT_NO_FATAL_FAILURE(PreparerCompte(racine.path()));
        const QString maison = racine.filePath(QStringLiteral("home"));
        const QString cache = maison + QStringLiteral("/.cache");
        const QString collant = racine.filePath(QStringLiteral("vartmp"));
        const QString x = collant + QStringLiteral("/u-x");
        const QString dernier = racine.filePath(QStringLiteral("tmp/dravolin-u"));
        for (const QString& d : {maison, x + QStringLiteral("/c"), QFileInfo(dernier).path()})
            ASSERT_TRUE(QDir().mkpath(d));
        Donner(maison, Utilisateur);
        Donner(x, Utilisateur);
        ASSERT_EQ(::chmod(QFile::encodeName(maison).constData(), 0755), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(x).constData(), 0755), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(x + QStringLiteral("/c")).constData(), 0700), 0);
        for (const QString& d : {collant, QFileInfo(dernier).path()})
            ASSERT_EQ(::chmod(QFile::encodeName(d).constData(), 01777), 0);
        ASSERT_TRUE(QFile::link(x + QStringLiteral("/c"), cache));
        ASSERT_EQ(::lchown(QFile::encodeName(cache).constData(), Utilisateur, Utilisateur), 0);
        const QString place = cache + QStringLiteral("/dravolin-instance");
        const QString doc = Document(racine.path());
        const QString verrouCanal = Canal + QStringLiteral(".lock");
        const QString verrouDoc = NomVerrouDocument(doc);

        if (c.Laisse) {
            TPlaces places({dernier});
            TVeilleOuverture lu(doc);
            QProcess* avant = ProgrammeDuCompte(racine.path(), false, "600000");
            ASSERT_TRUE(Attendre([&] { return lu.Ouvert() || avant->state() == QProcess::NotRunning; }, 120000));
            ASSERT_EQ(avant->state(), QProcess::Running) << "exit code " << avant->exitCode();
            ASSERT_TRUE(Attendre([&] { return EstSocket(dernier + u'/' + Canal); }, 60000));
            ASSERT_EQ(::kill(pid_t(avant->processId()), SIGTERM), 0);
            ASSERT_TRUE(avant->waitForFinished(60000));
            ASSERT_TRUE(EstSocket(dernier + u'/' + Canal));
            ASSERT_TRUE(QFileInfo::exists(dernier + QStringLiteral("/dravolin-documents/") + verrouDoc));
        }
        TPlaces places({place, dernier});
        TVeilleOuverture lu(doc);
        QProcess* premier = ProgrammeDuCompte(racine.path(), false, "600000");
        ASSERT_TRUE(Attendre([&] { return lu.Ouvert() || premier->state() == QProcess::NotRunning; }, 120000));
        ASSERT_EQ(premier->state(), QProcess::Running) << "exit code " << premier->exitCode();
        const qint64 pid = premier->processId();
        const QString dansCache = QFileInfo(place).canonicalFilePath();
        EXPECT_EQ(FichiersTenus(pid, verrouCanal), QStringList{dansCache + u'/' + verrouCanal});
        EXPECT_EQ(FichiersTenus(pid, verrouDoc),
                  QStringList{dansCache + QStringLiteral("/dravolin-documents/") + verrouDoc});
        // A later start hands over; the program's watch has taken stock
        // (its first look, which takes its places again whatever it sees)
        // long before the change.
        QProcess* avantChangement = ProgrammeDuCompte(racine.path(), true, "600000");
        AttendreRemise(*avantChangement);
        QTest::qWait(2 * DelaiVeilleMs);

        if (c.Donne) {
            ASSERT_EQ(::chown(QFile::encodeName(x).constData(), Autre, Autre), 0);
        } else {
            const QByteArray chemin = QFile::encodeName(x);
            ASSERT_TRUE(CommeCompte(Utilisateur, [&chemin] { return ::chmod(chemin.constData(), 0777) == 0; }));
        }
        EXPECT_TRUE(Attendre(
            [&] {
                return (FichiersTenus(pid, verrouCanal) == QStringList{dernier + u'/' + verrouCanal}
                        && EstSocket(dernier + u'/' + Canal)
                        && FichiersTenus(pid, verrouDoc)
                               == QStringList{dernier + QStringLiteral("/dravolin-documents/") + verrouDoc})
                       || premier->state() == QProcess::NotRunning;
            },
            60000))
            << "the program keeps its channel and its document's lock in a place that does not serve";
        ASSERT_EQ(premier->state(), QProcess::Running);

        QProcess* suivant = ProgrammeDuCompte(racine.path(), true, "600000");
        AttendreRemise(*suivant);
        EXPECT_FALSE(JournalDit(Compte(racine.path()) + QStringLiteral("/XDG_DATA_HOME"),
                                QStringLiteral("Documents ouverts deux fois")));
        suivant->kill();
        suivant->waitForFinished(30000);
        premier->kill();
        premier->waitForFinished(30000);
    }
}

TEST_F(Instance, LeCanalSeFaitDansLaPlaceTelleQuElleAEteVerifiee)
{
    // The channel's names chosen (its place checked), then the place moved
    // away and a link to a folder every account may write in put at its
    // name. The channel's lock, taken, let go and taken again, and its
    // socket are made in the folder that was checked, never through the
    // link; the socket goes with its server, removed through the place's
    // descriptor, which outlives the server, whether the program lets the
    // channel go or ends.
    QTemporaryDir racine;
    const QString place = racine.filePath(QStringLiteral("cache/place"));
    TPlaces places({place});
    auto instance = std::make_unique<TInstanceUnique>(NomsInstance());
    ASSERT_EQ(QFileInfo(instance->Noms().Serveur).path(), place);
    const QString verifiee = place + u'~';
    const QString ailleurs = racine.filePath(QStringLiteral("ailleurs"));
    ASSERT_TRUE(QDir().mkpath(ailleurs));
    ASSERT_EQ(::chmod(QFile::encodeName(ailleurs).constData(), 0777), 0);
    TVeilleCreation faits(ailleurs);
    ASSERT_EQ(::rename(QFile::encodeName(place).constData(), QFile::encodeName(verifiee).constData()), 0);
    ASSERT_TRUE(QFile::link(ailleurs, place));
    const QString verrou = verifiee + u'/' + Canal + QStringLiteral(".lock");
    const QString socket = verifiee + u'/' + Canal;
    for (const bool fin : {false, true}) {
        SCOPED_TRACE(fin ? "the program ends" : "the channel let go");
        ASSERT_TRUE(instance->Acquerir());
        EXPECT_TRUE(TFichierVerrou::TenuAilleurs(verrou)) << "the lock is not in the place checked";
        ASSERT_TRUE(instance->Ecouter());
        EXPECT_TRUE(EstSocket(socket)) << "the socket is not in the place checked";
        if (fin)
            instance.reset();
        else
            instance->Lacher();
        EXPECT_FALSE(QFileInfo::exists(socket)) << "the socket stayed once its server closed";
        EXPECT_FALSE(QFileInfo::exists(verrou));
    }
    const QStringList la = faits.Noms();
    EXPECT_TRUE(la.isEmpty()) << "made through the link: " << la.join(u' ').toStdString();
}

/// A virtual X server while it lives, on a display number it finds free
/// itself (-displayfd); it also ends with its last client, should the test
/// end without its destructors.
class TServeurX
{
public:
    /// With `ecrans` screens (0, 1, ...).
    explicit TServeurX(int ecrans = 1)
    {
        FProcessus.setStandardErrorFile(QProcess::nullDevice());
        QStringList arguments{QStringLiteral("-displayfd"), QStringLiteral("1")};
        for (int i = 0; i < ecrans; ++i)
            arguments << QStringLiteral("-screen") << QString::number(i) << QStringLiteral("1280x800x24");
        arguments << QStringLiteral("-nolisten") << QStringLiteral("tcp") << QStringLiteral("-terminate");
        FProcessus.start(QStringLiteral("Xvfb"), arguments);
        if (!FProcessus.waitForStarted(30000))
            return;
        // It writes its number once it takes clients.
        Attendre([this] { return FProcessus.canReadLine() || FProcessus.state() == QProcess::NotRunning; }, 60000);
        if (FProcessus.canReadLine())
            Nom = u':' + QString::fromLatin1(FProcessus.readLine()).trimmed();
    }
    ~TServeurX()
    {
        if (FProcessus.state() == QProcess::NotRunning)
            return;
        FProcessus.terminate();
        if (!FProcessus.waitForFinished(30000))
            FProcessus.kill();
        FProcessus.waitForFinished(30000);
    }
    TServeurX(const TServeurX&) = delete;
    TServeurX& operator=(const TServeurX&) = delete;

    /// ":N", empty when it did not start.
    QString Nom;

private:
    QProcess FProcessus;
};

TEST_F(Instance, UnDemarrageSurUnAutreEcranEstLeProgrammeDeCetEcran)
{
    // The real program runs on display A with un.dv5. A start on display B
    // with the same document runs as B's own program (it takes B's channel)
    // and asks before it opens the document a second time; it leaves alone
    // a library update left half done, which A's program may be putting
    // back. Later starts hand their document over to the program of their
    // own display, and each says so on its terminal.
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        FAIL() << "Xvfb is missing (scripts/install-deps.sh installs it): no second display to start on";
    TServeurX ecranA;
    TServeurX ecranB;
    ASSERT_FALSE(ecranA.Nom.isEmpty()) << "Xvfb did not start";
    ASSERT_FALSE(ecranB.Nom.isEmpty()) << "Xvfb did not start";
    const auto sur = [](const QString& ecran) {
        return [ecran](QProcessEnvironment& env) {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            env.insert(QStringLiteral("DISPLAY"), ecran);
            env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        };
    };
    const QString un = Chemin(QStringLiteral("un.dv5"));
    const QString deux = Chemin(QStringLiteral("deux.dv5"));
    const QString trois = Chemin(QStringLiteral("trois.dv5"));
    EcrireDocument(un);
    EcrireDocument(deux, 1);
    EcrireDocument(trois, 3);
    QProcess* surA = Programme({un}, "600000", sur(ecranA.Nom));
    surA->start();
    ASSERT_TRUE(Attendre([&] { return DocumentOuvertAilleurs(un) || surA->state() == QProcess::NotRunning; }, 60000));
    ASSERT_EQ(surA->state(), QProcess::Running);
    const QString partielle = Chemin(QStringLiteral("XDG_DATA_HOME/Ferolane/sym_electronic.nouvelle-a1b2c3"));
    ASSERT_TRUE(QDir().mkpath(partielle));
    EcrireDocument(partielle + QStringLiteral("/extrait.dv5"));

    QProcess* surB = Programme({un}, "600000", sur(ecranB.Nom));
    surB->setProgram(QStringLiteral(DRAVOLIN_REPONDEUR));
    surB->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    {
        const QString options = Chemin(QStringLiteral("XDG_CONFIG_HOME/Ferolane/dravolin_repondeur_option.ini"));
        QFile f(options);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Demarrage]\r\ndem_ext=0\r\n");
    }
    surB->start();
    QByteArray boites;
    ASSERT_TRUE(Attendre(
        [&] {
            boites += surB->readAllStandardOutput();
            return boites.contains('\n') || surB->state() == QProcess::NotRunning;
        },
        60000));
    ASSERT_EQ(surB->state(), QProcess::Running) << "the start on B ended, exit code " << surB->exitCode();
    EXPECT_TRUE(QString::fromUtf8(boites).startsWith(QStringLiteral("BOITE \" ") + un + QStringLiteral(" \"")))
        << boites.toStdString();
    EXPECT_TRUE(QString::fromUtf8(boites).contains(TexteDejaOuvert)) << boites.toStdString();
    EXPECT_TRUE(
        TFichierVerrou::TenuAilleurs(NomsInstance(Ecran(ecranB.Nom, QString(), QStringLiteral("xcb")).Cle).Verrou))
        << "B's program does not hold B's channel";
    EXPECT_TRUE(QFileInfo::exists(partielle + QStringLiteral("/extrait.dv5")))
        << "the start on B put back an update beside A's program";

    // A later start: ends at once, its line on its standard error.
    const auto remettre = [&](const QString& ecran, const QString& doc) {
        QProcess* p = Programme(doc.isEmpty() ? QStringList() : QStringList{doc}, "600000", sur(ecran));
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start();
        EXPECT_TRUE(AttendreFin(p));
        EXPECT_EQ(p->exitCode(), 0);
        return QString::fromLocal8Bit(p->readAllStandardError());
    };
    const QString versB = remettre(ecranB.Nom, deux);
    EXPECT_TRUE(versB.contains(QStringLiteral("« ") + deux + QStringLiteral(" »")) && versB.contains(ecranB.Nom))
        << versB.toStdString();
    EXPECT_TRUE(Attendre([&] { return DocumentOuvertAilleurs(deux); }, 60000));
    // A's display written with its screen number.
    const QString ecranA0 = ecranA.Nom + QStringLiteral(".0");
    const QString versA = remettre(ecranA0, trois);
    EXPECT_TRUE(versA.contains(QStringLiteral("« ") + trois + QStringLiteral(" »")) && versA.contains(ecranA0))
        << versA.toStdString();
    EXPECT_TRUE(Attendre([&] { return DocumentOuvertAilleurs(trois); }, 60000));
    const QString devant = remettre(ecranB.Nom, QString());
    EXPECT_TRUE(devant.contains(QStringLiteral("premier plan")) && devant.contains(ecranB.Nom)) << devant.toStdString();

    // deux.dv5 is B's program's: it goes with it; A's keeps its own.
    surB->kill();
    surB->waitForFinished(30000);
    EXPECT_FALSE(DocumentOuvertAilleurs(deux)) << "deux.dv5 went to A's program";
    EXPECT_TRUE(DocumentOuvertAilleurs(un));
    EXPECT_TRUE(DocumentOuvertAilleurs(trois));
    EXPECT_EQ(surA->state(), QProcess::Running);
    surA->kill();
    surA->waitForFinished(30000);
}

TEST_F(Instance, UnDemarrageSurUnAutreEcranFaitSonTravailDeDepartDansSesDossiers)
{
    // The real program runs on display A, on the test's folders, where an
    // update left a partial library. A start on display B whose session has
    // data and settings folders of its own installs the starter library and
    // the templates there, and removes the partial library an update left
    // there, as on a fresh account; A's stay as they are. A start on B with
    // settings of its own but A's data folder works in A's library and
    // template folders (its folder settings name them): it leaves them to A.
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        FAIL() << "Xvfb is missing (scripts/install-deps.sh installs it): no second display to start on";
    TServeurX ecranA;
    ASSERT_FALSE(ecranA.Nom.isEmpty()) << "Xvfb did not start";
    const auto sur = [](const QString& ecran, const QString& config = {}, const QString& donnees = {}) {
        return [=](QProcessEnvironment& env) {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            env.insert(QStringLiteral("DISPLAY"), ecran);
            env.remove(QStringLiteral("WAYLAND_DISPLAY"));
            if (!config.isEmpty())
                env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
            if (!donnees.isEmpty())
                env.insert(QStringLiteral("XDG_DATA_HOME"), donnees);
        };
    };
    const QString un = Chemin(QStringLiteral("un.dv5"));
    EcrireDocument(un);
    QProcess* surA = Programme({un}, "600000", sur(ecranA.Nom));
    surA->start();
    ASSERT_TRUE(Attendre([&] { return DocumentOuvertAilleurs(un) || surA->state() == QProcess::NotRunning; }, 60000));
    ASSERT_EQ(surA->state(), QProcess::Running);
    const QString donneesA = Chemin(QStringLiteral("XDG_DATA_HOME/Ferolane/"));
    const QString partielleA = donneesA + QStringLiteral("sym_electronic.nouvelle-a1b2c3");
    ASSERT_TRUE(QDir().mkpath(partielleA));
    EcrireDocument(partielleA + QStringLiteral("/extrait.dv5"));
    const QString resistance = QStringLiteral("sym_electronic/Ostrune - Générique/R (Résistance).xsy");
    ASSERT_TRUE(QFileInfo::exists(donneesA + resistance)) << "A installed no starter library";

    const struct
    {
        const char* Nom;
        const char* Session;
        bool DonneesPropres;
    } cas[] = {
        {"settings and data of its own", "b1", true},
        {"settings of its own, A's data folder", "b2", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        // A display B for each: it ends with its last client.
        TServeurX ecranB;
        ASSERT_FALSE(ecranB.Nom.isEmpty()) << "Xvfb did not start";
        const QString config = Chemin(QString::fromLatin1(c.Session) + QStringLiteral("/config"));
        const QString donnees = c.DonneesPropres ? Chemin(QString::fromLatin1(c.Session) + QStringLiteral("/data"))
                                                 : Chemin(QStringLiteral("XDG_DATA_HOME"));
        const QString partielle = donnees + QStringLiteral("/Ferolane/sym_electronic.nouvelle-d4e5f6");
        ASSERT_TRUE(QDir().mkpath(partielle));
        EcrireDocument(partielle + QStringLiteral("/extrait.dv5"));
        {
            // No question about the desktop's association at its start.
            QDir().mkpath(config + QStringLiteral("/Ferolane"));
            QFile f(config + QStringLiteral("/Ferolane/dravolin_option.ini"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("[Demarrage]\r\ndem_ext=0\r\n");
        }
        const QString document = Chemin(QString::fromLatin1(c.Session) + QStringLiteral(".dv5"));
        EcrireDocument(document);
        QProcess* surB = Programme({document}, "600000", sur(ecranB.Nom, config, donnees));
        surB->start();
        // Its document opens once its start-up work is done.
        ASSERT_TRUE(
            Attendre([&] { return DocumentOuvertAilleurs(document) || surB->state() == QProcess::NotRunning; }, 60000));
        ASSERT_EQ(surB->state(), QProcess::Running) << "the start on B ended, exit code " << surB->exitCode();
        // In A's data folder, A installed them at its own start.
        EXPECT_TRUE(QFileInfo::exists(donnees + QStringLiteral("/Ferolane/") + resistance)) << "the starter library";
        EXPECT_TRUE(QFileInfo::exists(donnees + QStringLiteral("/Ferolane/dv-modele/normal.dm5"))) << "the templates";
        EXPECT_EQ(!QFileInfo::exists(partielle), c.DonneesPropres) << "the partial library of an update";
        EXPECT_TRUE(QFileInfo::exists(partielleA + QStringLiteral("/extrait.dv5")))
            << "the start on B put back an update beside A's program";
        surB->kill();
        surB->waitForFinished(30000);
        QDir(partielle).removeRecursively();
    }
    EXPECT_EQ(surA->state(), QProcess::Running);
    surA->kill();
    surA->waitForFinished(30000);
}

TEST_F(Instance, UnDemarrageSurUnAutreEcranDuMemeServeurEstLeProgrammeDeCetEcran)
{
    // One X server with two screens. The real program runs on screen 0 with
    // un.dv5; a start on screen 1 (DISPLAY=:N.1) with deux.dv5 runs as that
    // screen's own program, where its window shows, instead of handing its
    // document to screen 0's. A later start on screen 1 hands its document
    // to it and names screen 1; one on the display without a screen number
    // (screen 0) hands its document to screen 0's.
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        FAIL() << "Xvfb is missing (scripts/install-deps.sh installs it): no second screen to start on";
    TServeurX serveur(2);
    ASSERT_FALSE(serveur.Nom.isEmpty()) << "Xvfb did not start";
    const QString ecran0 = serveur.Nom + QStringLiteral(".0");
    const QString ecran1 = serveur.Nom + QStringLiteral(".1");
    const auto sur = [](const QString& ecran) {
        return [ecran](QProcessEnvironment& env) {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            env.insert(QStringLiteral("DISPLAY"), ecran);
            env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        };
    };
    const QString un = Chemin(QStringLiteral("un.dv5"));
    const QString deux = Chemin(QStringLiteral("deux.dv5"));
    const QString trois = Chemin(QStringLiteral("trois.dv5"));
    const QString quatre = Chemin(QStringLiteral("quatre.dv5"));
    for (const QString& d : {un, deux, trois, quatre})
        EcrireDocument(d);
    const auto lancer = [&](const QString& ecran, const QString& doc) {
        QProcess* p = Programme({doc}, "600000", sur(ecran));
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start();
        return p;
    };
    QProcess* sur0 = lancer(ecran0, un);
    ASSERT_TRUE(Attendre([&] { return DocumentOuvertAilleurs(un) || sur0->state() == QProcess::NotRunning; }, 60000));
    ASSERT_EQ(sur0->state(), QProcess::Running);
    QProcess* sur1 = lancer(ecran1, deux);
    ASSERT_TRUE(Attendre([&] { return DocumentOuvertAilleurs(deux) || sur1->state() == QProcess::NotRunning; }, 60000));
    ASSERT_EQ(sur1->state(), QProcess::Running)
        << "the start on screen 1 ended: " << sur1->readAllStandardError().toStdString();
    EXPECT_TRUE(TFichierVerrou::TenuAilleurs(NomsInstance(Ecran(ecran1, QString(), QStringLiteral("xcb")).Cle).Verrou))
        << "screen 1's program does not hold screen 1's channel";

    const auto remettre = [&](const QString& ecran, const QString& doc) {
        QProcess* p = lancer(ecran, doc);
        EXPECT_TRUE(AttendreFin(p));
        EXPECT_EQ(p->exitCode(), 0);
        return QString::fromLocal8Bit(p->readAllStandardError());
    };
    const QString vers1 = remettre(ecran1, trois);
    EXPECT_EQ(sur1->state(), QProcess::Running) << "the start on screen 1 handed its document over and ended";
    EXPECT_TRUE(vers1.contains(QStringLiteral("« ") + trois + QStringLiteral(" »"))
                && vers1.contains(QStringLiteral("l'écran ") + ecran1))
        << vers1.toStdString();
    EXPECT_TRUE(Attendre([&] { return DocumentOuvertAilleurs(trois); }, 60000));
    const QString vers0 = remettre(serveur.Nom, quatre);
    EXPECT_TRUE(vers0.contains(QStringLiteral("« ") + quatre + QStringLiteral(" »"))
                && vers0.contains(QStringLiteral("l'écran ") + serveur.Nom + QStringLiteral(".\n")))
        << vers0.toStdString();
    EXPECT_TRUE(Attendre([&] { return DocumentOuvertAilleurs(quatre); }, 60000));

    // deux.dv5 and trois.dv5 are screen 1's program's: they go with it.
    sur1->kill();
    sur1->waitForFinished(30000);
    EXPECT_FALSE(DocumentOuvertAilleurs(deux));
    EXPECT_FALSE(DocumentOuvertAilleurs(trois)) << "trois.dv5 went to screen 0's program";
    EXPECT_TRUE(DocumentOuvertAilleurs(un));
    EXPECT_TRUE(DocumentOuvertAilleurs(quatre)) << "quatre.dv5 went to screen 1's program";
    sur0->kill();
    sur0->waitForFinished(30000);
}

}  // namespace
