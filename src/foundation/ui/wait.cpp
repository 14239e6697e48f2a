#include "foundation/ui/wait.h"

#include "foundation/dates.h"
#include "foundation/journal.h"
#include "foundation/ui/etatdialogue.h"
#include "foundation/ui/genrefenetre.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

TWait* Wait = nullptr;

TService<void(QEventLoop::ProcessEventsFlags)>& ServiceTourAttente()
{
    static TService<void(QEventLoop::ProcessEventsFlags)> service(
        [](QEventLoop::ProcessEventsFlags drapeaux) { QCoreApplication::processEvents(drapeaux); });
    return service;
}

void InstallerChronometreJournal()
{
    ServiceDemarrerChronometre().Installer([] {
        if (Wait)
            Wait->Init();
    });
    ServiceDureeDuCalcul().Installer(
        [](const QDateTime& debutRapport) { return Wait ? Wait->DureeDuCalcul() : DureeDuCalculDepuis(debutRapport); });
}

// Only a read behind the shown window tells it anything: a template or a
// preview read with the window hidden lets no event run in the middle of the
// work that asked for it (an insertion of a sheet, a dialog's page).

void ActionLectureAttente(const QString& texte)
{
    if (Wait && Wait->isVisible())
        Wait->SetTextAction(texte);
}

void ProgressionLectureAttente()
{
    if (Wait && Wait->isVisible())
        Wait->IncEspace();
}

void TWait::LaisserPasserEvenements()
{
    AppliquerPas();
    // Painting, timers and posted events run; input from the user is held
    // back until the work ends.
    ServiceTourAttente().Appeler(QEventLoop::ExcludeUserInputEvents);
    FDernierTour.start();
}

TWait::TWait(QWidget* parent, const QString& fichierEtat) : QDialog(parent), FFichierEtat(fichierEtat)
{
    setObjectName(QStringLiteral("Wait"));
    setModal(false);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // Its frame never minimises the program with it. It asks for no keys:
    // the user's input waits for the end of the work, and a request the
    // window manager takes late would bring back a program the user has just
    // minimised.
    DonnerGenreBarreDetachee(*this);

    auto* disposition = new QVBoxLayout(this);
    PB = new QProgressBar(this);
    PB->setObjectName(QStringLiteral("PB"));
    PB->setRange(0, 100);
    PB->setTextVisible(false);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont f16 = Label1->font();
    f16.setPixelSize(16);
    Label1->setFont(f16);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    PanTime = new QFrame(this);
    PanTime->setObjectName(QStringLiteral("PanTime"));
    PanTime->setFrameShape(QFrame::StyledPanel);
    auto* dispTemps = new QVBoxLayout(PanTime);
    dispTemps->setContentsMargins(4, 2, 4, 2);
    Label2 = new QLabel(PanTime);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    dispTemps->addWidget(Label2);
    PanAction = new QLabel(this);
    PanAction->setObjectName(QStringLiteral("PanAction"));
    PanAction->setFrameShape(QFrame::StyledPanel);
    PanAction->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PanAction->setFont(QFont(QStringLiteral("Arial")));
    disposition->addWidget(PB);
    disposition->addWidget(Label1);
    disposition->addWidget(PanAction);
    disposition->addWidget(PanTime);
    // A dialog border: the window takes the size of what it shows.
    disposition->setSizeConstraint(QLayout::SetFixedSize);
    for (QWidget* w : {static_cast<QWidget*>(PB), static_cast<QWidget*>(Label1)})
        w->setMinimumWidth(336);
    PanAction->setMinimumHeight(28);
    Label2->setMinimumHeight(24);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, &TWait::Tic);
    // The chronometer runs from the window's creation on.
    Init();
    move(Left_defaut(), Top_defaut());
    if (!FFichierEtat.isEmpty())
        RestaurerEtatDialogue(this, FFichierEtat, false);
}

TWait::~TWait()
{
    if (!FFichierEtat.isEmpty())
        SauverEtatDialogue(this, FFichierEtat, false);
    if (Wait == this)
        Wait = nullptr;
}

QString TWait::FormaterDuree(qint64 ms)
{
    // A negative span (the clock was set back) shows as zero.
    if (ms < 0)
        ms = 0;
    const qint64 secondes = (ms / 1000) % 86400;
    return QStringLiteral("%1h%2mn%3s")
        .arg(secondes / 3600, 2, 10, QChar(u'0'))
        .arg((secondes / 60) % 60, 2, 10, QChar(u'0'))
        .arg(secondes % 60, 2, 10, QChar(u'0'));
}

void TWait::Montrer(const QString& caption, bool showTime, bool showAction, bool avecBarre)
{
    setWindowTitle(caption);
    Label2->clear();
    PanTime->setVisible(showTime);
    PanAction->setVisible(showAction);
    PB->setVisible(avecBarre);
    Label1->setVisible(!avecBarre);
    // Centred at the size of what it now shows.
    layout()->activate();
    if (!isVisible()) {
        move(Left_defaut(), Top_defaut());
        // Minimised with the program while an earlier piece of work ran, then
        // hidden at its end, it would keep that state and come up minimised,
        // and a window manager may minimise the whole program with it: each
        // piece of work shows it in front of the program.
        if (windowState() & Qt::WindowMinimized)
            setWindowState(windowState() & ~Qt::WindowMinimized);
    }
    show();
    raise();
    LaisserPasserEvenements();
}

void TWait::ShowWithBar(const QString& caption, bool showTime, bool showAction)
{
    FPasEnAttente = 0;
    PB->setValue(0);
    Montrer(caption, showTime, showAction, true);
}

void TWait::ShowWithText(const QString& caption, bool showTime, bool showAction)
{
    Label1->setText(caption);
    Montrer(caption, showTime, showAction, false);
}

void TWait::SetMax(int max)
{
    AppliquerPas();
    PB->setMaximum(max);
}

void TWait::Inc()
{
    Inc(1);
}

void TWait::Inc(int valeur)
{
    Avancer(valeur);
    LaisserPasserEvenements();
}

void TWait::IncEspace()
{
    // The bar itself is moved at the turn: setting its value costs more than
    // reading a line, and so does reading the clock at every step.
    ++FPasEnAttente;
    if (FPasEnAttente % PasParControle != 0)
        return;
    if (!FDernierTour.isValid() || FDernierTour.elapsed() >= IntervalleTourMs)
        LaisserPasserEvenements();
}

void TWait::Avancer(int valeur)
{
    AppliquerPas();
    const qint64 p = qint64(PB->value()) + valeur;
    PB->setValue(p > PB->maximum() ? 0 : int(p));
}

void TWait::AppliquerPas()
{
    if (FPasEnAttente == 0)
        return;
    // The bar where the steps one by one would have left it: a value out of
    // its range is refused, as the bar refuses it.
    const qint64 n = std::exchange(FPasEnAttente, 0);
    const int min = PB->minimum();
    const int max = PB->maximum();
    int p = PB->value();
    for (qint64 i = 0; i < n; ++i) {
        const qint64 suivant = qint64(p) + 1 > max ? 0 : qint64(p) + 1;
        if (suivant >= min && suivant <= max)
            p = int(suivant);
    }
    PB->setValue(p);
}

// The work is marked from the caller's show to its hide. The window system
// hiding and showing it again (the program minimised and restored) is not
// the end of the work.
void TWait::showEvent(QShowEvent* e)
{
    if (!e->spontaneous() && !FTravail)
        FTravail.emplace();
    QDialog::showEvent(e);
}

void TWait::hideEvent(QHideEvent* e)
{
    AppliquerPas();
    if (!e->spontaneous())
        FTravail.reset();
    QDialog::hideEvent(e);
}

void TWait::SetText(const QString& texte)
{
    Label1->setText(texte);
    LaisserPasserEvenements();
}

void TWait::SetTextAction(const QString& texte)
{
    PanAction->setText(QStringLiteral("En cours: ") + texte);
    LaisserPasserEvenements();
}

void TWait::Init()
{
    Timer->start();
    TimeDebut = MaintenantProgramme();
    FPasEnAttente = 0;
    PB->setValue(0);
}

void TWait::StopChronometre()
{
    Timer->stop();
}

QString TWait::DureeDuCalcul() const
{
    return QStringLiteral("Durée du calcul: ") + FormaterDuree(TimeDebut.msecsTo(MaintenantProgramme()));
}

int TWait::Left_defaut() const
{
    const QScreen* ecran = screen();
    return ecran ? (ecran->geometry().width() - width()) / 2 : 0;
}

int TWait::Top_defaut() const
{
    const QScreen* ecran = screen();
    return ecran ? (ecran->geometry().height() - height()) / 2 : 0;
}

void TWait::Tic()
{
    Label2->setText(FormaterDuree(TimeDebut.msecsTo(MaintenantProgramme())));
    // The chronometer ticks from the window's creation on; hidden, the window
    // has nothing to paint, and a turn of the events here would run them in
    // the middle of whatever the tick came in (a dialog's work, a request).
    if (isVisible())
        LaisserPasserEvenements();
}

void TWait::keyPressEvent(QKeyEvent* e)
{
    // Escape must not close the window while the operation goes on.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        emit Echap();
        return;
    }
    QDialog::keyPressEvent(e);
}
