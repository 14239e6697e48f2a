#pragma once

// Writes that fail for real, whoever runs the tests: CI runs them as root, who
// may write over any permission, so a read-only file alone proves nothing there.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <functional>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

/// While it lives, no file of this process may grow past `octets` bytes: the
/// write that would fails with "File too large", for every user, root included,
/// just as it would on a full disk. Keep it around the failing call only:
/// test output redirected to a file would fail as well. The signal sent with
/// the error is ignored meanwhile, unless `ignorerSignal` is false: a test of
/// the whole program leaves it as the program set it.
class TTailleLimitee
{
public:
    explicit TTailleLimitee(rlim_t octets, bool ignorerSignal = true) : FIgnorerSignal(ignorerSignal)
    {
        getrlimit(RLIMIT_FSIZE, &FAncienne);
        // The default action of the signal sent with the error ends the process.
        if (FIgnorerSignal)
            FAncienSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit l = FAncienne;
        l.rlim_cur = octets;
        FActive = setrlimit(RLIMIT_FSIZE, &l) == 0;
    }
    ~TTailleLimitee()
    {
        setrlimit(RLIMIT_FSIZE, &FAncienne);
        if (FIgnorerSignal)
            std::signal(SIGXFSZ, FAncienSignal);
    }
    TTailleLimitee(const TTailleLimitee&) = delete;
    TTailleLimitee& operator=(const TTailleLimitee&) = delete;
    bool Active() const { return FActive; }

private:
    rlimit FAncienne{};
    bool FIgnorerSignal;
    void (*FAncienSignal)(int) = SIG_DFL;
    bool FActive = false;
};

/// While it lives, this thread loses the administrator's right to pass over
/// file permissions, so a read-only folder refuses new files to root as to
/// anyone. Nothing changes for other users. (The check of a file's own mode
/// through access() still grants root everything: DansUnFilsSansPasseDroits
/// takes that away too.)
class TSansPasseDroits
{
public:
    TSansPasseDroits()
    {
        if (syscall(SYS_capget, &FEntete, FAnciens) != 0)
            return;
        __user_cap_data_struct nouveaux[2] = {FAnciens[0], FAnciens[1]};
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            nouveaux[cap / 32].effective &= ~(1u << (cap % 32));
        FActif = syscall(SYS_capset, &FEntete, nouveaux) == 0;
    }
    ~TSansPasseDroits()
    {
        if (FActif)
            syscall(SYS_capset, &FEntete, FAnciens);
    }
    TSansPasseDroits(const TSansPasseDroits&) = delete;
    TSansPasseDroits& operator=(const TSansPasseDroits&) = delete;
    bool Actif() const { return FActif || geteuid() != 0; }

private:
    __user_cap_header_struct FEntete{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct FAnciens[2]{};
    bool FActif = false;
};

/// Runs `essai` in a child process that has lost for good the administrator's
/// rights over file permissions: there even the checks through access() (a
/// file's own mode) refuse root what they refuse anyone, which no thread of
/// the test's own process could undo afterwards. Returns what `essai`
/// returned (empty when all went as expected, else what did not), or why the
/// child could not run it. Other users run it as they are. The child ends with
/// _exit: none of the test process's exit handlers runs twice.
inline QString DansUnFilsSansPasseDroits(const std::function<QString()>& essai)
{
    int tube[2];
    if (pipe(tube) != 0)
        return QStringLiteral("no pipe to the child");
    const pid_t pid = fork();
    if (pid < 0) {
        close(tube[0]);
        close(tube[1]);
        return QStringLiteral("no child process");
    }
    if (pid == 0) {
        close(tube[0]);
        QString resultat;
        __user_cap_header_struct entete{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct droits[2]{};
        if (syscall(SYS_capget, &entete, droits) != 0) {
            resultat = QStringLiteral("the child's rights cannot be read");
        } else {
            for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
                const unsigned sans = ~(1u << (cap % 32));
                droits[cap / 32].effective &= sans;
                droits[cap / 32].permitted &= sans;
                droits[cap / 32].inheritable &= sans;
            }
            if (syscall(SYS_capset, &entete, droits) != 0)
                resultat = QStringLiteral("the child's rights cannot be dropped");
        }
        if (resultat.isEmpty())
            resultat = essai();
        const QByteArray octets = resultat.toUtf8();
        qsizetype ecrits = 0;
        while (ecrits < octets.size()) {
            const ssize_t n = write(tube[1], octets.constData() + ecrits, size_t(octets.size() - ecrits));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            ecrits += n;
        }
        _exit(0);
    }
    close(tube[1]);
    QByteArray recu;
    char tampon[512];
    for (;;) {
        const ssize_t n = read(tube[0], tampon, sizeof tampon);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        recu.append(tampon, n);
    }
    close(tube[0]);
    int etat = 0;
    while (waitpid(pid, &etat, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(etat) || WEXITSTATUS(etat) != 0)
        return QStringLiteral("the child did not end normally (wait status %1)").arg(etat);
    return QString::fromUtf8(recu);
}

/// A small file system of its own (tmpfs of `kio` KiB) on a temporary folder,
/// when the tests may mount one (root with the right to mount, as in CI);
/// Monte() is false otherwise. The mount is made in a mount namespace private
/// to this thread, so it shows nowhere else and goes with the process even if
/// the test dies; it is also taken down with the object.
class TPetitDisque
{
public:
    explicit TPetitDisque(int kio)
    {
        if (geteuid() != 0 || !FDossier.isValid())
            return;
        // Private propagation first: without it the mount would show in the
        // namespace we came from.
        if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return;
        const QByteArray options = "size=" + QByteArray::number(kio) + "k,mode=0700";
        FMonte = mount("tmpfs", QFile::encodeName(FDossier.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                       options.constData())
                 == 0;
    }
    ~TPetitDisque()
    {
        if (FMonte)
            umount2(QFile::encodeName(FDossier.path()).constData(), MNT_DETACH);
    }
    TPetitDisque(const TPetitDisque&) = delete;
    TPetitDisque& operator=(const TPetitDisque&) = delete;

    bool Monte() const { return FMonte; }
    QString Dossier() const { return FDossier.path(); }
    QString Chemin(const QString& nom) const { return FDossier.filePath(nom); }

    /// Takes every free block with a filler file: the next write that needs a
    /// block fails with "No space left on device".
    void Remplir()
    {
        QFile bouche(Chemin(QStringLiteral("bouche-trou")));
        if (!bouche.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return;
        const QByteArray bloc(4096, 'x');
        while (bouche.write(bloc) > 0) {
        }
    }

private:
    QTemporaryDir FDossier;
    bool FMonte = false;
};
