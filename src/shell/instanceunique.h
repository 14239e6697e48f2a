#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalSocket;

// One instance of the program per user edits documents. The first start
// holds a lock file in the user's runtime folder and listens on a local
// socket of the same name there; a later start finds the lock held, hands the
// document of its command line to the first instance over the socket, waits
// for its one-byte answer and ends without a window.
//
// Message: the length of the path in bytes (4 bytes, big-endian) and the path
// in UTF-8; an empty path only asks the first instance to come to the front.
// The first instance answers one byte once it has taken the message, before
// the document opens, so that a question the opening asks does not keep the
// second start waiting.
//
// The lock outlives a crash as a file: QLockFile takes a lock whose process
// is gone over, and the first instance then replaces the socket left behind.

/// The names of the channel: the lock file and the socket, both in a folder
/// of the user's own that no one else may enter (mode 0700, checked): the
/// session's runtime folder, else "dravolin-<uid>" in the temporary folder,
/// else one in the user's cache; both empty when there is none, and the
/// program then runs without the channel. The base name is "DravolinMutex",
/// or the value of the environment variable DRAVOLIN_INSTANCE, so that test
/// runs side by side each have their own. Each end of the channel talks only
/// to a peer of the same user (the socket's peer credentials).
struct TNomsInstance
{
    QString Verrou;
    QString Serveur;
};
TNomsInstance NomsInstance();

/// The longest path a message may carry, in bytes.
inline constexpr int LongueurMaxChemin = 4096;

/// A path the first instance opens: absolute, at most LongueurMaxChemin bytes
/// in UTF-8, an existing file with the extension ".dv5" (case ignored).
bool CheminRecevable(const QString& chemin);

/// The single-instance channel of a start.
class TInstanceUnique final : public QObject
{
    Q_OBJECT

public:
    explicit TInstanceUnique(TNomsInstance noms = NomsInstance(), QObject* parent = nullptr);
    ~TInstanceUnique() override;

    /// Takes the lock: true for the first instance.
    bool Acquerir();
    /// First instance: listens for later starts (a socket left by an instance
    /// that crashed is replaced). False when the socket cannot be opened; the
    /// program then runs without hand-over.
    bool Ecouter();
    /// Later start: hands `chemin` (may be empty) to the first instance,
    /// retrying while it is still starting, and waits for its answer. True
    /// when it answered within `delaiMs`.
    static bool Transmettre(const TNomsInstance& noms, const QString& chemin, int delaiMs = 10000);

    const TNomsInstance& Noms() const { return FNoms; }

signals:
    /// A later start asked to come to the front; `chemin` is a document to
    /// open (CheminRecevable), or empty.
    void DemandeRecue(const QString& chemin);

private:
    void NouvelleConnexion();
    void Lire(QLocalSocket* socket);

    TNomsInstance FNoms;
    QLockFile FVerrou;
    QLocalServer FServeur;
};
