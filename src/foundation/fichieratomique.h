#pragma once

#include <QByteArray>
#include <QString>

// The one checked way the program writes a file. Every write, flush, sync and
// rename is checked; a failure raises EErreurFichier naming the file, whose
// cause gives the system's reason in French (RaisonSysteme): "Impossible
// d'écrire ce fichier.\rPlus de place sur le disque". scripts/check-writes.sh
// finds writes that go around these.

/// Where a file the program derives from a document lies.
enum class TLieuDerive {
    /// Beside the document, or in the backup folder the user chose.
    Ordinaire,
    /// In the settings folder of this run (the preview picture, and the
    /// settings files, which are not derived from a document but are never
    /// written through a link of another account either).
    Reglages,
};

/// Replaces the file by `octets`, whole or not at all: the bytes go to a new
/// file beside the target, which takes the target's place with a rename only
/// once every write and the sync to the disk succeeded. On failure the old
/// file stays as it was and the new file goes. A link is written through, as
/// the system resolves it (the link stays); a loop of links is refused. A
/// file derived from a document (`modele` given), or written with
/// TLieuDerive::Reglages, is never written through a link of another
/// account than the running one and root, be it the file's
/// own name, a link it leads to or a folder on the way (of its path or of
/// the path a link leads to): the write is refused, naming that link. Its
/// path is walked one name at a time and the file made in the folder so
/// reached, never through the path, which another account's link could
/// hold by then: a folder missing on the way at the walk refuses the write
/// as a missing folder. Only
/// a regular file is replaced: a device, a named pipe or a socket is
/// refused and stays. A file replaced keeps its owner
/// (when the user is root), its group (when the user belongs to it), its
/// permission bits, its access list and its other extended attributes;
/// where its owner or its group cannot be kept, the bits give no account
/// more than the old file gave. A new file gets the bits the umask leaves. A
/// file that is not writable is refused. With `modele` (a copy or a picture
/// of a document), the new file takes the model's rights in the same way,
/// whether it replaces a file or not, and is readable by the user alone when
/// the model is gone; such a file is the program's own: its owner may write
/// it (a read-only document's copy is replaced at the next write, as is one
/// of the user's that was left read-only), and outside the model's folder
/// (the settings folder, a backup folder) it belongs to the user running the
/// program and no other account may write it. With `modele` and
/// TLieuDerive::Reglages, when the folder of that name belongs to the
/// running account, a file there is replaced whoever owns it (root's, left
/// by a run as root with the user's home). Any file whose own name fits the folder's limit is written:
/// the new file's name is shortened to fit, and to 255 bytes at most.
/// Nothing of it needs /proc.
void EcrireFichierAtomique(const QString& fichier, const QByteArray& octets, const QString& modele = QString(),
                           TLieuDerive lieu = TLieuDerive::Ordinaire);

/// The folder of the file `fichier` as the write of a file derived from a
/// document reaches it (EcrireFichierAtomique with a model): walked one
/// name at a time from "/", through no link of another account than the
/// running one and root. What is done through it is done in that folder,
/// even if a name on its path is put elsewhere meanwhile: the shift of a
/// document's numbered copies goes there, never through their paths.
class TDossierDerive
{
public:
    explicit TDossierDerive(const QString& fichier);
    ~TDossierDerive();
    TDossierDerive(const TDossierDerive&) = delete;
    TDossierDerive& operator=(const TDossierDerive&) = delete;

    /// The folder was reached: no link of another account on the way, no
    /// folder missing (the write of a copy there says why not).
    bool Atteint() const { return FFd >= 0; }
    /// The file of the folder named as the path `fichier` ends is a regular
    /// file (its links followed).
    bool EstUnFichier(const QString& fichier) const;
    /// Renames the file of the folder named as the path `de` ends onto the
    /// name `vers` ends with, in the same folder, replacing what that name
    /// holds in one step. 0, or the system's error number.
    int Renommer(const QString& de, const QString& vers) const;
    /// Removes the regular file of the folder named as the path `fichier`
    /// ends; a link, a folder or anything else of that name stays. 0, or the
    /// system's error number.
    int Enlever(const QString& fichier) const;

private:
    int FFd = -1;
};

/// How the writes learn the longest name a file of a folder may have: the
/// system's pathconf(_PC_NAME_MAX), or what a test puts in its place to
/// stand for another file system.
using TLongueurNomSysteme = long (*)(const char* dossier);
TLongueurNomSysteme& LongueurNomSysteme();

/// Copies a file whole or not at all through EcrireFichierAtomique (a backup
/// copy of the file just written, with that file as its model; a file the
/// program carries laid out in a folder). EErreurFichier when the source
/// cannot be read or the target written.
void CopierFichierAtomique(const QString& ASource, const QString& ACible, const QString& AModele = QString());

/// Removes, beside the file that `fichier` leads to, the new files that
/// writes of it left when they were stopped before their end (a killed
/// program, a power cut): named as EcrireFichierAtomique names them, and no
/// longer locked by a write that runs. How many went. A document's save calls
/// it while it holds the document's lock.
int EnleverTemporairesAbandonnes(const QString& fichier);

/// The bytes of a file read whole; EErreurFichier, with CauseLecture and the
/// reason, when it cannot be opened or read.
QByteArray LireFichierEntier(const QString& fichier);
/// The same for a caller that words its own message: false, with the reason
/// in French in `raison` and `octets` empty, when the file cannot be opened
/// or read.
bool LireFichierEntier(const QString& fichier, QByteArray& octets, QString& raison);

/// The cause of an EErreurFichier for a write that failed for `raison`.
QString CauseEcriture(const QString& raison);
/// The same for a read: "Impossible de lire ce fichier." and the reason.
QString CauseLecture(const QString& raison);

/// A new file written piece by piece, for a folder being filled that takes its
/// place only once complete (an extracted archive): the file must not exist
/// yet. Each piece is written through at once; Fermer() checks the close. A
/// file not closed with success is removed. Call SynchroniserDossier() on the
/// folder before it takes its place.
class TFichierNeuf
{
public:
    explicit TFichierNeuf(const QString& fichier);
    ~TFichierNeuf();
    TFichierNeuf(const TFichierNeuf&) = delete;
    TFichierNeuf& operator=(const TFichierNeuf&) = delete;

    void Ecrire(const char* donnees, qint64 taille);
    void Fermer();

private:
    [[noreturn]] void Echouer(int erreur);

    QString FFichier;
    int FFd = -1;
};

/// Puts every write of the file system holding `dossier` on the disk.
void SynchroniserDossier(const QString& dossier);
