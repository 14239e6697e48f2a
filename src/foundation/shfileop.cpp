/*
 * Carries out a TShFileOP request on a POSIX file system: delete, rename, copy or move the paths
 * of FilesList, which may end in "*" or "?" masks, asking the user through message boxes. Execute
 * builds a TExecution, which expands the list into paths (Developper) and then dispatches on
 * Operation. Each step shows its own error box and returns false, and an answer that stops or
 * skips sets FAborted. Copies go through CopierArbre, which recreates links and folders and writes
 * each regular file into a temporary file that is then renamed over the target. Moves try a rename
 * first and fall back to copy then delete.
 */
#include "foundation/shfileop.h"

#include "foundation/filesearch.h"
#include "foundation/messages.h"
#include "foundation/raisonsysteme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path Chemin(const QString& s)
{
    // encodeName gives the bytes the file system uses for the name, so non-ASCII names reach
    // std::filesystem unchanged.
    return fs::path(QFile::encodeName(s).toStdString());
}

QString Texte(const fs::path& p)
{
    return QFile::decodeName(QByteArray::fromStdString(p.string()));
}

bool Existe(const fs::path& p)
{
    std::error_code ec;
    // symlink_status does not follow a link, so a dangling link still exists here; a path that
    // cannot be examined counts as absent.
    return fs::exists(fs::symlink_status(p, ec));
}

bool EstDossierReel(const fs::path& p)
{
    std::error_code ec;
    // A link to a folder is not a real folder here.
    return fs::is_directory(fs::symlink_status(p, ec));
}

/// Whether a folder path lies inside (or is) another, compared on the real
/// paths so that ".." and links cannot hide it.
bool EstDansDossier(const fs::path& chemin, const fs::path& dossier)
{
    std::error_code ec;
    // weakly_canonical resolves links and ".." in the part that exists, so a target not yet
    // created is still compared through its real parent.
    const fs::path c = fs::weakly_canonical(chemin, ec);
    if (ec)
        return false;
    const fs::path d = fs::weakly_canonical(dossier, ec);
    if (ec)
        return false;
    auto ic = c.begin();
    for (auto id = d.begin(); id != d.end(); ++id, ++ic) {
        // An empty element, as from a trailing separator, matches anything.
        if (id->empty())
            continue;
        // Each element of the folder must equal the path's element at the same place: "/a/b" lies
        // in "/a", but "/ab" does not.
        if (ic == c.end() || *ic != *id)
            return false;
    }
    return true;
}

/// Closes a descriptor on every way out.
struct TDescripteur
{
    int Fd = -1;
    ~TDescripteur()
    {
        if (Fd >= 0)
            ::close(Fd);
    }
};

/// Copies a regular file beside the target, then renames the copy over it: a
/// replaced file is never lost half-way, and a link in the target's place is
/// replaced, not written through. The copy is a new file made exclusively
/// under an unpredictable name (mkostemp): in a folder others can write to, a
/// link planted at a name the copy might use is never followed.
void CopierFichier(const fs::path& source, const fs::path& cible, std::error_code& ec)
{
    // echec reads errno when it is called, so it must run right after the failing call.
    auto echec = [&ec] { ec.assign(errno, std::generic_category()); };
    TDescripteur lecture;
    // Never blocks on a named pipe (refused below) and never follows a link
    // put in the source's place since it was looked at.
    lecture.Fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (lecture.Fd < 0)
        return echec();
    struct stat st;
    if (::fstat(lecture.Fd, &st) != 0)
        return echec();
    if (!S_ISREG(st.st_mode)) {
        ec = std::make_error_code(std::errc::not_supported);
        return;
    }
    // mkostemp replaces the six X in place, so modele ends up naming the temporary file.
    std::string modele = cible.string() + ".dravolin-XXXXXX";
    TDescripteur ecriture;
    ecriture.Fd = ::mkostemp(modele.data(), O_CLOEXEC);
    if (ecriture.Fd < 0)
        return echec();
    const fs::path temp(modele);
    // echec comes before unlink so that the error kept is the failed step's, not one unlink may
    // set.
    auto abandonner = [&] {
        echec();
        ::unlink(temp.c_str());
    };
    std::vector<char> tampon(1 << 16);
    for (;;) {
        // An interrupted read is retried; any other failure removes the partial copy.
        const ssize_t lu = ::read(lecture.Fd, tampon.data(), tampon.size());
        if (lu < 0 && errno == EINTR)
            continue;
        if (lu < 0)
            return abandonner();
        if (lu == 0)
            break;
        // write may take less than asked, so the loop goes on from fait until the whole block is
        // out.
        for (ssize_t fait = 0; fait < lu;) {
            const ssize_t n = ::write(ecriture.Fd, tampon.data() + fait, size_t(lu - fait));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return abandonner();
            fait += n;
        }
    }
    // The permission bits of the source, as a file manager's copy keeps them.
    if (::fchmod(ecriture.Fd, st.st_mode & 0777) != 0 || ::fsync(ecriture.Fd) != 0)
        return abandonner();
    // The descriptor is released first so TDescripteur does not close it again; a failing close
    // still abandons the copy.
    const int fd = ecriture.Fd;
    ecriture.Fd = -1;
    if (::close(fd) != 0)
        return abandonner();
    // The rename replaces the target in one step; when it fails, the temporary copy is removed and
    // the target stays as it was.
    if (::rename(temp.c_str(), cible.c_str()) != 0)
        return abandonner();
}

/// The reason of a failed file operation in French: the library's message
/// is the system's English sentence.
QString RaisonCode(const std::error_code& ec)
{
    // Only errno-style codes have a French reason; any other code gets a fixed text.
    if (ec.category() == std::generic_category() || ec.category() == std::system_category())
        return RaisonSysteme(ec.value());
    return QStringLiteral("Erreur inattendue");
}

class TExecution
{
public:
    TExecution(const TShFileOP& op, bool& aborted) : Op(op), Aborted(aborted) {}

    bool Lancer();

private:
    // Faire goes on with the replacement, Passer skips this item only, Annuler stops the whole
    // operation.
    enum class TReponse { Faire, Passer, Annuler };

    bool Erreur(const QString& texte)
    {
        AfficherMessageDlg(texte, mtError, mbOK, 0);
        return false;
    }
    bool ErreurFichier(const fs::path& p, const QString& cause)
    {
        return Erreur(QStringLiteral("Impossible de traiter « %1 »: %2").arg(Texte(p), cause));
    }
    bool Demander(const QString& texte) { return AfficherMessageDlg(texte, mtConfirmation, mbYes | mbNo, 0) == mrYes; }

    bool Developper(QList<fs::path>& sources);
    bool Supprimer(const QList<fs::path>& sources);
    bool SupprimerDefinitivement(const fs::path& p);
    bool Renommer(const QList<fs::path>& sources);
    bool CopierOuDeplacer(const QList<fs::path>& sources, bool deplacer);
    bool PreparerDossier(const fs::path& dossier);
    bool Transferer(const fs::path& source, fs::path cible, bool deplacer);
    bool CopierArbre(const fs::path& source, const fs::path& cible);
    TReponse Collision(const fs::path& cible);
    fs::path NomLibre(const fs::path& cible) const;

    const TShFileOP& Op;
    bool& Aborted;
    // Set by "Yes to all", so later collisions no longer ask.
    bool FRemplacerTout = false;
    // Set once a folder creation is confirmed, so later folders are made without asking.
    bool FDossierAccepte = false;
};

bool TExecution::Lancer()
{
    QList<fs::path> sources;
    if (!Developper(sources))
        return false;
    // A mask that matched nothing leaves no source: success with nothing done.
    if (sources.isEmpty())
        return true;
    switch (Op.Operation) {
    case shDelete:
        return Supprimer(sources);
    case shRename:
        return Renommer(sources);
    case shCopy:
        return CopierOuDeplacer(sources, false);
    case shMove:
        return CopierOuDeplacer(sources, true);
    }
    return false;
}

bool TExecution::Developper(QList<fs::path>& sources)
{
    for (const QString& ligne : Op.FilesList) {
        if (ligne.isEmpty())
            continue;
        const QFileInfo fi(ligne);
        const QString nom = fi.fileName();
        if (nom.contains(u'*') || nom.contains(u'?')) {
            const QString dossier = ligne.left(ligne.size() - nom.size());
            const QDir d(dossier.isEmpty() ? QStringLiteral(".") : dossier);
            const auto entrees = d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                 QDir::Name | QDir::IgnoreCase);
            for (const QFileInfo& e : entrees) {
                if (!NomCorrespondAuMasque(e.fileName(), nom))
                    continue;
                // With shFilesOnly, real folders are left out but links to folders stay.
                if (Op.Options.Contient(shFilesOnly) && e.isDir() && !e.isSymLink())
                    continue;
                sources << Chemin(dossier + e.fileName());
            }
            continue;
        }
        const fs::path p = Chemin(ligne);
        // A named path must exist, a dangling link included; the first missing one stops before
        // any change is made.
        if (!Existe(p))
            return ErreurFichier(p, QStringLiteral("élément introuvable."));
        sources << p;
    }
    return true;
}

bool TExecution::Supprimer(const QList<fs::path>& sources)
{
    const bool corbeille = Op.Options.Contient(shAllowUndo);
    // One question covers all the sources; "No" aborts before anything is deleted.
    if (!Op.Options.Contient(shNoConfirmation)) {
        const QString quoi = sources.size() == 1 ? QStringLiteral("« %1 »").arg(Texte(sources.first()))
                                                 : QStringLiteral("ces %1 éléments").arg(sources.size());
        const QString texte = corbeille
                                  ? QStringLiteral("Voulez-vous vraiment placer %1 dans la corbeille ?").arg(quoi)
                                  : QStringLiteral("Voulez-vous vraiment supprimer définitivement %1 ?").arg(quoi);
        if (!Demander(texte)) {
            Aborted = true;
            return false;
        }
    }
    // Stops at the first failure; items already deleted stay deleted.
    for (const fs::path& p : sources) {
        if (corbeille) {
            QString dansCorbeille;
            if (!QFile::moveToTrash(Texte(p), &dansCorbeille))
                return ErreurFichier(p, QStringLiteral("la corbeille ne peut pas le recevoir."));
        } else if (!SupprimerDefinitivement(p)) {
            return false;
        }
    }
    return true;
}

bool TExecution::SupprimerDefinitivement(const fs::path& p)
{
    // remove_all never follows symbolic links: a link is removed, its target kept.
    std::error_code ec;
    fs::remove_all(p, ec);
    if (ec)
        return ErreurFichier(p, RaisonCode(ec));
    return true;
}

bool TExecution::Renommer(const QList<fs::path>& sources)
{
    if (sources.size() != 1)
        return Erreur(QStringLiteral("Le renommage porte sur un seul élément."));
    if (Op.Destination.isEmpty())
        return Erreur(QStringLiteral("Le nouveau nom n'est pas défini."));
    const fs::path source = sources.first();
    fs::path cible = Chemin(Op.Destination);
    // A name without "/" stays in the source's folder: renaming "a/b.txt" to "c.txt" gives
    // "a/c.txt".
    if (!Op.Destination.contains(u'/'))
        cible = source.parent_path() / cible;
    // Refused beforehand, since fs::rename would silently replace an existing file.
    if (Existe(cible))
        return ErreurFichier(cible, QStringLiteral("un élément de ce nom existe déjà."));
    std::error_code ec;
    fs::rename(source, cible, ec);
    if (ec)
        return ErreurFichier(source, RaisonCode(ec));
    return true;
}

bool TExecution::PreparerDossier(const fs::path& dossier)
{
    std::error_code ecd;
    // is_directory follows links, so a link to a folder is accepted as the destination folder.
    if (fs::is_directory(dossier, ecd))
        return true;
    if (Existe(dossier))
        return ErreurFichier(dossier, QStringLiteral("ce n'est pas un dossier."));
    // The question is asked at most once per execution.
    if (!FDossierAccepte && !Op.Options.Contient(shNoConfirmMkDir) && !Op.Options.Contient(shNoConfirmation)) {
        if (!Demander(QStringLiteral("Le dossier « %1 » n'existe pas. Voulez-vous le créer ?").arg(Texte(dossier)))) {
            Aborted = true;
            return false;
        }
    }
    FDossierAccepte = true;
    std::error_code ec;
    fs::create_directories(dossier, ec);
    if (ec)
        return ErreurFichier(dossier, RaisonCode(ec));
    return true;
}

bool TExecution::CopierOuDeplacer(const QList<fs::path>& sources, bool deplacer)
{
    if (Op.Destination.isEmpty())
        return Erreur(QStringLiteral("La destination n'est pas définie."));
    const fs::path dest = Chemin(Op.Destination);
    std::error_code ec;
    // Several sources, a trailing "/" or an existing folder make dest a folder that receives each
    // source under its own name; otherwise dest is the single source's new name, and only its
    // parent is prepared.
    const bool versDossier = sources.size() > 1 || Op.Destination.endsWith(u'/') || fs::is_directory(dest, ec);
    if (versDossier) {
        if (!PreparerDossier(dest))
            return false;
    } else if (dest.has_parent_path() && !PreparerDossier(dest.parent_path())) {
        return false;
    }
    for (const fs::path& source : sources) {
        const fs::path cible = versDossier ? dest / source.filename() : dest;
        if (!Transferer(source, cible, deplacer))
            return false;
    }
    return true;
}

TExecution::TReponse TExecution::Collision(const fs::path& cible)
{
    // Under shNoConfirmation, every collision replaces.
    if (FRemplacerTout || Op.Options.Contient(shNoConfirmation))
        return TReponse::Faire;
    const TModalResult r = AfficherMessageDlg(
        QStringLiteral("L'élément « %1 » existe déjà. Voulez-vous le remplacer ?").arg(Texte(cible)), mtConfirmation,
        mbYes | mbNo | mbYesToAll | mbCancel, 0);
    if (r == mrYesToAll)
        FRemplacerTout = true;
    if (r == mrYes || r == mrYesToAll)
        return TReponse::Faire;
    // "No" and "Cancel" both set Aborted, but "No" only skips this item, while any other answer
    // stops the operation.
    Aborted = true;
    return r == mrNo ? TReponse::Passer : TReponse::Annuler;
}

fs::path TExecution::NomLibre(const fs::path& cible) const
{
    const fs::path dossier = cible.parent_path();
    const QString base = Texte(cible.stem());
    const QString ext = Texte(cible.extension());
    // "plan.sch" gives "plan - Copie.sch", then "plan - Copie (2).sch", and so on; the loop
    // returns only once a name is free.
    for (int n = 1;; ++n) {
        const QString nom = n == 1 ? QStringLiteral("%1 - Copie%2").arg(base, ext)
                                   : QStringLiteral("%1 - Copie (%2)%3").arg(base).arg(n).arg(ext);
        const fs::path p = dossier / Chemin(nom);
        if (!Existe(p))
            return p;
    }
}

bool TExecution::Transferer(const fs::path& source, fs::path cible, bool deplacer)
{
    std::error_code ec;
    // equivalent fails when either path is missing, which counts as different paths.
    const bool memeChemin = fs::equivalent(source, cible, ec) && !ec;
    // Moving an item onto itself does nothing.
    if (memeChemin && deplacer)
        return true;
    // A folder copied or moved into itself or one of its sub-folders is refused.
    if (EstDossierReel(source) && EstDansDossier(cible, source))
        return Erreur(QStringLiteral("Le dossier de destination « %1 » est un sous-dossier du dossier source « %2 ».")
                          .arg(Texte(cible), Texte(source)));

    // Copying onto itself, or a collision under shRenameOnCollision, goes to a free "- Copie" name
    // instead.
    if (memeChemin || (Existe(cible) && Op.Options.Contient(shRenameOnCollision))) {
        cible = NomLibre(cible);
    } else if (Existe(cible)) {
        const bool dossiers = EstDossierReel(source) && EstDossierReel(cible);
        // A folder never replaces a file, nor a file a folder.
        if (!dossiers && (EstDossierReel(source) || EstDossierReel(cible)))
            return ErreurFichier(cible, QStringLiteral("un élément d'une autre nature porte déjà ce nom."));
        if (!dossiers) {
            switch (Collision(cible)) {
            case TReponse::Faire:
                break;
            case TReponse::Passer:
                return true;
            case TReponse::Annuler:
                return false;
            }
        }
        if (dossiers) {
            // Folders merge: each entry meets its namesake on its own.
            for (const auto& e : fs::directory_iterator(source, ec))
                if (!Transferer(e.path(), cible / e.path().filename(), deplacer))
                    return false;
            if (ec)
                return ErreurFichier(source, RaisonCode(ec));
            if (deplacer) {
                // fs::remove takes only an empty folder, so a source that still holds a skipped
                // entry is reported here.
                fs::remove(source, ec);
                if (ec)
                    return ErreurFichier(source, RaisonCode(ec));
            }
            return true;
        }
    }

    if (deplacer) {
        // The rename fails across file systems, among other cases; the copy then takes over.
        fs::rename(source, cible, ec);
        if (!ec)
            return true;
        // Another file system: copy, then remove the source.
        ec.clear();
    }
    if (!CopierArbre(source, cible))
        return false;
    // The source is removed only after the whole copy succeeded.
    if (deplacer)
        return SupprimerDefinitivement(source);
    return true;
}

bool TExecution::CopierArbre(const fs::path& source, const fs::path& cible)
{
    std::error_code ec;
    const auto st = fs::symlink_status(source, ec);
    if (fs::is_symlink(st)) {
        // copy_symlink does not replace an existing item, so that item is removed first; the link
        // is copied as a link, its target untouched.
        if (Existe(cible))
            fs::remove(cible, ec);
        fs::copy_symlink(source, cible, ec);
    } else if (fs::is_directory(st)) {
        // The new folder takes the source folder's attributes.
        fs::create_directory(cible, source, ec);
        if (!ec) {
            for (const auto& e : fs::directory_iterator(source, ec)) {
                if (!CopierArbre(e.path(), cible / e.path().filename()))
                    return false;
            }
        }
    } else {
        // Everything else goes through CopierFichier, which refuses anything but a regular file.
        CopierFichier(source, cible, ec);
    }
    // Each branch leaves its failure in ec, reported against the source.
    if (ec)
        return ErreurFichier(source, RaisonCode(ec));
    return true;
}

}  // namespace

bool TShFileOP::Execute()
{
    // Reset for each run; it then tells whether the user stopped or skipped something.
    FAborted = false;
    TExecution execution(*this, FAborted);
    const bool ok = execution.Lancer();
    // The list is emptied after every run, whether it failed or not, unless KeepFilesList is set.
    if (!KeepFilesList)
        FilesList.clear();
    return ok;
}
