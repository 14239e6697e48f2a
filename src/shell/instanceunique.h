#pragma once

#include "foundation/verroudocument.h"

#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>

class QLocalSocket;

// One instance of the program per user edits documents. The first start
// holds a lock file in a private folder of the user's and listens on a local
// socket of the same name beside it; a later start finds the lock held, hands
// the document of its command line to the first instance over the socket,
// waits for its one-byte answer and ends without a window. The folder is the
// first of the user's places that serves (verroudocument.h), and a start
// looks for a lock held in every place that serves, since the first one may
// not have served when the running program started.
//
// Message: the length of the path in bytes (4 bytes, big-endian) and the path
// in UTF-8; an empty path only asks the first instance to come to the front.
// The first instance answers one byte once it has taken the message, before
// the document opens, so that a question the opening asks does not keep the
// second start waiting.
//
// A later start that gets no answer in time (the first instance frozen, or
// busy for long) runs on its own and opens its document itself. It closes its
// reading side before it goes, so an answer is either already there (the
// document opens in the first instance) or fails (the first instance drops
// the request): the request is served in one place, never two. A document the
// first instance has open holds its lock there (verroudocument.h), so the
// later start asks before it opens it a second time; and it leaves the
// start-up work on the shared data (an interrupted library update) to the
// first instance, which may be inside it. A first instance that cannot
// listen lets the lock go at once, so later starts do not wait for it; nor
// does one whose quit was accepted (Lacher).
//
// The lock is the document locks' kind (TFichierVerrou): it goes with its
// process however that ends, and the first instance then replaces the socket
// a crash left behind.
//
// One channel per display: a start hands its document over only to a
// program that shows its windows where the start was made (EcranDuProgramme);
// on another display it runs as the first program there, and the document
// locks, which are the user's on every display, still ask before a document
// open in the other program opens a second time. A start that hands its
// document over says so in one line on its standard error.
//
// The lock tells the user's other starts the data folders its program works
// in (PublierDossiers): a start beside a program on another display leaves
// the start-up work on the shared data to it in those folders only
// (DossiersAutresProgrammes). One line a folder as a file URL, then "#FIN";
// empty until the program has read its settings, and a start then takes it
// for a program on its own folders.
//
// A running program watches its place (Veiller): when the place is removed,
// opened to others, no longer on a path that passes (a folder or a link on
// its way changed), or no longer the first that serves, it takes its channel
// and its documents' locks again in the first place that serves, the new
// ones before it lets the old go; one that started without any place, or
// whose channel another start took there meanwhile, takes it as soon as it
// can.

/// The display a program shows its windows on, as starts compare it.
struct TEcran
{
    /// Equal for two starts on one display; letters, digits, ".", "-" and
    /// "+" only, at most 32 characters.
    QString Cle;
    /// As the user knows it (":0", "wayland-0"); empty for none.
    QString Nom;
};
/// The display of `x` (DISPLAY) and `wayland` (WAYLAND_DISPLAY), as they are
/// set, for a program of the platform `plateforme` (Qt's name of it). An X
/// display is its host (none for the local machine: "" or "unix"), its
/// number and its screen (0 when not written): ":0", ":0.0" and "unix:0" are
/// one display, ":0.1" another, since a start there shows its windows on
/// that screen. A platform that shows nothing ("offscreen", "minimal") is a
/// display of its own, whatever the variables say; one that shows on the
/// machine's own screen without either variable (eglfs, linuxfb) is named
/// after the platform.
TEcran Ecran(const QString& x, const QString& wayland, const QString& plateforme);
/// The display of this program (its environment and its Qt platform).
TEcran EcranDuProgramme();
/// The line a start that handed `chemin` (empty: none) over to the program
/// on `ecran` writes on its standard error.
QString TexteRemise(const QString& chemin, const TEcran& ecran);

/// The names of the channel in one place: the lock file and the socket, in
/// a folder of the user's own that no one else may enter (mode 0700,
/// checked; one the user's own that others may read is closed back to 0700,
/// one others may write is passed over). Both are made, taken and reached
/// through the descriptor of the place as it was checked (Dossier), the
/// socket through the path /proc gives that descriptor
/// (TDossierVerifie::CheminSur), which the system must take (107 bytes). The
/// base name is "DravolinMutex", or the value of the environment variable
/// DRAVOLIN_INSTANCE, so that test runs side by side each have their own,
/// followed by "." and the display's key. Each end of the channel talks only
/// to a peer of the same user (the socket's peer credentials).
struct TNomsInstance
{
    QString Verrou;
    QString Serveur;
    /// The place as it was checked; none for names given as they are, used
    /// by their paths.
    std::shared_ptr<const TDossierVerifie> Dossier;
};
/// The names in the place where this start keeps the channel: the first of
/// PremierDossierPrive (verroudocument.h), chosen from the uid and its
/// passwd entry, never from the environment, so that a start from any
/// session (su, sudo, ssh, another terminal) finds the same channel; both
/// empty when there is none, and the program then runs without the channel.
TNomsInstance NomsInstance();
/// The same for a program on the display of key `cleEcran`.
TNomsInstance NomsInstance(const QString& cleEcran);
/// The names in every place that serves now (DossiersPrives), in order:
/// where a running program may keep its channel.
QList<TNomsInstance> NomsInstancePlaces();

class TInstanceUnique;

/// What the other programs of the user that run now work in.
struct TDossiersAutresProgrammes
{
    /// The folders they tell (TInstanceUnique::PublierDossiers).
    QStringList Dossiers;
    /// One of them tells none: it is starting (its settings not read yet),
    /// or is of a version that does not tell them.
    bool Inconnus = false;
};

/// The first time in the run that a document's lock cannot be had for want
/// of a private folder (ServiceVerrouImpossible), the journal says, once
/// the command under way is over, that documents are not protected against
/// a second opening in another program, and names the places tried. Not
/// once the program's quit is accepted (AInstance.Finie): the journal's
/// window would keep a program without its main window alive. The same
/// way, the journal names the documents another program has open too
/// (TInstanceUnique::DocumentsOuvertsDeuxFois), each in a message of its
/// own, however many a look finds, and says, as it is for this program, how
/// that came: another program opened it while this one's locks could not be
/// seen, or this one opened it while the other's could not be seen.
void InstallerAvisVerrouImpossible(const TInstanceUnique& AInstance);

/// The longest path a message may carry, in bytes.
inline constexpr int LongueurMaxChemin = 4096;

/// How long a later start tries to reach a first instance that holds the
/// lock but does not listen yet: it listens once its windows are made, about
/// a second after its start on a loaded machine, 5 to 9 seconds in the
/// sanitizer build there. Only a first instance stuck before it listens keeps
/// a later start this long; the later start then runs on its own.
inline constexpr int DelaiDemarrageMs = 10000;
/// How often a running program looks at its places (each one's path walked
/// again from the root: EtatPlaces).
inline constexpr int DelaiVeilleMs = 500;

/// How long a later start waits for the answer once connected. A running
/// instance answers from its event loop, before it opens anything, within
/// milliseconds; two seconds leave room for a loaded machine, and a first
/// instance busier than that costs a second window, never the document: the
/// later start then finds the document's lock held (verroudocument.h) and
/// asks before it opens it.
inline constexpr int DelaiReponseMs = 2000;
/// DelaiReponseMs, or the number of milliseconds the environment variable
/// DRAVOLIN_DELAI_REPONSE gives: the tests that start the program on a
/// loaded machine wait for the answer itself, not for a race against the
/// clock.
int DelaiReponseInstance();

/// A later start that stops waiting for the answer on its connected socket:
/// closes its reading side, so that an answer sent from now on fails and the
/// first instance drops the request. True when the answer had come before
/// (the document opens there after all).
bool RenoncerReponse(int descripteur);

/// A path the first instance opens: absolute, at most LongueurMaxChemin bytes
/// in UTF-8, an existing file with the extension ".dv5" (case ignored).
bool CheminRecevable(const QString& chemin);

/// The single-instance channel of a start.
class TInstanceUnique final : public QObject
{
    Q_OBJECT

public:
    /// The channel in the user's places: kept in the first that serves,
    /// looked for in all of them.
    explicit TInstanceUnique(QObject* parent = nullptr);
    /// The channel of these names only.
    explicit TInstanceUnique(TNomsInstance noms, QObject* parent = nullptr);
    ~TInstanceUnique() override;

    /// Takes the lock: true for the first instance. In the user's places,
    /// the lock is taken in the first place that serves now, then looked for
    /// in the others: held there, it is let go and Noms names the channel
    /// of the program that holds it.
    bool Acquerir();
    /// First instance: listens for later starts (a socket left by an instance
    /// that crashed is replaced). False when the socket cannot be opened; the
    /// lock is then let go and the program runs without hand-over.
    bool Ecouter();
    /// Later start: hands `chemin` (may be empty) to the first instance,
    /// retrying for `delaiDemarrageMs` while it does not listen yet, and
    /// waits `delaiReponseMs` for its answer. True when it took the request;
    /// false when the start is to run on its own (the first instance then
    /// drops the request if it reads it later).
    static bool Transmettre(const TNomsInstance& noms, const QString& chemin, int delaiDemarrageMs = DelaiDemarrageMs,
                            int delaiReponseMs = DelaiReponseInstance());
    /// The program watches its places from now on, every DelaiVeilleMs, until
    /// Lacher: as soon as what decides which place serves changes (a place,
    /// or where its path leads, or whether it passes, EtatPlaces), it takes
    /// its channel again in the first place that serves (when it is the
    /// first instance, or waits to be one for want of a place). While it
    /// does not listen there (no place served: a cache folder full, immutable
    /// or read-only; or another start holds the channel there, taken while
    /// this program's place did not serve), it tries at every look, since
    /// what keeps it out does not always show in what the look compares: a
    /// start that ends lets its lock go without a file changing. Its
    /// documents' locks are looked at every time (ReprendreVerrousDocuments):
    /// taken again in the first place that serves, and named
    /// (DocumentsOuvertsDeuxFois) when another program holds one of them too.
    /// The first look takes stock (what changed since the take, before the
    /// watch began, is seen).
    void Veiller();
    /// The program ends (its quit was accepted): it listens no more, watches
    /// no more and lets the lock go, so that a later start runs as the first
    /// instance instead of handing its document to a program on its way out.
    void Lacher();
    /// The data folders this program works in (DossiersDonneesPartagees),
    /// told in its channel's lock: written now, and again by the watch
    /// whenever they change (the folder settings) or the lock is taken
    /// anew. Never when the lock is not held.
    void PublierDossiers(std::function<QStringList()> ADossiers);
    /// What the other programs of the user work in, on any display: those
    /// that hold a channel lock of this base name other than this start's
    /// own.
    TDossiersAutresProgrammes DossiersAutresProgrammes() const;
    /// The quit was accepted (Lacher): nothing more is shown.
    bool Finie() const { return FFinie; }

    /// The channel's names: where this start keeps it, or, when Acquerir
    /// found it held, where the program that holds it listens.
    const TNomsInstance& Noms() const { return FNoms; }

signals:
    /// A later start asked to come to the front; `chemin` is a document to
    /// open (CheminRecevable), or empty.
    void DemandeRecue(const QString& chemin);
    /// Another program holds these documents (canonical paths) too, and the
    /// windows on them protect them no more: it opened `ouvertsEnsuite`
    /// while this one's locks could not be seen, and held `dejaOuverts`
    /// first, this one having opened them while its locks could not be seen
    /// (TDocumentsDoubles).
    void DocumentsOuvertsDeuxFois(const QStringList& ouvertsEnsuite, const QStringList& dejaOuverts);

private:
    bool AcquerirVerrou();
    void NouvelleConnexion(QLocalServer* serveur);
    void Lire(QLocalSocket* socket);
    /// Listens on FNoms.Serveur with a new server (the lock is ours).
    bool OuvrirServeur();
    /// The socket this program listens on is still there.
    bool SocketIntact() const;
    QByteArray EtatVeille() const;
    void Veille();
    /// Takes the channel again in the first place that serves; true when it
    /// is wanted and this program does not listen there (to be tried again
    /// at the next look).
    bool ReprendreCanal();
    /// Writes the folders of PublierDossiers into the lock held, when they
    /// or the lock changed since the last write.
    void InscrireDossiers();

    TNomsInstance FNoms;
    /// FNoms follow the user's places (the first constructor).
    bool FDansLesPlaces = false;
    std::unique_ptr<TFichierVerrou> FVerrou;
    /// The place FServeur's socket is bound in: Qt removes the socket by the
    /// path it was bound through when the server closes, so the place's
    /// descriptor outlives the server (declared first, gone last).
    std::shared_ptr<const TDossierVerifie> FDossierServeur;
    std::unique_ptr<QLocalServer> FServeur;
    /// The socket file this program listens on (device, inode).
    std::pair<quint64, quint64> FSocket = {0, 0};
    /// This program is the channel's, or will be as soon as a place serves.
    bool FCanalVoulu = false;
    /// The last look left the channel out of the first place that serves.
    bool FCanalAReprendre = false;
    bool FFinie = false;
    QTimer* FVeille = nullptr;
    /// The places the watch walks to, and the names of the channel it looks
    /// at in each.
    QStringList FPlacesVeillees;
    QStringList FNomsVeilles;
    QByteArray FEtatVeille;
    std::function<QStringList()> FDossiers;
    /// What the lock holds (its identity) and the text written into it.
    QByteArray FVerrouInscrit;
    QByteArray FDossiersInscrits;
};
