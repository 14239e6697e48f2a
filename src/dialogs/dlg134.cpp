/*
 * Shows the print dialog's preview one sheet at a time; the owner TDlg114 paints the surface and
 * holds the active sheet. Key presses from any child, and mouse presses on the surface's viewport,
 * are diverted through the event filter to keyPressEvent and Souris. Paging, closing and the
 * right-click menu therefore behave the same wherever the focus sits. When paging leaves the
 * owner's sheet unchanged, a floating notice shows for two seconds. Each change goes through
 * Rafraichir, which retitles the window and repaints the surface.
 */
#include "dialogs/dlg134.h"

#include "dialogs/dlg114.h"
#include "dialogs/imprimante.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/sauverimage.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/folio.h"
#include "model/setfolio.h"
#include "schematic/schema.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

/// The colour of the program's highlighted panels.
constexpr TColor Surligne = 0x00AAFF;

// A palette colour alone does not paint the background; auto-fill makes the widget fill its Window
// role with that colour.
void Colorer(QWidget* w, TColor couleur)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, CouleurVersQColor(couleur));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}  // namespace

TDlg134::TDlg134(TDlg114& AOwner) : QDialog(&AOwner), FOwner(AOwner)
{
    setObjectName(QStringLiteral("Dlg134"));
    setWindowTitle(QStringLiteral("Aperçu avant impression"));
    Colorer(this, clSilver);

    SBP = Nomme<TScrollBoxPaint>(QStringLiteral("SBP"), this);
    SBP->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SBP->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Mouse presses land on the viewport, not on the scroll area itself, so the filter sits there
    // to catch left and right clicks.
    SBP->viewport()->installEventFilter(this);

    PanInfoNB = Nomme<QFrame>(QStringLiteral("PanInfoNB"), this);
    PanInfoNB->setFrameStyle(QFrame::Panel | QFrame::Raised);
    LabInfoNB = Etiquette(QStringLiteral("LabInfoNB"), QString(), PanInfoNB);
    CBPrintNB = Bouton<QCheckBox>(QStringLiteral("CBPrintNB"), QStringLiteral("Afficher l'aperçu en niveau de gris"),
                                  PanInfoNB);
    CBShow = Bouton<QCheckBox>(QStringLiteral("CBShow"), QStringLiteral("Masquer ce message"), PanInfoNB);
    {
        auto* l = new QHBoxLayout(PanInfoNB);
        l->addWidget(LabInfoNB, 1);
        l->addWidget(CBPrintNB);
        l->addWidget(CBShow);
    }
    // Stays hidden until FormShow finds ShowPanInfoNB set.
    PanInfoNB->hide();
    // The surface and the notice's boxes take the focus and would keep the
    // sheet keys (the surface scrolls with them, the boxes move the focus).
    for (QWidget* w : {static_cast<QWidget*>(SBP), static_cast<QWidget*>(CBPrintNB), static_cast<QWidget*>(CBShow)})
        w->installEventFilter(this);

    // The end-of-run notice floats over the surface.
    PanInfo = Nomme<QFrame>(QStringLiteral("PanInfo"), this);
    PanInfo->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Label1 = Etiquette(QStringLiteral("Label1"), QString(), PanInfo);
    {
        QFont f = Label1->font();
        f.setBold(true);
        Label1->setFont(f);
    }
    Label2 = Etiquette(QStringLiteral("Label2"), QString(), PanInfo);
    {
        auto* l = new QVBoxLayout(PanInfo);
        l->addWidget(Label1);
        l->addWidget(Label2);
    }
    // The fixed size lets ChangerFolioActif centre the notice from its width: in a dialog 1000
    // pixels wide it lands at x 320.
    PanInfo->setFixedSize(360, 60);
    PanInfo->hide();

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    // Two-second delay. TimerTimer stops the timer on its first timeout, so each notice hides
    // once, and starting it again restarts the count.
    Timer->setInterval(2000);

    PopupMenu = Nomme<QMenu>(QStringLiteral("PopupMenu"), this);
    MFolioP = PopupMenu->addAction(QStringLiteral("Feuille précédente"));
    MFolioP->setObjectName(QStringLiteral("MFolioP"));
    MFolioS = PopupMenu->addAction(QStringLiteral("Feuille suivante"));
    MFolioS->setObjectName(QStringLiteral("MFolioS"));
    PopupMenu->addSeparator();
    Sauverlimagesous1 = PopupMenu->addAction(QStringLiteral("Sauver l'image sous..."));
    Sauverlimagesous1->setObjectName(QStringLiteral("Sauverlimagesous1"));
    PopupMenu->addSeparator();
    Fermer1 = PopupMenu->addAction(QStringLiteral("Fermer"));
    Fermer1->setObjectName(QStringLiteral("Fermer1"));

    auto* forme = new QVBoxLayout(this);
    forme->setContentsMargins(0, 0, 0, 0);
    forme->setSpacing(0);
    forme->addWidget(PanInfoNB);
    forme->addWidget(SBP, 1);
    resize(1000, 700);

    // Each paint asks the owner to draw the current sheet, in grey levels while CBPrintNB is
    // checked.
    connect(SBP, &TScrollBoxPaint::OnPaint, this, [this](TScrollBoxPaint* b) {
        ExecuterGarde([&] { FOwner.DessinerSurScrollBoxPaint(*b, CBPrintNB->isChecked()); });
    });
    connect(Timer, &QTimer::timeout, this, Garde([this] { TimerTimer(); }));
    // CBShow hides the notice at once; CBPrintNB repaints so the surface switches between colour
    // and grey levels.
    connect(CBShow, &QCheckBox::clicked, this, Garde([this] { PanInfoNB->hide(); }));
    connect(CBPrintNB, &QCheckBox::clicked, this, Garde([this] { Rafraichir(); }));
}

void TDlg134::showEvent(QShowEvent* e)
{
    // Filled at the program's show only: brought back from the minimised
    // state, the dialog keeps the user's changes.
    if (!e->spontaneous())
        ExecuterGarde([this] { FormShow(); });
    QDialog::showEvent(e);
}

void TDlg134::FormShow()
{
    // PanInfo is coloured and hidden on each show, so a notice left from an earlier run does not
    // reappear.
    Colorer(PanInfo, Surligne);
    PanInfo->hide();
    if (ShowPanInfoNB) {
        Colorer(PanInfoNB, Surligne);
        // A label shows its text as it is: one ampersand.
        LabInfoNB->setText(NomImprimanteActive() + QStringLiteral(": ")
                           + QStringLiteral("Impression couleur demandée, mais imprimante Noir & Blanc"));
        PanInfoNB->show();
    }
    Rafraichir();
}

void TDlg134::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // Called after the base handler, so the repaint uses the new size.
    ExecuterGarde([this] { Rafraichir(); });
}

void TDlg134::SetCaption()
{
    if (!Sch)
        return;
    // The title follows the owner's active sheet and adds the sheet count and the sheet's text; an
    // unknown sheet number leaves that text empty.
    const int folio = FOwner.FolioActif;
    const TFolio* f = Sch->ListFo.Folio(folio);
    setWindowTitle(QStringLiteral("Aperçu avant impression: ") + TexteFolio(folio, 6) + QStringLiteral("/")
                   + QString::number(Sch->ListFo.Count()) + QStringLiteral(" ") + QStringLiteral(": ")
                   + (f ? f->TextePublic_DV() : QString()));
}

void TDlg134::Rafraichir()
{
    SetCaption();
    SBP->Invalider();
    // repaint draws at once rather than queuing; a hidden surface is only invalidated, and is
    // painted when shown.
    if (SBP->isVisible())
        SBP->viewport()->repaint();
}

void TDlg134::ChangerFolioActif(bool ASuivant)
{
    // An unchanged FolioActif after SetFolioActif is taken to mean the end of the run was reached.
    const int avant = FOwner.FolioActif;
    FOwner.SetFolioActif(ASuivant);
    if (FOwner.FolioActif == avant) {
        Label1->setText(ASuivant ? QStringLiteral("Pas de feuille suivante:")
                                 : QStringLiteral("Pas de feuille précédente:"));
        Label2->setText(ASuivant ? QStringLiteral("La dernière feuille à imprimer est affichée.")
                                 : QStringLiteral("La première feuille à imprimer est affichée."));
        PanInfo->move((width() - PanInfo->width()) / 2, 20);
        PanInfo->show();
        PanInfo->raise();
        Timer->start();
    }
    Rafraichir();
}

void TDlg134::TimerTimer()
{
    PanInfo->hide();
    Timer->stop();
}

void TDlg134::keyPressEvent(QKeyEvent* e)
{
    ExecuterGarde([&] {
        // Escape returns from the lambda and skips Rafraichir; every other key, handled or not,
        // refreshes. Down and Left go back, Up and Right go forward. QDialog's own handler is
        // never called, so its default keys do nothing here.
        switch (e->key()) {
        case Qt::Key_Escape:
            reject();
            return;
        case Qt::Key_PageUp:
        case Qt::Key_Left:
        case Qt::Key_Down:
            ChangerFolioActif(false);
            break;
        case Qt::Key_PageDown:
        case Qt::Key_Up:
        case Qt::Key_Right:
            ChangerFolioActif(true);
            break;
        default:
            break;
        }
        Rafraichir();
    });
}

void TDlg134::OuvrirMenu(const QPoint& AGlobal)
{
    // A choice that matches none of the four actions does nothing.
    QAction* choix = ExecuterMenu(*PopupMenu, AGlobal);
    if (choix == MFolioP)
        ChangerFolioActif(false);
    else if (choix == MFolioS)
        ChangerFolioActif(true);
    else if (choix == Sauverlimagesous1)
        SauverImagePNG(this, *SBP, QStringLiteral("Aperçu avant impression"));
    else if (choix == Fermer1)
        reject();
}

void TDlg134::Souris(QMouseEvent* e)
{
    // A left click closes, a right click opens the menu where pressed, and other buttons are
    // ignored.
    if (e->button() == Qt::LeftButton)
        reject();
    else if (e->button() == Qt::RightButton)
        OuvrirMenu(e->globalPosition().toPoint());
}

void TDlg134::mousePressEvent(QMouseEvent* e)
{
    // Receives the presses the filter does not take, those outside the surface's viewport.
    ExecuterGarde([&] { Souris(e); });
}

bool TDlg134::eventFilter(QObject* objet, QEvent* e)
{
    // Only the six sheet keys, coming from widgets inside this dialog, are taken and consumed, so
    // the focused child never sees them; Escape and other keys pass on normally.
    if (e->type() == QEvent::KeyPress && objet->isWidgetType() && isAncestorOf(static_cast<QWidget*>(objet))) {
        auto* k = static_cast<QKeyEvent*>(e);
        switch (k->key()) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            keyPressEvent(k);
            return true;
        default:
            break;
        }
    }
    // The press on the surface is consumed so the scroll area does not act on it as well.
    if (objet == SBP->viewport() && e->type() == QEvent::MouseButtonPress) {
        ExecuterGarde([&] { Souris(static_cast<QMouseEvent*>(e)); });
        return true;
    }
    return QDialog::eventFilter(objet, e);
}
