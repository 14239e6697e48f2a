#pragma once

#include <QByteArray>
#include <QString>

// The one checked way the program writes a file. Every write, flush, sync and
// rename is checked; a failure raises EErreurFichier naming the file, whose
// cause gives the system's reason in French (RaisonSysteme): "Impossible
// d'écrire ce fichier.\rPlus de place sur le disque". scripts/check-writes.sh
// finds writes that go around these.

/// Replaces the file by `octets`, whole or not at all: the bytes go to a new
/// file beside the target, which takes the target's place with a rename only
/// once every write and the sync to the disk succeeded. On failure the old
/// file stays as it was and the new file goes. A link is written through (the
/// link stays); a file replaced keeps its permission bits, a new file gets
/// those the umask leaves. Nothing of it needs /proc.
void EcrireFichierAtomique(const QString& fichier, const QByteArray& octets);

/// Copies a file whole or not at all through EcrireFichierAtomique (a backup
/// copy of the file just written, a file the program carries laid out in a
/// folder). EErreurFichier when the source cannot be read or the target
/// written.
void CopierFichierAtomique(const QString& ASource, const QString& ACible);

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
