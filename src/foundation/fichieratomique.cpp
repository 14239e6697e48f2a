#include "foundation/fichieratomique.h"

#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/raisonsysteme.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

/// What follows the name of the file a write replaces in the name of the
/// new file it fills: this mark and six random characters.
constexpr char MarqueTemporaire[] = ".dravolin-";
constexpr char Signes[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr qsizetype NombreSignes = 6;
constexpr qsizetype LongueurSuite = qsizetype(sizeof MarqueTemporaire) - 1 + NombreSignes;
/// Links followed one after the other before the path is taken for a loop:
/// the system's own limit.
constexpr int LiensSuivisMax = 40;
/// The access list of a file, as the system keeps it among its extended
/// attributes.
constexpr char AttributListeAcces[] = "system.posix_acl_access";

/// Writes every byte to `fd`; the system's error number on failure, else 0.
int EcrireTout(int fd, const char* p, qint64 reste)
{
    while (reste > 0) {
        const ssize_t n = ::write(fd, p, size_t(reste));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        // A write that takes nothing and gives no reason: the disk is full.
        if (n == 0)
            return ENOSPC;
        p += n;
        reste -= n;
    }
    return 0;
}

/// The folder of a path as the system reads it: "." for a bare name.
QByteArray DossierDe(const QByteArray& chemin)
{
    const qsizetype barre = chemin.lastIndexOf('/');
    return barre < 0 ? QByteArray(".") : barre == 0 ? QByteArray("/") : chemin.left(barre);
}

QByteArray NomDe(const QByteArray& chemin)
{
    return chemin.mid(chemin.lastIndexOf('/') + 1);
}

QString RaisonBoucle()
{
    return QStringLiteral("Les liens symboliques de ce chemin forment une boucle ou sont trop nombreux");
}

/// The reason of a failure to reach a path.
QString RaisonChemin(int erreur)
{
    return erreur == ELOOP ? RaisonBoucle() : RaisonSysteme(erreur);
}

/// The reason a new file cannot be made in `dossier`: access refused there
/// is the folder's doing, not the file's.
QString RaisonCreation(int erreur, const QByteArray& dossier)
{
    if (erreur != EACCES && erreur != EPERM)
        return RaisonChemin(erreur);
    return QStringLiteral("Accès refusé: le dossier %1 n'accepte pas de nouveau fichier")
        .arg(QDir::cleanPath(QFileInfo(QFile::decodeName(dossier)).absoluteFilePath()));
}

/// Why an existing file that is no regular file is not replaced.
QString RaisonPasRemplacable(mode_t mode)
{
    const QString fin = QStringLiteral(", pas un fichier ordinaire: il n'est pas remplacé");
    if (S_ISDIR(mode))
        return RaisonSysteme(EISDIR);
    if (S_ISFIFO(mode))
        return QStringLiteral("Le chemin désigne un tube nommé (FIFO)") + fin;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("Le chemin désigne un périphérique") + fin;
    if (S_ISSOCK(mode))
        return QStringLiteral("Le chemin désigne une socket") + fin;
    return QStringLiteral("Le chemin ne désigne pas un fichier ordinaire: il n'est pas remplacé");
}

/// A link that a write of a file derived from a document does not follow:
/// it belongs to an account other than the running one and root.
struct TLienEtranger
{
    QByteArray Chemin;
    uid_t Proprietaire = 0;
};

/// What FichierRemplace returns when it stops at such a link.
constexpr int ArretLienEtranger = -1;

QString RaisonLienEtranger(const TLienEtranger& lien)
{
    return QStringLiteral("Le lien symbolique %1 appartient à un autre compte (%2): ce fichier n'est pas écrit à "
                          "travers lui")
        .arg(QFile::decodeName(lien.Chemin), NomCompte(lien.Proprietaire));
}

/// A descriptor closed with its holder; AT_FDCWD stands for none.
struct TDescripteur
{
    int Fd = AT_FDCWD;

    TDescripteur() = default;
    explicit TDescripteur(int fd) : Fd(fd) {}
    TDescripteur(const TDescripteur&) = delete;
    TDescripteur& operator=(const TDescripteur&) = delete;
    TDescripteur& operator=(TDescripteur&& autre) noexcept
    {
        std::swap(Fd, autre.Fd);
        return *this;
    }
    ~TDescripteur()
    {
        if (Fd >= 0)
            ::close(Fd);
    }
    bool Ouvert() const { return Fd >= 0; }
};

/// The folder `dossier` as the system resolves it, taken one name at a time
/// from "/" (a relative path from the working folder), each name opened in
/// the folder opened before it, with every link on the way followed only
/// when it is the running account's or root's: a link of another account,
/// be it the name of a folder on the way or one a link leads to, is noted in
/// `etranger` and ArretLienEtranger returned. Each link is opened itself,
/// and its owner and its text read through that descriptor. `resolu` gets
/// the folder without links and `ouvert` the folder itself, opened at the
/// end of the walk: what is made there goes into that folder even if a name
/// on its path is put elsewhere meanwhile. A name on the way that cannot be
/// reached (missing, no access) fails the walk with the system's error
/// number: a folder missing at the walk may be another account's link by
/// the time of a write, which the path would follow. 0 only with `ouvert`
/// open, or the system's error number (ELOOP for a loop of links).
int DossierSansLienEtranger(const QByteArray& dossier, QByteArray& resolu, TDescripteur& ouvert,
                            std::optional<TLienEtranger>& etranger)
{
    QByteArray chemin = dossier;
    if (!chemin.startsWith('/')) {
        char* ici = ::getcwd(nullptr, 0);
        if (!ici)
            return errno;
        chemin = QByteArray(ici) + '/' + chemin;
        std::free(ici);
    }
    // The names still to walk, the next one last.
    QList<QByteArray> reste = chemin.split('/');
    std::reverse(reste.begin(), reste.end());
    // The part walked so far, without links (empty for "/"), and that folder.
    QByteArray fait;
    TDescripteur ici(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!ici.Ouvert())
        return errno;
    int suivis = 0;
    while (!reste.isEmpty()) {
        const QByteArray nom = reste.takeLast();
        if (nom.isEmpty() || nom == ".")
            continue;
        const QByteArray suivant = nom == ".." ? fait.left(std::max<qsizetype>(0, fait.lastIndexOf('/')))
                                               : fait + '/' + nom;
        TDescripteur fd(::openat(ici.Fd, nom.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat etat;
        if (!fd.Ouvert())
            return errno;
        if (::fstat(fd.Fd, &etat) != 0 || !S_ISLNK(etat.st_mode)) {
            ici = std::move(fd);
            fait = suivant;
            continue;
        }
        if (etat.st_uid != ::geteuid() && etat.st_uid != 0) {
            etranger = TLienEtranger{suivant, etat.st_uid};
            return ArretLienEtranger;
        }
        if (++suivis > LiensSuivisMax)
            return ELOOP;
        QByteArray lien(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlinkat(fd.Fd, "", lien.data(), size_t(lien.size()));
        if (n < 0)
            return errno;
        lien.truncate(n);
        if (lien.startsWith('/')) {
            fait.clear();
            ici = TDescripteur(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (!ici.Ouvert())
                return errno;
        }
        // Its names come next, its first one last.
        const QList<QByteArray> noms = lien.split('/');
        for (auto n = noms.crbegin(); n != noms.crend(); ++n)
            reste.append(*n);
    }
    resolu = fait.isEmpty() ? QByteArray("/") : fait;
    ouvert = std::move(ici);
    return 0;
}

/// The file a write replaces: the file itself or, when it is a link, the
/// file its links lead to, resolved as the system resolves them: a relative
/// link from the folder it really lies in, that folder's own links followed
/// first. The links stay links and the file they lead to gets the new bytes.
/// 0, or the system's error number (ELOOP for a loop of links). With
/// `etranger` (a file derived from a document), a link of another account
/// than the running one and root is not followed, be it the file's own name,
/// one of the folders of its path or of the path a link leads to: it is
/// noted there and ArretLienEtranger returned. Each link is opened itself,
/// and its owner and its text read through that descriptor, so that a link
/// put in its place meanwhile is never the one followed; the write then
/// renames its new file onto the last name, which replaces whatever that
/// name holds by then without following it. With `etranger`, the folder of
/// that last name goes to `dossierOuvert`, opened by the walk: every later
/// step of the write is made there, and a folder on the way that cannot be
/// reached fails the write. `parSonNom`: the file's own name is no link.
int FichierRemplace(QByteArray chemin, QByteArray& cible, std::optional<TLienEtranger>* etranger = nullptr,
                    bool* parSonNom = nullptr, TDescripteur* dossierOuvert = nullptr)
{
    for (int suivis = 0;; ++suivis) {
        if (parSonNom)
            *parSonNom = suivis == 0;
        // Another account that may write in a folder on the way could put a
        // link to a folder of the user's in its place.
        TDescripteur dossierFd;
        if (etranger) {
            QByteArray dossier;
            if (const int e = DossierSansLienEtranger(DossierDe(chemin), dossier, dossierFd, *etranger); e != 0)
                return e;
            chemin = (dossier == "/" ? QByteArray() : dossier) + '/' + NomDe(chemin);
        }
        // A derived file's name is read in the folder the walk opened, never
        // through its path.
        struct stat etat;
        const int fd = etranger ? ::openat(dossierFd.Fd, NomDe(chemin).constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC)
                                : ::open(chemin.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        // Missing (a new file, or one a link leads to) or unreachable: the
        // write itself says why.
        if (fd < 0 || ::fstat(fd, &etat) != 0 || !S_ISLNK(etat.st_mode)) {
            if (fd >= 0)
                ::close(fd);
            cible = chemin;
            if (dossierOuvert)
                *dossierOuvert = std::move(dossierFd);
            return 0;
        }
        if (etranger && etat.st_uid != ::geteuid() && etat.st_uid != 0) {
            ::close(fd);
            *etranger = TLienEtranger{chemin, etat.st_uid};
            return ArretLienEtranger;
        }
        if (suivis == LiensSuivisMax) {
            ::close(fd);
            return ELOOP;
        }
        QByteArray lien(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlinkat(fd, "", lien.data(), size_t(lien.size()));
        const int erreurLecture = errno;
        ::close(fd);
        if (n < 0)
            return erreurLecture;
        lien.truncate(n);
        if (lien.startsWith('/')) {
            chemin = lien;
            continue;
        }
        // The folder was walked already, its links checked.
        if (etranger) {
            chemin = DossierDe(chemin) + '/' + lien;
            continue;
        }
        char* dossier = ::realpath(DossierDe(chemin).constData(), nullptr);
        if (!dossier)
            return errno;
        chemin = QByteArray(dossier) + '/' + lien;
        std::free(dossier);
    }
}

long LongueurNomPathconf(const char* dossier)
{
    return ::pathconf(dossier, _PC_NAME_MAX);
}

/// The longest name a file of `dossier` may have, as its file system says.
qsizetype LongueurNomMax(const QByteArray& dossier)
{
    const long n = LongueurNomSysteme()(dossier.constData());
    return n > 0 ? qsizetype(n) : qsizetype(NAME_MAX);
}

/// The longest name the new files of a write in `dossier` may have. FAT and
/// exFAT count 255 characters of up to six bytes each and answer 1530,
/// though a name of more than 255 plain characters does not fit there: the
/// new file's name keeps to 255 bytes, which fit everywhere.
qsizetype LongueurNomTemporaire(const QByteArray& dossier)
{
    return std::min<qsizetype>(LongueurNomMax(dossier), NAME_MAX);
}

/// What the names of the new files that replace the file `nom` start with,
/// before the mark: that name, or, when the new file's name would pass the
/// folder's limit, as much of its start as fits, "~" and eight hexadecimal
/// digits of a digest of the whole name, so that a new file left behind is
/// still known as that file's.
QByteArray DebutTemporaire(const QByteArray& nom, qsizetype longueurMax)
{
    if (nom.size() + LongueurSuite <= longueurMax)
        return nom;
    const QByteArray empreinte = QCryptographicHash::hash(nom, QCryptographicHash::Sha256).toHex().left(8);
    qsizetype garde = std::max<qsizetype>(0, longueurMax - LongueurSuite - 1 - empreinte.size());
    // Never inside a character of several bytes.
    while (garde > 0 && (uchar(nom.at(garde)) & 0xC0) == 0x80)
        --garde;
    return nom.left(garde) + '~' + empreinte;
}

/// The descriptor and the name lead to the same file.
bool MemeFichier(int fd, const QByteArray& nom, int dossier = AT_FDCWD)
{
    struct stat parFd;
    struct stat parNom;
    return ::fstat(fd, &parFd) == 0 && ::fstatat(dossier, nom.constData(), &parNom, AT_SYMLINK_NOFOLLOW) == 0
           && parFd.st_dev == parNom.st_dev && parFd.st_ino == parNom.st_ino;
}

/// The value of an extended attribute of `chemin`; false with errno set
/// when it cannot be read (ENODATA: the file has none of that name).
bool LireAttribut(const QByteArray& chemin, const char* nom, QByteArray& valeur)
{
    for (;;) {
        const ssize_t taille = ::getxattr(chemin.constData(), nom, nullptr, 0);
        if (taille < 0)
            return false;
        valeur.resize(taille);
        const ssize_t lus = ::getxattr(chemin.constData(), nom, valeur.data(), size_t(valeur.size()));
        if (lus >= 0) {
            valeur.truncate(lus);
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
}

/// The names of the extended attributes of `chemin` that it lets read;
/// none when it has none or lets none be read.
QList<QByteArray> NomsAttributs(const QByteArray& chemin)
{
    QByteArray noms;
    for (;;) {
        const ssize_t taille = ::listxattr(chemin.constData(), nullptr, 0);
        if (taille <= 0)
            return {};
        noms.resize(taille);
        const ssize_t lus = ::listxattr(chemin.constData(), noms.data(), size_t(noms.size()));
        if (lus >= 0) {
            noms.truncate(lus);
            break;
        }
        if (errno != ERANGE)
            return {};
    }
    QList<QByteArray> r = noms.split('\0');
    r.removeAll(QByteArray());
    return r;
}

/// Whose rights a new file takes: the owner, the group and the permission
/// bits of `Etat`, and the access list and other extended attributes of the
/// file `Chemin` (none when empty).
struct TDroits
{
    struct stat Etat = {};
    QByteArray Chemin;
    /// A file the program derives from a document (a copy, a preview): the
    /// program replaces it at every write, so the user keeps the right to
    /// write it whatever the document's bits.
    bool Derive = false;
    /// A derived file outside the document's folder (in the program's
    /// settings or backup folder): the running account's own, which no other
    /// account may rewrite.
    bool AuCompte = false;
};

/// The permission bits of a file that could not keep its owner or its group
/// (the user may give a file only a group they belong to): no account gets
/// more than it had. An account of the new group had the old group's bits
/// or the others', an account of the old group now has the others': both
/// get what both sets give. The old owner now has the group's or the
/// others': both give no more than the owner had. With an access list,
/// whose entries name accounts the bits alone cannot follow, only the owner
/// keeps a right.
mode_t BitsRestreints(mode_t mode, bool proprietaireGarde, bool groupeGarde, bool listeAcces)
{
    if (listeAcces)
        return mode & 0700;
    const mode_t u = (mode >> 6) & 7;
    mode_t g = (mode >> 3) & 7;
    mode_t o = mode & 7;
    if (!groupeGarde)
        g = o = g & o;
    if (!proprietaireGarde) {
        g &= u;
        o &= u;
    }
    return (u << 6) | (g << 3) | o;
}

/// Gives the new file `fd` the rights `droits` describe: its owner when the
/// user may (root), its group when the user belongs to it, its access list
/// and other extended attributes, its permission bits. Empty, or why the
/// new file cannot be given no more than those rights.
QString DonnerDroits(int fd, const TDroits& droits, const QByteArray& dossier)
{
    const auto raisonListe = [&dossier](int erreur) {
        // The words of a key or a share that keeps no access list, rather
        // than the system's number.
        if (erreur == EOPNOTSUPP)
            return QStringLiteral("La liste d'accès du fichier ne peut être gardée: le système de fichiers du "
                                  "dossier %1 ne sait pas garder de liste d'accès")
                .arg(QDir::cleanPath(QFileInfo(QFile::decodeName(dossier)).absoluteFilePath()));
        return QStringLiteral("La liste d'accès du fichier ne peut être gardée (%1)").arg(RaisonSysteme(erreur));
    };
    const struct stat& e = droits.Etat;
    const uid_t proprietaire = droits.AuCompte ? ::geteuid() : e.st_uid;
    // Owner and group first: a change of owner takes away the set-id bits.
    // A user who may not give the file its owner still gives it its group
    // where it belongs to it: the members of a project keep their rights.
    if (::fchown(fd, proprietaire, e.st_gid) != 0)
        (void)::fchown(fd, uid_t(-1), e.st_gid);
    struct stat nouveau;
    if (::fstat(fd, &nouveau) != 0)
        return RaisonSysteme(errno);
    // The access list, read on its own: a list that cannot be read must
    // not be taken for none.
    bool listeAcces = false;
    if (!droits.Chemin.isEmpty()) {
        QByteArray liste;
        if (LireAttribut(droits.Chemin, AttributListeAcces, liste)) {
            if (::fsetxattr(fd, AttributListeAcces, liste.constData(), size_t(liste.size()), 0) != 0)
                return raisonListe(errno);
            listeAcces = true;
        } else if (errno != ENODATA && errno != ENOTSUP && errno != ENOSYS) {
            return raisonListe(errno);
        }
        // The other attributes as far as the system lets them be copied: a
        // security label or an attribute of the administrator's may be
        // refused, and the file is written without it.
        for (const QByteArray& nom : NomsAttributs(droits.Chemin)) {
            QByteArray valeur;
            if (nom != AttributListeAcces && LireAttribut(droits.Chemin, nom.constData(), valeur))
                (void)::fsetxattr(fd, nom.constData(), valeur.constData(), size_t(valeur.size()), 0);
        }
    }
    // A list the folder gives its new files, where the file had none.
    if (!listeAcces && ::fremovexattr(fd, AttributListeAcces) != 0 && errno != ENODATA && errno != ENOTSUP
        && errno != ENOSYS)
        return raisonListe(errno);
    mode_t mode = e.st_mode & 0777;
    if (nouveau.st_uid != e.st_uid || nouveau.st_gid != e.st_gid)
        mode = BitsRestreints(mode, nouveau.st_uid == e.st_uid, nouveau.st_gid == e.st_gid, listeAcces);
    // The owner of a file may change its bits anyway: its write bit gives it
    // nothing more. Without it, the next write of a copy of a read-only
    // document would be refused.
    if (droits.Derive)
        mode |= S_IWUSR;
    // Nor the document's group, nor an account of its access list (whose
    // rights the group bits bound) rewrites a file the program reads back.
    if (droits.AuCompte)
        mode &= ~mode_t(S_IWGRP | S_IWOTH);
    // A file system that keeps no permission bits (a FAT key) refuses the
    // change, and the file is written all the same; elsewhere the new file
    // stays readable by the user alone, as it was made.
    (void)::fchmod(fd, mode);
    return QString();
}

/// The new file a write fills beside the file it replaces. Its name is the
/// target's (DebutTemporaire) followed by ".dravolin-" and six random
/// characters, made only if nothing has that name (a link planted there is
/// never followed), so that it takes the target's place with a rename in
/// the same folder. The name is all the rename needs: nothing goes through
/// /proc, which a sandbox or a container may not show. It is locked
/// (flock) until the write is over, rename included: a new file whose lock
/// is free was left by a write that no longer runs
/// (EnleverTemporairesAbandonnes). Removed unless it took the target's place
/// (Nom cleared).
struct TTemporaire
{
    int Fd = -1;
    /// The folder Nom is read from: AT_FDCWD, or the folder the write
    /// opened (not owned).
    int Dossier = AT_FDCWD;
    QByteArray Nom;

    TTemporaire() = default;
    TTemporaire(const TTemporaire&) = delete;
    TTemporaire& operator=(const TTemporaire&) = delete;
    ~TTemporaire()
    {
        if (Fd >= 0)
            ::close(Fd);
        if (!Nom.isEmpty())
            ::unlinkat(Dossier, Nom.constData(), 0);
        // The lock goes last.
        if (FVerrou >= 0)
            ::close(FVerrou);
    }

    /// `ADebut`: the start of the name, from `ADossier`. False with errno
    /// set when no file could be made.
    bool Creer(int ADossier, const QByteArray& ADebut, mode_t AMode)
    {
        Dossier = ADossier;
        for (int essai = 0; essai < 100; ++essai) {
            QByteArray nom = ADebut + MarqueTemporaire;
            for (qsizetype i = 0; i < NombreSignes; ++i)
                nom += Signes[QRandomGenerator::global()->bounded(int(sizeof Signes) - 1)];
            const int fd = ::openat(Dossier, nom.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                                    AMode);
            if (fd < 0) {
                if (errno != EEXIST)
                    return false;
                continue;
            }
            // The clean-up of another save may hold the lock of the file just
            // made, taken for one left behind, and then removes it: another
            // name is made. A file system without locks leaves it unlocked,
            // and the clean-up, which cannot lock it either, leaves it.
            if ((::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) || !MemeFichier(fd, nom, Dossier)) {
                ::close(fd);
                continue;
            }
            Fd = fd;
            Nom = nom;
            // A second descriptor holds the lock, which goes with the last,
            // once the first one's close was checked.
            FVerrou = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
            return true;
        }
        errno = EEXIST;
        return false;
    }

    /// 0, or the system's error number of the close. The file stays locked.
    int Fermer()
    {
        const int fd = Fd;
        Fd = -1;
        return ::close(fd) != 0 && errno != EINTR ? errno : 0;
    }

private:
    int FVerrou = -1;
};

/// Why the new file could not take the place of the file `nom` of the
/// folder `ici` (AT_FDCWD: `nom` is its path), which lies in `dossier`.
QString RaisonRemplacement(int erreur, int ici, const QByteArray& nom, const QByteArray& dossier)
{
    struct stat d;
    struct stat f;
    const bool dossierLu = ici == AT_FDCWD ? ::stat(dossier.constData(), &d) == 0 : ::fstat(ici, &d) == 0;
    if ((erreur == EPERM || erreur == EACCES) && dossierLu && (d.st_mode & S_ISVTX)
        && ::fstatat(ici, nom.constData(), &f, AT_SYMLINK_NOFOLLOW) == 0 && f.st_uid != ::geteuid())
        return QStringLiteral("Accès refusé: le fichier appartient à un autre compte, et son dossier ne laisse "
                              "remplacer un fichier que par son propriétaire");
    return RaisonCreation(erreur, dossier);
}

}  // namespace

TLongueurNomSysteme& LongueurNomSysteme()
{
    static TLongueurNomSysteme f = LongueurNomPathconf;
    return f;
}

QString CauseEcriture(const QString& raison)
{
    QString cause = QStringLiteral("Impossible d'écrire ce fichier.");
    if (!raison.isEmpty())
        cause += u'\r' + raison;
    return cause;
}

QString CauseLecture(const QString& raison)
{
    QString cause = QStringLiteral("Impossible de lire ce fichier.");
    if (!raison.isEmpty())
        cause += u'\r' + raison;
    return cause;
}

void EcrireFichierAtomique(const QString& fichier, const QByteArray& octets, const QString& modele, TLieuDerive lieu)
{
    const auto echouer = [&](const QString& raison) { throw EErreurFichier(fichier, 0, CauseEcriture(raison)); };
    const bool derive = !modele.isEmpty();
    // Nor is a file of the settings folder, derived or not: its folder may be
    // one another account can write in (one the family's programs share, the
    // home of the user that root runs the program with).
    const bool sansLienEtranger = derive || lieu == TLieuDerive::Reglages;
    QByteArray cible;
    // Another account may put a link in a folder it shares with the user
    // where the program writes a document's copies: followed, the copy would
    // replace a file of the user's (its start-up file) with a text that
    // account chose.
    std::optional<TLienEtranger> etranger;
    bool parSonNom = true;
    // The folder of a derived file as its path was checked: the new file is
    // made and renamed there, never through its path again, which another
    // account could have changed meanwhile.
    TDescripteur dossierOuvert;
    if (const int e = FichierRemplace(QFile::encodeName(fichier), cible, sansLienEtranger ? &etranger : nullptr,
                                      &parSonNom, &dossierOuvert);
        e != 0)
        echouer(etranger ? RaisonLienEtranger(*etranger) : RaisonChemin(e));
    const int ici = dossierOuvert.Fd;
    const QByteArray nomIci = dossierOuvert.Ouvert() ? NomDe(cible) : cible;
    const auto etatDe = [&](const QByteArray& ADossier, struct stat& AEtat) {
        return dossierOuvert.Ouvert() ? ::fstat(ici, &AEtat) == 0 : ::stat(ADossier.constData(), &AEtat) == 0;
    };
    struct stat existant;
    const bool existe = ::fstatat(ici, nomIci.constData(), &existant, 0) == 0;
    if (!existe && errno == ELOOP)
        echouer(RaisonBoucle());
    // Only a regular file is replaced: a device, a named pipe or a socket
    // stays what it is.
    if (existe && !S_ISREG(existant.st_mode))
        echouer(RaisonPasRemplacable(existant.st_mode));
    const QByteArray dossier = DossierDe(cible);
    // A file the program derives from a document is its own: one of the
    // user's that an earlier write left read-only is replaced all the same
    // (the user may change its bits anyway), and so is any in the settings
    // folder of the running account, whoever owns it (root's, when root ran
    // the program with the user's home): the account may rename anything
    // there. Another account's elsewhere stays, as does a file a link of
    // that name leads to.
    struct stat etatDossier;
    const bool dossierDuCompte = lieu == TLieuDerive::Reglages && etatDe(dossier, etatDossier)
                                 && etatDossier.st_uid == ::geteuid();
    const bool propreDerive = existe && derive && parSonNom && (existant.st_uid == ::geteuid() || dossierDuCompte);
    if (existe && ::faccessat(ici, nomIci.constData(), W_OK, 0) != 0 && !propreDerive)
        echouer(QStringLiteral("Le fichier existant est protégé en écriture"));
    const QByteArray nom = NomDe(cible);
    if (nom.size() > LongueurNomMax(dossier))
        echouer(RaisonSysteme(ENAMETOOLONG));

    // Whose rights the new file takes: the model's, else the file's it
    // replaces. A model that is gone leaves the new file to the user alone.
    std::optional<TDroits> droits;
    if (derive) {
        droits.emplace();
        droits->Chemin = QFile::encodeName(modele);
        droits->Derive = true;
        if (::stat(droits->Chemin.constData(), &droits->Etat) != 0 || !S_ISREG(droits->Etat.st_mode)) {
            droits->Etat = {};
            droits->Etat.st_mode = S_IFREG | 0600;
            droits->Etat.st_uid = ::geteuid();
            droits->Etat.st_gid = ::getegid();
            droits->Chemin.clear();
        }
        // Only a copy beside the document (in the folder its name lies in)
        // takes the document's owner.
        struct stat dossierModele;
        struct stat dossierCible;
        droits->AuCompte = ::stat(DossierDe(QFile::encodeName(modele)).constData(), &dossierModele) != 0
                           || !etatDe(dossier, dossierCible) || dossierModele.st_dev != dossierCible.st_dev
                           || dossierModele.st_ino != dossierCible.st_ino;
    } else if (existe) {
        droits = TDroits{existant, cible};
    }
    // Made readable by the user alone, then given those rights before any
    // byte is written: an account that may read it could read the file it
    // replaces, or the model, as well.
    TTemporaire temp;
    if (!temp.Creer(ici,
                    (dossierOuvert.Ouvert() ? QByteArray() : dossier + '/')
                        + DebutTemporaire(nom, LongueurNomTemporaire(dossier)),
                    droits ? 0600 : 0666))
        echouer(RaisonCreation(errno, dossier));
    if (droits) {
        if (const QString raison = DonnerDroits(temp.Fd, *droits, dossier); !raison.isEmpty())
            echouer(raison);
    }
    if (const int e = EcrireTout(temp.Fd, octets.constData(), octets.size()); e != 0)
        echouer(RaisonSysteme(e));
    // On the disk before it takes the place of the old file; a network or
    // quota file system may report a lost write only here.
    if (::fsync(temp.Fd) != 0 && errno != EINVAL && errno != EROFS)
        echouer(RaisonSysteme(errno));
    if (const int e = temp.Fermer(); e != 0)
        echouer(RaisonSysteme(e));
    if (::renameat(ici, temp.Nom.constData(), ici, nomIci.constData()) != 0)
        echouer(RaisonRemplacement(errno, ici, nomIci, dossier));
    temp.Nom.clear();
}

TDossierDerive::TDossierDerive(const QString& fichier)
{
    QByteArray resolu;
    TDescripteur dossier;
    std::optional<TLienEtranger> etranger;
    if (DossierSansLienEtranger(DossierDe(QFile::encodeName(fichier)), resolu, dossier, etranger) == 0)
        std::swap(FFd, dossier.Fd);
}

TDossierDerive::~TDossierDerive()
{
    if (FFd >= 0)
        ::close(FFd);
}

bool TDossierDerive::EstUnFichier(const QString& fichier) const
{
    struct stat etat;
    return FFd >= 0 && ::fstatat(FFd, NomDe(QFile::encodeName(fichier)).constData(), &etat, 0) == 0
           && S_ISREG(etat.st_mode);
}

int TDossierDerive::Renommer(const QString& de, const QString& vers) const
{
    if (FFd < 0)
        return EBADF;
    return ::renameat(FFd, NomDe(QFile::encodeName(de)).constData(), FFd, NomDe(QFile::encodeName(vers)).constData())
                   == 0
               ? 0
               : errno;
}

int TDossierDerive::Enlever(const QString& fichier) const
{
    if (FFd < 0)
        return EBADF;
    const QByteArray nom = NomDe(QFile::encodeName(fichier));
    struct stat etat;
    if (::fstatat(FFd, nom.constData(), &etat, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    if (!S_ISREG(etat.st_mode))
        return EISDIR;
    return ::unlinkat(FFd, nom.constData(), 0) == 0 ? 0 : errno;
}

int EnleverTemporairesAbandonnes(const QString& fichier)
{
    QByteArray cible;
    if (FichierRemplace(QFile::encodeName(fichier), cible) != 0)
        return 0;
    const QByteArray dossier = DossierDe(cible);
    const QByteArray debut = DebutTemporaire(NomDe(cible), LongueurNomTemporaire(dossier)) + MarqueTemporaire;
    DIR* d = ::opendir(dossier.constData());
    if (!d)
        return 0;
    int enleves = 0;
    while (const dirent* entree = ::readdir(d)) {
        const QByteArray nom(entree->d_name);
        if (nom.size() != debut.size() + NombreSignes || !nom.startsWith(debut)
            || !std::all_of(nom.cend() - NombreSignes, nom.cend(),
                            [](char c) { return c != 0 && std::strchr(Signes, c) != nullptr; }))
            continue;
        const QByteArray chemin = dossier + '/' + nom;
        struct stat etat;
        if (::lstat(chemin.constData(), &etat) != 0 || !S_ISREG(etat.st_mode))
            continue;
        int fd = ::open(chemin.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            fd = ::open(chemin.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Its lock free: the write that made it no longer runs. Removed while
        // locked, so that a write that has just made a file of that name
        // sees it gone and makes another.
        if (::fstat(fd, &etat) == 0 && S_ISREG(etat.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && MemeFichier(fd, chemin) && ::unlink(chemin.constData()) == 0)
            ++enleves;
        ::close(fd);
    }
    ::closedir(d);
    return enleves;
}

TFichierNeuf::TFichierNeuf(const QString& fichier) : FFichier(fichier)
{
    const QByteArray chemin = QFile::encodeName(fichier);
    FFd = ::open(chemin.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (FFd < 0)
        throw EErreurFichier(FFichier, 0, CauseEcriture(RaisonCreation(errno, DossierDe(chemin))));
}

TFichierNeuf::~TFichierNeuf()
{
    if (FFd >= 0) {
        ::close(FFd);
        ::unlink(QFile::encodeName(FFichier).constData());
    }
}

void TFichierNeuf::Echouer(int erreur)
{
    ::close(FFd);
    FFd = -1;
    ::unlink(QFile::encodeName(FFichier).constData());
    throw EErreurFichier(FFichier, 0, CauseEcriture(RaisonSysteme(erreur)));
}

void TFichierNeuf::Ecrire(const char* donnees, qint64 taille)
{
    if (const int e = EcrireTout(FFd, donnees, taille); e != 0)
        Echouer(e);
}

void TFichierNeuf::Fermer()
{
    if (FFd < 0)
        return;
    const int fd = FFd;
    FFd = -1;
    if (::close(fd) != 0 && errno != EINTR) {
        const int e = errno;
        ::unlink(QFile::encodeName(FFichier).constData());
        throw EErreurFichier(FFichier, 0, CauseEcriture(RaisonSysteme(e)));
    }
}

void SynchroniserDossier(const QString& dossier)
{
    const int fd = ::open(QFile::encodeName(dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw EErreurFichier(dossier, 0, CauseEcriture(RaisonSysteme(errno)));
    const int r = ::syncfs(fd);
    const int e = errno;
    ::close(fd);
    if (r != 0)
        throw EErreurFichier(dossier, 0, CauseEcriture(RaisonSysteme(e)));
}

bool LireFichierEntier(const QString& fichier, QByteArray& octets, QString& raison)
{
    octets.clear();
    QFile f(fichier);
    errno = 0;
    if (!f.open(QIODevice::ReadOnly)) {
        raison = RaisonFichierLu(f, errno);
        return false;
    }
    errno = 0;
    octets = f.readAll();
    // A read that fails half-way gives the bytes read so far: never a file.
    if (f.error() != QFileDevice::NoError) {
        raison = RaisonFichierLu(f, errno);
        octets.clear();
        return false;
    }
    return true;
}

QByteArray LireFichierEntier(const QString& fichier)
{
    QByteArray octets;
    QString raison;
    if (!LireFichierEntier(fichier, octets, raison))
        throw EErreurFichier(fichier, 0, CauseLecture(raison));
    return octets;
}

void CopierFichierAtomique(const QString& ASource, const QString& ACible, const QString& AModele)
{
    EcrireFichierAtomique(ACible, LireFichierEntier(ASource), AModele);
}
