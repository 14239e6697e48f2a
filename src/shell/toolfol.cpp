/*
 * Builds the floating sheets window: a row of navigation buttons and a panel naming the active
 * sheet, above a list of the sheets of the document the window is bound to (Sch). Init_Liste fills
 * the list from the captions of the main window's sheet actions, and ListeFolioAActualiser tells
 * callers when it must be rebuilt, from the last document's address and its sheet count.
 * eventFilter turns arrow releases and clicks into sheet changes of the active editor, forwards
 * other keys to that editor, and shows a drawn sheet preview in place of the list's tooltip.
 * Actions go through ChildActif, so none acts while the active editor shows another document.
 * TPanneauTexte draws its text elided to the panel's width.
 */
#include "shell/toolfol.h"

#include "editor/child.h"
#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/option.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/genrefenetre.h"
#include "foundation/ui/textesui.h"
#include "model/canvaspainter.h"
#include "model/folio.h"
#include "model/setfolio.h"
#include "schematic/dessinfolio.h"
#include "schematic/schema.h"
#include "shell/commandes.h"
#include "shell/fenetrehint.h"
#include "shell/mdi.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The last document the main window's sheet list was built for. Only its
// address is compared, never followed.
struct TRafraichissementListe
{
    const TSchema* Dernier = nullptr;
    // Starting true makes the first question after start-up rebuild the list.
    bool Forcer = true;
};

TRafraichissementListe& Rafraichissement()
{
    // One state for the whole program, created on first use.
    static TRafraichissementListe r;
    return r;
}

QToolButton* BoutonOutil(QWidget* parent, const QString& nom, const QString& texte, const QString& hint, int tag)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(nom);
    b->setText(texte);
    b->setToolTip(hint);
    // The tag selects the move in SB1Click: 1 first, 2 previous, 3 next, 4 last; SB5's 0 is never
    // passed to it.
    b->setProperty("tag", tag);
    b->setAutoRaise(true);
    // The keys stay with the list and the editor window.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

TPanneauTexte::TPanneauTexte(const QString& ATexte, QWidget* AParent) : QLabel(ATexte, AParent)
{
}

QSize TPanneauTexte::sizeHint() const
{
    // The panel asks for no more than its minimum, so a long sheet name is elided instead of
    // widening the window.
    return minimumSizeHint();
}

QSize TPanneauTexte::minimumSizeHint() const
{
    // The height of one line of text, bold or not, empty or not; the width
    // of the frame alone: the layout gives the panel the rest of the width.
    const QMargins m = contentsMargins();
    // Taking the larger of QLabel's hint and one font line keeps the height the same whether the
    // text is empty or not.
    return QSize(m.left() + m.right() + 2 * std::max(margin(), 0),
                 std::max(QLabel::minimumSizeHint().height(),
                          m.top() + m.bottom() + 2 * std::max(margin(), 0) + fontMetrics().height()));
}

QRect TPanneauTexte::ZoneTexte() const
{
    const int marge = std::max(margin(), 0);
    QRect zone = contentsRect().adjusted(marge, marge, -marge, -marge);
    // A framed label leaves half an "x" on the side of its alignment.
    int retrait = indent();
    if (retrait < 0 && frameWidth() > 0)
        retrait = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    if (retrait > 0)
        zone.setLeft(zone.left() + retrait);
    return zone;
}

QString TPanneauTexte::TexteVu() const
{
    // The width is clamped at zero so that a panel narrower than its frame elides the whole text
    // instead of passing a negative width.
    return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(ZoneTexte().width(), 0));
}

void TPanneauTexte::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawFrame(&p);
    // The text is drawn here instead of by QLabel, so that the elided text fits the computed zone;
    // visualAlignment mirrors left and right in a right-to-left layout.
    style()->drawItemText(&p, ZoneTexte(), int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), TexteVu(), foregroundRole());
}

bool ListeFolioAActualiser(TSchema* ASch, int ANbItem)
{
    TRafraichissementListe& r = Rafraichissement();
    // True when forced, for another document, or for the same document whose sheet count now
    // differs from the list's: document A with 3 rows and 3 sheets gives false, and after a sheet
    // is added, 3 against 4 gives true.
    const bool resultat = r.Forcer || ASch != r.Dernier || (ASch && ANbItem != ASch->ListFo.Count());
    // The document is recorded at once, so each change is reported a single time: a caller told
    // true must rebuild.
    r.Dernier = ASch;
    r.Forcer = false;
    return resultat;
}

void ForcerListeFolioAActualiser()
{
    Rafraichissement().Forcer = true;
}

void MontrerApercuHint(QLabel*& AFenetre, QWidget* AParent, const QString& ANom, const QPixmap& AImage,
                       QPoint APosition)
{
    if (!AFenetre) {
        // Created once and reused; it never takes focus or mouse events from the widgets beneath
        // it.
        AFenetre = new QLabel(AParent, Qt::ToolTip | Qt::FramelessWindowHint);
        AFenetre->setObjectName(ANom);
        AFenetre->setAttribute(Qt::WA_ShowWithoutActivating);
        AFenetre->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    AFenetre->setPixmap(AImage);
    // The preview sits 16 pixels right of and below the pointer, then is moved back inside the
    // available area of the screen under the pointer, or else of the primary screen.
    QRect r(APosition + QPoint(16, 16), AImage.size());
    QScreen* ecran = QGuiApplication::screenAt(APosition);
    if (!ecran)
        ecran = QGuiApplication::primaryScreen();
    if (ecran)
        r = TFenetreHint::GarderDansZone(r, ecran->availableGeometry());
    AFenetre->setGeometry(r);
    AFenetre->show();
}

void TransmettreTouche(TChild* AChild, const QKeyEvent* e)
{
    if (!AChild)
        return;
    // The event given is const, so a copy carrying the key, modifiers, text, repeat flag and count
    // is sent instead.
    QKeyEvent copie(e->type(), e->key(), e->modifiers(), e->text(), e->isAutoRepeat(), quint16(e->count()));
    QCoreApplication::sendEvent(AChild, &copie);
}

TToolFol::TToolFol(TMDI* AMDI) : QWidget(AMDI, Qt::Tool | Qt::WindowStaysOnTopHint), FMDI(AMDI)
{
    setObjectName(QStringLiteral("ToolFol"));
    DonnerGenreBarreDetachee(*this);
    setWindowTitle(QStringLiteral("Feuilles"));
    resize(256, 339);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setToolTip(QStringLiteral("Folio visible"));
    auto* h = new QHBoxLayout(Panel1);
    h->setContentsMargins(2, 2, 2, 2);
    h->setSpacing(1);
    SB1 = BoutonOutil(Panel1, QStringLiteral("SB1"), QStringLiteral("|<"), QStringLiteral("Premiere feuille"), 1);
    SB2 = BoutonOutil(Panel1, QStringLiteral("SB2"), QStringLiteral("<"), QStringLiteral("Feuille précédente"), 2);
    SB3 = BoutonOutil(Panel1, QStringLiteral("SB3"), QStringLiteral(">"), QStringLiteral("Feuille suivante"), 3);
    SB4 = BoutonOutil(Panel1, QStringLiteral("SB4"), QStringLiteral(">|"), QStringLiteral("Dernière feuille"), 4);
    SB5 = BoutonOutil(Panel1, QStringLiteral("SB5"), QStringLiteral("Z"),
                      QStringLiteral("Changer le zoom de toutes les feuilles"), 0);
    PanFeuActif = new TPanneauTexte(QStringLiteral("Feuille"), Panel1);
    PanFeuActif->setObjectName(QStringLiteral("PanFeuActif"));
    PanFeuActif->setFrameShape(QFrame::Panel);
    PanFeuActif->setFrameShadow(QFrame::Sunken);
    QPalette pal = PanFeuActif->palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    PanFeuActif->setPalette(pal);
    for (QToolButton* b : {SB1, SB2, SB3, SB4, SB5})
        h->addWidget(b);
    h->addWidget(PanFeuActif, 1);
    l->addWidget(Panel1);

    LBToolFol = new QListWidget(this);
    LBToolFol->setObjectName(QStringLiteral("LBToolFol"));
    LBToolFol->setToolTip(QStringLiteral("Liste des feuilles"));
    LBToolFol->setFont(QFont(QStringLiteral("Arial ferolane")));
    LBToolFol->setMouseTracking(true);
    l->addWidget(LBToolFol, 1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One second after a click on the sheet already active, Timer1Timer takes the bold off the
    // panel.
    Timer1->setInterval(1000);

    for (QToolButton* b : {SB1, SB2, SB3, SB4}) {
        const int tag = b->property("tag").toInt();
        connect(b, &QToolButton::clicked, this, [this, tag] { ExecuterGarde([&] { SB1Click(tag); }); });
    }
    connect(SB5, &QToolButton::clicked, this, [this] { ExecuterGarde([&] { SB5Click(); }); });
    connect(Timer1, &QTimer::timeout, this, [this] { ExecuterGarde([&] { Timer1Timer(); }); });
    // The list's own handling of the keys and presses is replaced where the
    // window acts itself (see eventFilter).
    LBToolFol->installEventFilter(this);
    Panel1->installEventFilter(this);
    PanFeuActif->installEventFilter(this);
    // A list's mouse and tooltip events go to its viewport, so the filter is set there too.
    LBToolFol->viewport()->installEventFilter(this);

    // The next ListeFolioAActualiser is forced to answer true, as this new window's list is empty.
    ForcerListeFolioAActualiser();
    // Shown by option once the main window is on screen (TMDI).
}

TToolFol::~TToolFol()
{
    // A window never shown has no place of its own, so none is saved over the stored one.
    if (FirstShow)
        return;
    try {
        SauverPositionFiche(this, NomFichierIni(4), QStringLiteral("ToolFol"), true);
    } catch (const EDravolin&) {
        // The window's place is not worth a message as the program ends.
    }
}

void TToolFol::showEvent(QShowEvent* e)
{
    if (FirstShow) {
        FirstShow = false;
        // The stored place is read on the first show only, so later shows keep where the user left
        // the window.
        ExecuterGarde([this] { LirePositionFiche(this, NomFichierIni(4), QStringLiteral("ToolFol"), true); });
    }
    QWidget::showEvent(e);
}

void TToolFol::Init_Liste(TSchema* ASch)
{
    // The document is bound even when null; the list then stays empty and the panel shows the
    // plain caption.
    Sch = ASch;
    LBToolFol->clear();
    if (!ASch) {
        PanFeuActif->setText(QStringLiteral("Feuille"));
        return;
    }
    QStringList textes;
    // Row i is taken as sheet i by Init_Index and AllerAuFolio, so the rows follow the main
    // window's sheet actions in order.
    for (const QAction* a : FMDI->dxBarListItemFolio->actions())
        textes << LegendeLisible(a->text());
    LBToolFol->addItems(textes);
    Init_Index(ASch);
    AfficherFolioActif();
}

void TToolFol::Init_Index(TSchema* ASch)
{
    if (!ASch) {
        LBToolFol->clear();
        return;
    }
    const int actif = ASch->Dive.FActif;
    // An active index outside the list leaves the current row as it was.
    if (actif >= 0 && actif < LBToolFol->count())
        LBToolFol->setCurrentRow(actif);
    AfficherFolioActif();
}

void TToolFol::AfficherFolioActif()
{
    if (!Sch)
        return;
    const int actif = Sch->Dive.FActif;
    // An invalid active index shows the sheet number alone.
    const TFolio* f = Sch->FolioValide(actif) ? Sch->GetFolio(actif) : nullptr;
    PanFeuActif->setText(f ? TexteFolio(actif, 0) + QStringLiteral(" - ") + f->Nom : TexteFolio(actif, 0));
}

TChild* TToolFol::ChildActif() const
{
    TChild* c = FMDI->ChildActif();
    // Null unless the active editor shows this window's document; every action that needs an
    // editor then does nothing.
    return c && Sch && c->Sch.get() == Sch ? c : nullptr;
}

bool TToolFol::SelectionValide() const
{
    const int i = LBToolFol->currentRow();
    return Sch && i >= 0 && Sch->FolioValide(i) && ChildActif();
}

void TToolFol::AllerAuFolio()
{
    TChild* c = ChildActif();
    if (!c)
        return;
    const int i = LBToolFol->currentRow();
    // Choosing the active sheet again only shows the panel in bold until Timer1 fires.
    if (i == Sch->Dive.FActif) {
        QFont f = PanFeuActif->font();
        f.setBold(true);
        PanFeuActif->setFont(f);
        Timer1->start();
        return;
    }
    CibleChild(*c)->ChangerFolio(i);
    AfficherFolioActif();
}

void TToolFol::Timer1Timer()
{
    QFont f = PanFeuActif->font();
    f.setBold(false);
    PanFeuActif->setFont(f);
    Timer1->stop();
}

QImage TToolFol::ApercuFolio(int AIndex) const
{
    // A side of zero or less, or above 2000, gives no preview.
    const int cote = Options.ApercuHint.Feuille.Taille;
    TChild* c = ChildActif();
    if (!c || !Sch->FolioValide(AIndex) || cote <= 0 || cote > 2000)
        return QImage();
    // The size of the picture for that side; a zero or negative extent gives a null image and no
    // preview.
    const TPoint taille = Sch->GetFolio(AIndex)->SetDimCanvasApercu(cote);
    if (taille.X <= 0 || taille.Y <= 0)
        return QImage();
    QImage image(taille.X, taille.Y, QImage::Format_RGB32);
    image.fill(Qt::white);
    TCanvasPainter canvas(&image);
    TRecordListSch record;
    CreerRecordListSch(record);
    TOptionApercuFolio option;
    InitOptionApercuFolio(option);
    DessinerApercuSchema(*Sch, record, option, AIndex, taille, canvas);
    LibererRecordListSch(record);
    return image;
}

bool TToolFol::MontrerApercu(int AIndex, QPoint APosition)
{
    if (!Options.ApercuHint.Feuille.Visible)
        return false;
    // A null image, as for the -1 row of a point with no item, returns false so that the ordinary
    // tooltip shows.
    const QImage image = ApercuFolio(AIndex);
    if (image.isNull())
        return false;
    MontrerApercuHint(FApercu, this, QStringLiteral("ApercuFeuille"), QPixmap::fromImage(image), APosition);
    return true;
}

void TToolFol::SB1Click(int ATag)
{
    TChild* c = ChildActif();
    if (!c)
        return;
    const int actif = Sch->Dive.FActif;
    int i = 0;
    switch (ATag) {
    case 1:
        i = 0;
        break;
    case 2:
        i = Sch->ListFo.GetIndicePrecedent(actif);
        break;
    case 3:
        i = Sch->ListFo.GetIndiceSuivant(actif);
        break;
    case 4:
        // With no sheet the index is -1, passed on as it is.
        i = Sch->ListFo.Count() - 1;
        break;
    default:
        return;
    }
    CibleChild(*c)->ChangerFolio(i);
}

void TToolFol::SB5Click()
{
    if (!SelectionValide())
        return;
    // The active editor's zoom goes to all sheets; a valid selection is required though its row is
    // not used.
    Sch->ListFo.SetZoomFolio(ChildActif()->Zoom);
}

void TToolFol::keyPressEvent(QKeyEvent* e)
{
    // Keys of the window's own parts; the list's were dealt with by the
    // filter (the arrows stay with the list even at its ends).
    if (focusWidget() != LBToolFol)
        TransmettreTouche(FMDI->ChildActif(), e);
    e->accept();
}

bool TToolFol::eventFilter(QObject* objet, QEvent* e)
{
    if (objet == LBToolFol && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Up and Down move the list's row themselves; only a release that is not an auto-repeat
        // changes the sheet, so holding an arrow scrolls the list and then changes the sheet once.
        const bool fleche = k->key() == Qt::Key_Up || k->key() == Qt::Key_Down;
        if (e->type() == QEvent::KeyRelease) {
            if (fleche && !k->isAutoRepeat())
                ExecuterGarde([this] {
                    if (SelectionValide())
                        AllerAuFolio();
                });
            // The list sees the release as well.
            return false;
        }
        if (fleche)
            return false;
        ExecuterGarde([&] {
            TChild* c = FMDI->ChildActif();
            if (k->key() == Qt::Key_PageUp || k->key() == Qt::Key_PageDown) {
                // The list never sees them: they turn the editor's sheets.
                if (c)
                    k->key() == Qt::Key_PageUp ? c->ChangerFolioPrecedent() : c->ChangerFolioSuivant();
                return;
            }
            TransmettreTouche(c, k);
        });
        // Every other key press is consumed here, so the list's own key handling never runs for
        // it.
        return true;
    }
    if ((objet == Panel1 || objet == PanFeuActif) && e->type() == QEvent::MouseButtonRelease) {
        // A click on the top panel renames the active sheet.
        ExecuterGarde([this] {
            if (TChild* c = ChildActif())
                c->MenuChangerNomFolio();
        });
        return true;
    }
    if (objet == LBToolFol->viewport()) {
        // The preview is hidden when the pointer leaves, presses or wheels, so it never stays over
        // a list that has moved.
        if (FApercu
            && (e->type() == QEvent::Leave || e->type() == QEvent::MouseButtonPress || e->type() == QEvent::Wheel))
            FApercu->hide();
        if (e->type() == QEvent::ToolTip) {
            const auto* h = static_cast<QHelpEvent*>(e);
            bool montre = false;
            // A shown preview consumes the event, keeping the text tooltip away; otherwise the
            // ordinary tooltip follows.
            ExecuterGarde([&] { montre = MontrerApercu(LBToolFol->row(LBToolFol->itemAt(h->pos())), h->globalPos()); });
            if (montre)
                return true;
        }
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
            auto* m = static_cast<QMouseEvent*>(e);
            ExecuterGarde([&] {
                const QPoint p = m->position().toPoint();
                QListWidgetItem* item = LBToolFol->itemAt(p);
                // A press on empty space opens the sheet popup menu, when the main window has one.
                if (!item) {
                    if (FMDI->dxBarPopupMenuFeuille)
                        ExecuterMenu(*FMDI->dxBarPopupMenuFeuille, m->globalPosition().toPoint());
                    return;
                }
                // The press is consumed, so the row is set here; a double click acts as a press,
                // and a right press also switches the editor's sheet view.
                LBToolFol->setCurrentItem(item);
                const bool droit = m->button() == Qt::RightButton;
                if ((m->button() == Qt::LeftButton || droit) && SelectionValide()) {
                    AllerAuFolio();
                    if (droit)
                        if (TChild* c = ChildActif())
                            CibleChild(*c)->Btn_VueFeu();
                }
            });
            return true;
        }
        if (e->type() == QEvent::MouseMove) {
            const auto* m = static_cast<QMouseEvent*>(e);
            const int i = LBToolFol->row(LBToolFol->itemAt(m->position().toPoint()));
            // Moving onto another row hides the tooltip and the preview, so the next tooltip event
            // shows the new row's sheet.
            if (i != IndexFolio) {
                IndexFolio = i;
                QToolTip::hideText();
                if (FApercu)
                    FApercu->hide();
            }
        }
    }
    return QWidget::eventFilter(objet, e);
}
