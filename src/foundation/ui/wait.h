#pragma once

#include "foundation/quandlibre.h"
#include "foundation/service.h"

#include <QDateTime>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <optional>

class QFrame;
class QLabel;
class QProgressBar;
class QTimer;

/// The wait window shown while a long operation runs on the GUI thread: a
/// caption, a progress bar or a text, optionally the action under way and the
/// elapsed time. Every update lets pending events run, so the program's
/// windows repaint and the chronometer ticks; the user's clicks and keys wait
/// until the work is done, so none reaches a document while it is written or
/// replaced. One instance for the whole program (`Wait`), created at start-up
/// and hidden by callers with hide().
class TWait : public QDialog
{
    Q_OBJECT
public:
    /// The window restores its controls from the dialog-state file at creation
    /// and saves them at destruction, without its placement; an empty path
    /// keeps no state.
    explicit TWait(QWidget* parent = nullptr, const QString& fichierEtat = QString());
    ~TWait() override;

    void ShowWithBar(const QString& caption, bool showTime, bool showAction);
    void ShowWithText(const QString& caption, bool showTime, bool showAction);
    void SetMax(int max);
    /// Progress + 1 (or + valeur); past the maximum it starts again at 0.
    void Inc();
    void Inc(int valeur);
    /// Progress + 1 as Inc(), but the bar moves and the event loop turns only
    /// when the window's last turn is IntervalleTourMs old or more, looked at
    /// every PasParControle steps (the steps in between are counted, and every
    /// other update applies them first): a step per line of a long read costs
    /// next to nothing beside its line, and the windows still repaint.
    void IncEspace();
    /// The least time between two turns of IncEspace.
    static constexpr qint64 IntervalleTourMs = 50;
    /// How many steps of IncEspace between two looks at the clock.
    static constexpr qint64 PasParControle = 64;
    void SetText(const QString& texte);
    /// Shows "En cours: " + texte.
    void SetTextAction(const QString& texte);
    /// Starts the chronometer: timer on, start time now, progress at 0.
    void Init();
    void StopChronometre();
    /// "Durée du calcul: " + elapsed time.
    QString DureeDuCalcul() const;
    int Left_defaut() const;
    int Top_defaut() const;

    /// One tick of the chronometer: shows the elapsed time.
    void Tic();

    /// Start of the chronometer; the journal resets it when a report starts.
    QDateTime TimeDebut;

    /// An elapsed time as "hh'h'mm'mn'ss's", hours of the day only.
    static QString FormaterDuree(qint64 millisecondes);

    QProgressBar* PB;
    QLabel* Label1;
    QFrame* PanTime;
    QLabel* Label2;
    QLabel* PanAction;
    QTimer* Timer;

signals:
    /// The user pressed Escape. The window stays open; nothing else happens
    /// unless an operation listens.
    void Echap();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void Montrer(const QString& caption, bool showTime, bool showAction, bool avecBarre);
    /// Position + valeur; past the maximum it starts again at 0.
    void Avancer(int valeur);
    /// Moves the bar by the steps IncEspace counted.
    void AppliquerPas();
    /// One turn of the event loop without the user's input.
    void LaisserPasserEvenements();

    QString FFichierEtat;
    /// Since the last turn of the event loop; invalid before the first.
    QElapsedTimer FDernierTour;
    qint64 FPasEnAttente = 0;
    /// While the window shows, the work behind it turns the event loop:
    /// what is told once the program is free waits (quandlibre.h).
    std::optional<TTravailEnCours> FTravail;
};

/// The program-wide wait window, created by the shell at start-up.
extern TWait* Wait;

/// Hands the journal the program's wait window (`Wait`, while there is one):
/// the header of every report starts its chronometer (Init), and a report's
/// elapsed time (TJournal::StopTime) is its DureeDuCalcul. The program calls
/// it once at start-up.
void InstallerChronometreJournal();

/// What a document read tells the program's wait window (`Wait`, while it is
/// shown): the section being read becomes its action text (SetTextAction),
/// each step advances its progress bar (IncEspace). Whether the window is
/// shown is the reader's caller's business; a read with the window hidden
/// tells it nothing. The program installs both in the document reader's
/// services at start-up.
void ActionLectureAttente(const QString& texte);
void ProgressionLectureAttente();

/// The turn of the event loop the wait window takes at each update, with the
/// events it lets in; tests watch it.
TService<void(QEventLoop::ProcessEventsFlags)>& ServiceTourAttente();
