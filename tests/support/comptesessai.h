#pragma once

// Other accounts of the machine for the tests that run as root (as in CI):
// raw user and group ids, which need no entry in /etc/passwd or /etc/group. A
// child process takes the account (its groups, its group, its user id) and
// does one thing there; the test reads the answer.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct TCompteEssai
{
    uid_t Uid;
    /// Its group first, then the others it belongs to.
    std::vector<gid_t> Groupes;
};

namespace comptesessai {

/// In a child just forked: takes the account. Only system calls.
inline bool Prendre(const TCompteEssai& ACompte)
{
    return ::setgroups(ACompte.Groupes.size(), ACompte.Groupes.data()) == 0 && ::setgid(ACompte.Groupes.at(0)) == 0
           && ::setuid(ACompte.Uid) == 0;
}

inline int Attendre(pid_t pid)
{
    int etat = 0;
    while (::waitpid(pid, &etat, 0) < 0 && errno == EINTR) {
    }
    return etat;
}

}  // namespace comptesessai

namespace comptesessai {

/// Runs `essai` in a child process and returns what it returned (empty when
/// all went as expected), or why the child could not run it or did not end
/// normally. With `delai` (seconds), a child that has not ended by then is
/// stopped: a call that never comes back fails the test rather than hang it.
/// The child ends with _exit. For a process without other threads: the child
/// runs the program's code, which may allocate.
inline QString DansUnEnfant(const std::function<QString()>& essai, unsigned delai = 0)
{
    int tube[2];
    if (::pipe(tube) != 0)
        return QStringLiteral("no pipe to the child");
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(tube[0]);
        ::close(tube[1]);
        return QStringLiteral("no child process");
    }
    if (pid == 0) {
        ::close(tube[0]);
        if (delai > 0)
            ::alarm(delai);
        const QByteArray octets = essai().toUtf8();
        qsizetype ecrits = 0;
        while (ecrits < octets.size()) {
            const ssize_t n = ::write(tube[1], octets.constData() + ecrits, size_t(octets.size() - ecrits));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            ecrits += n;
        }
        ::_exit(0);
    }
    ::close(tube[1]);
    QByteArray recu;
    char tampon[512];
    for (;;) {
        const ssize_t n = ::read(tube[0], tampon, sizeof tampon);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        recu.append(tampon, n);
    }
    ::close(tube[0]);
    const int etat = Attendre(pid);
    if (delai > 0 && WIFSIGNALED(etat) && WTERMSIG(etat) == SIGALRM)
        return QStringLiteral("the child did not come back within %1 s").arg(delai);
    if (!WIFEXITED(etat) || WEXITSTATUS(etat) != 0)
        return QStringLiteral("the child did not end normally (wait status %1)").arg(etat);
    return QString::fromUtf8(recu);
}

}  // namespace comptesessai

/// Runs `essai` as the account in a child process and returns what it
/// returned (empty when all went as expected), or why the child could not
/// run it, as comptesessai::DansUnEnfant.
inline QString CommeLeCompte(const TCompteEssai& ACompte, const std::function<QString()>& essai)
{
    return comptesessai::DansUnEnfant(
        [&] { return comptesessai::Prendre(ACompte) ? essai() : QStringLiteral("no account taken"); });
}

/// The account may open the file for reading. The child makes only system
/// calls: safe in a process with threads (the program's own).
inline bool LisiblePar(const TCompteEssai& ACompte, const QString& AFichier)
{
    const QByteArray chemin = QFile::encodeName(AFichier);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!comptesessai::Prendre(ACompte))
            ::_exit(2);
        const int fd = ::open(chemin.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        ::_exit(fd >= 0 ? 0 : 1);
    }
    if (pid < 0) {
        ADD_FAILURE() << "no child process";
        return false;
    }
    const int etat = comptesessai::Attendre(pid);
    if (!WIFEXITED(etat) || WEXITSTATUS(etat) > 1)
        ADD_FAILURE() << "the child could not take the account " << ACompte.Uid;
    return WIFEXITED(etat) && WEXITSTATUS(etat) == 0;
}

/// The account may open the file for writing (nothing is written). The
/// child makes only system calls, as in LisiblePar.
inline bool InscriptiblePar(const TCompteEssai& ACompte, const QString& AFichier)
{
    const QByteArray chemin = QFile::encodeName(AFichier);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!comptesessai::Prendre(ACompte))
            ::_exit(2);
        const int fd = ::open(chemin.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        ::_exit(fd >= 0 ? 0 : 1);
    }
    if (pid < 0) {
        ADD_FAILURE() << "no child process";
        return false;
    }
    const int etat = comptesessai::Attendre(pid);
    if (!WIFEXITED(etat) || WEXITSTATUS(etat) > 1)
        ADD_FAILURE() << "the child could not take the account " << ACompte.Uid;
    return WIFEXITED(etat) && WEXITSTATUS(etat) == 0;
}
