#include "foundation/ouvreurbureau.h"

#include "foundation/fichiers.h"
#include "foundation/messages.h"
#include "foundation/quandlibre.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <fcntl.h>
#include <memory>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

const QChar CR(u'\r');

/// What is kept of a tool's standard error: its messages are a line or
/// two; a browser run in the foreground may write on for days.
constexpr off_t TailleErreurGardee = 64 * 1024;
/// The longest line of it a message quotes.
constexpr qsizetype LongueurLigneMax = 300;

/// xdg-open's own failures: a bad command, a file not found, nothing to
/// open it with, the opening failed, a file it may not read.
bool EstEchecOuvreur(int code)
{
    return code >= 1 && code <= 5;
}

/// A QProcess that can let its program go without stopping it (QProcess
/// kills a program still running when it is destroyed).
class TProcessusOutil final : public QProcess
{
public:
    void Abandonner()
    {
        if (state() != QProcess::NotRunning)
            setProcessState(QProcess::NotRunning);
    }
};

/// A memory file of a fixed size for a tool's standard error; -1 when
/// none can be had (its standard error then goes to the null device).
int CreerFichierErreur()
{
    const int fd = memfd_create("dravolin-outil", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0)
        return -1;
    if (ftruncate(fd, TailleErreurGardee) != 0
        || fcntl(fd, F_ADD_SEALS, F_SEAL_GROW | F_SEAL_SHRINK | F_SEAL_SEAL) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

QString LigneLisible(QString ligne)
{
    for (QChar& c : ligne)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    ligne = ligne.trimmed();
    if (ligne.size() > LongueurLigneMax)
        ligne = ligne.left(LongueurLigneMax) + QStringLiteral("...");
    return ligne;
}

/// The line that says why the tool failed: its own last message (it starts
/// with its name, `nom`), else the last line written (the program it ran,
/// such as gio, says why). Every process writing there shares the file's
/// position, so what was written is what lies before it.
QString LigneErreur(int fd, const QString& nom)
{
    const off_t fin = fd < 0 ? 0 : lseek(fd, 0, SEEK_CUR);
    if (fin <= 0)
        return QString();
    QByteArray octets(qsizetype(std::min(fin, TailleErreurGardee)), '\0');
    const ssize_t lus = pread(fd, octets.data(), size_t(octets.size()), 0);
    if (lus <= 0)
        return QString();
    octets.truncate(lus);
    QString derniere;
    const QList<QByteArray> lignes = octets.split('\n');
    for (auto it = lignes.crbegin(); it != lignes.crend(); ++it) {
        const QString ligne = QString::fromLocal8Bit(*it).trimmed();
        if (ligne.isEmpty())
            continue;
        if (ligne.startsWith(nom + u':'))
            return LigneLisible(ligne);
        if (derniere.isEmpty())
            derniere = ligne;
    }
    return LigneLisible(derniere);
}

QString RaisonEchec(int code, bool dossier)
{
    switch (code) {
    case 1:
        return QStringLiteral("xdg-open a refusé la commande d'ouverture");
    case 2:
        return dossier ? QStringLiteral("Ce dossier est introuvable") : QStringLiteral("Ce fichier est introuvable");
    case 3:
        return dossier ? QStringLiteral("Aucun programme du bureau n'ouvre les dossiers")
                       : QStringLiteral("Aucun programme du bureau n'ouvre ce type de fichier");
    case 4:
        return dossier ? QStringLiteral("Le bureau n'a pas pu ouvrir ce dossier")
                       : QStringLiteral("Le bureau n'a pas pu ouvrir ce fichier");
    default:
        return dossier ? QStringLiteral("Ce dossier ne peut pas être lu (accès refusé)")
                       : QStringLiteral("Ce fichier ne peut pas être lu (accès refusé)");
    }
}

/// What the user is told of an opener that failed: the web link's error, or
/// the document, why, and the opener's own line.
TDemandeMessage MessageEchec(const QUrl& url, int code, const QString& ligne)
{
    if (!url.isLocalFile())
        return {ENavigateurIntrouvable().Message(), mtError, mbOK, 0};
    const QString chemin = url.toLocalFile();
    QString texte = QStringLiteral("\" ") + chemin + QStringLiteral(" \"") + CR + CR
                    + RaisonEchec(code, QFileInfo(chemin).isDir()) + u'.';
    if (!ligne.isEmpty())
        texte += CR + QStringLiteral("( ") + ligne + QStringLiteral(" )");
    return {texte, mtWarning, mbOK, 0};
}

QString ArgumentOuvreur(const QUrl& url)
{
    if (url.isLocalFile() && !url.hasFragment() && !url.hasQuery())
        return QFileInfo(url.toLocalFile()).absoluteFilePath();
    return QString::fromUtf8(url.toEncoded());
}

QString RaisonDemarrage(const QString& programme)
{
    return programme + QStringLiteral(": ") + QStringLiteral("Ce programme ne peut pas démarrer");
}

/// The desktop tools of the program: started, watched until they end, their
/// end told, left running when the program quits.
class TRegistreOutils final : public QObject
{
public:
    TRegistreOutils() = default;
    ~TRegistreOutils() override;

    bool Demarrer(const QString& programme, const QStringList& arguments, TSuiteOutilBureau suite, QString* raison);

private:
    struct TOutil
    {
        std::unique_ptr<TProcessusOutil> Processus;
        int Erreur = -1;
        QString Nom;
        TSuiteOutilBureau Suite;

        TOutil() = default;
        TOutil(const TOutil&) = delete;
        TOutil& operator=(const TOutil&) = delete;
        ~TOutil()
        {
            if (Erreur >= 0)
                close(Erreur);
        }
    };

    std::vector<std::unique_ptr<TOutil>> FEnCours;
    /// Ended, deleted on the next turn of the event loop (each ends inside
    /// its own signal).
    std::vector<std::unique_ptr<TOutil>> FTermines;

    void Terminer(TOutil* outil, int code, QProcess::ExitStatus statut);
};

TRegistreOutils::~TRegistreOutils()
{
    // The program quits: a browser, an editor or a mail program the user now
    // works in stays.
    for (const auto& o : FEnCours) {
        o->Processus->disconnect(this);
        o->Processus->Abandonner();
    }
}

bool TRegistreOutils::Demarrer(const QString& programme, const QStringList& arguments, TSuiteOutilBureau suite,
                               QString* raison)
{
    auto o = std::make_unique<TOutil>();
    o->Nom = QFileInfo(programme).fileName();
    o->Suite = std::move(suite);
    o->Erreur = CreerFichierErreur();
    o->Processus = std::make_unique<TProcessusOutil>();
    TProcessusOutil& p = *o->Processus;
    p.setProgram(programme);
    p.setArguments(arguments);
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    const int erreur = o->Erreur;
    p.setChildProcessModifier([erreur] {
        // In the new process, before the tool runs: async-signal-safe calls
        // only.
        if (erreur >= 0)
            ::dup2(erreur, STDERR_FILENO);
        ::setsid();
    });
    TOutil* brut = o.get();
    connect(&p, &QProcess::finished, this,
            [this, brut](int code, QProcess::ExitStatus statut) { Terminer(brut, code, statut); });
    p.start();
    // Only until the program runs (or cannot): its end is not waited for.
    if (!p.waitForStarted()) {
        if (raison)
            *raison = RaisonDemarrage(programme);
        return false;
    }
    FEnCours.push_back(std::move(o));
    return true;
}

void TRegistreOutils::Terminer(TOutil* outil, int code, QProcess::ExitStatus statut)
{
    const auto it = std::find_if(FEnCours.begin(), FEnCours.end(), [outil](const auto& o) { return o.get() == outil; });
    if (it == FEnCours.end())
        return;
    std::unique_ptr<TOutil> fini = std::move(*it);
    FEnCours.erase(it);
    TFinOutilBureau fin;
    fin.Signal = statut == QProcess::CrashExit;
    fin.Code = fin.Signal ? 0 : code;
    fin.LigneErreur = LigneErreur(fini->Erreur, fini->Nom);
    // Told as the program's other reports are: one at a time, in order, and
    // never inside a piece of work that turns the event loop, where a box
    // would run a loop of its own in the middle of that work.
    if (fini->Suite)
        AnnoncerQuandLibre(this, TGenreRapport::Boite, [suite = std::move(fini->Suite), fin] { suite(fin); });
    FTermines.push_back(std::move(fini));
    QTimer::singleShot(0, this, [this] { FTermines.clear(); });
}

TRegistreOutils*& Registre()
{
    static TRegistreOutils* registre = nullptr;
    return registre;
}

void LibererRegistre()
{
    delete std::exchange(Registre(), nullptr);
}

TRegistreOutils& Instance()
{
    // Freed as the application object goes, before its event loop does.
    if (!Registre()) {
        Registre() = new TRegistreOutils;
        qAddPostRoutine(LibererRegistre);
    }
    return *Registre();
}

}  // namespace

bool DemarrerOutilBureau(const QString& programme, const QStringList& arguments, TSuiteOutilBureau suite,
                         QString* raison)
{
    // Without an event loop nobody would see it end.
    if (!QCoreApplication::instance()) {
        if (raison)
            *raison = RaisonDemarrage(programme);
        return false;
    }
    return Instance().Demarrer(programme, arguments, std::move(suite), raison);
}

bool DemarrerOuvreurBureau(const QString& ouvreur, const QUrl& url, QString* raison)
{
    // Without an event loop nobody would see it end: started all the same.
    if (!QCoreApplication::instance()) {
        if (QProcess::startDetached(ouvreur, {ArgumentOuvreur(url)}))
            return true;
        if (raison)
            *raison = RaisonDemarrage(ouvreur);
        return false;
    }
    return DemarrerOutilBureau(
        ouvreur, {ArgumentOuvreur(url)},
        [url](const TFinOutilBureau& fin) {
            if (fin.Signal || !EstEchecOuvreur(fin.Code))
                return;
            const TDemandeMessage m = MessageEchec(url, fin.Code, fin.LigneErreur);
            AfficherMessageDlg(m.Texte, m.Kind, m.Buttons, m.HelpCtx);
        },
        raison);
}
