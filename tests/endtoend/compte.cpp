// Root's hand in the run as an account: a process that stays root, kept by
// main() before the run becomes the account, gives a file or a link of the
// run's tree to another account when a test asks, so that the tests of the
// account meet files another account (or root) left where the user works.
// It changes nothing outside the run's tree, and ends with the run.

#include "compte.h"

#include <QFile>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct TDemande
{
    uint32_t Uid;
    uint32_t Gid;
    char Chemin[PATH_MAX];
};

int& Canal()
{
    static int fd = -1;
    return fd;
}

/// The folder and the name of a path under `racine` (resolved), else false.
bool SousLaRacine(const char* chemin, const QByteArray& racine, QByteArray& dossier, QByteArray& nom)
{
    const QByteArray c(chemin);
    const qsizetype barre = c.lastIndexOf('/');
    if (barre <= 0)
        return false;
    nom = c.mid(barre + 1);
    if (nom.isEmpty() || nom == "." || nom == "..")
        return false;
    char* reel = ::realpath(c.left(barre).constData(), nullptr);
    if (!reel)
        return false;
    dossier = reel;
    std::free(reel);
    return dossier == racine || dossier.startsWith(racine + '/');
}

[[noreturn]] void Servir(int canal, const QByteArray& racine)
{
    for (;;) {
        TDemande d;
        const ssize_t n = ::recv(canal, &d, sizeof d, 0);
        if (n < 0 && errno == EINTR)
            continue;
        // The run has ended.
        if (n <= 0)
            ::_exit(0);
        int32_t reponse = EINVAL;
        QByteArray dossier;
        QByteArray nom;
        if (size_t(n) > offsetof(TDemande, Chemin) && ::memchr(d.Chemin, 0, size_t(n) - offsetof(TDemande, Chemin))
            && SousLaRacine(d.Chemin, racine, dossier, nom)) {
            const int fd = ::open(dossier.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            reponse = fd >= 0 && ::fchownat(fd, nom.constData(), d.Uid, d.Gid, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
            if (fd >= 0)
                ::close(fd);
        }
        (void)::send(canal, &reponse, sizeof reponse, MSG_NOSIGNAL);
    }
}

}  // namespace

bool GarderMainDeRoot(const QString& ARacine)
{
    char* reel = ::realpath(QFile::encodeName(ARacine).constData(), nullptr);
    if (!reel)
        return false;
    const QByteArray racine(reel);
    std::free(reel);
    int paire[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, paire) != 0)
        return false;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(paire[0]);
        ::close(paire[1]);
        return false;
    }
    if (pid == 0) {
        ::close(paire[0]);
        Servir(paire[1], racine);
    }
    ::close(paire[1]);
    Canal() = paire[0];
    return true;
}

bool MainDeRoot()
{
    return Canal() >= 0;
}

bool DonnerACompte(const QString& AChemin, uid_t AUid, gid_t AGid)
{
    const QByteArray chemin = QFile::encodeName(AChemin);
    if (Canal() < 0 || chemin.size() >= PATH_MAX)
        return false;
    TDemande d{uint32_t(AUid), uint32_t(AGid), {}};
    std::memcpy(d.Chemin, chemin.constData(), size_t(chemin.size()));
    if (::send(Canal(), &d, offsetof(TDemande, Chemin) + size_t(chemin.size()) + 1, MSG_NOSIGNAL) < 0)
        return false;
    int32_t reponse = -1;
    ssize_t n;
    while ((n = ::recv(Canal(), &reponse, sizeof reponse, 0)) < 0 && errno == EINTR) {
    }
    return n == sizeof reponse && reponse == 0;
}
