/*
 * Builds the sticky-note dialog of a TZoneNote and moves the note's values in and out of it. The
 * constructor stacks header, title bar with colour list, memo, status bar and buttons, and leaves
 * the link button floating outside the layouts. showEvent runs FormShow, which copies Zn into the
 * controls. Each edit of the title or memo goes through TexteChange into the scratch note Zi,
 * which decides whether the link button shows. Only OKClick writes back to Zn, and only after the
 * text check passes; it then accepts.
 */
#include "dialogs/dlgnote.h"

#include "dialogs/comboboxcolor.h"
#include "foundation/champs.h"
#include "foundation/fichiers.h"
#include "foundation/police.h"
#include "foundation/textes.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/textesui.h"
#include "schematic/zonenote.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The client area of the note, in pixels.
constexpr int LargeurNote = 245;
constexpr int HauteurNote = 236;
// The colour of the header, the title and the bottom bar.
constexpr TColor CouleurBandeau = 0x00E6C8;
// The paper of the note.
const QColor CouleurPapier(255, 255, 200);
// The status list holds the texts of codes 0 to 19; FormShow and OKClick treat any other stored
// code as one the list does not show.
constexpr int NbStatuts = 20;

// Window, Base and Button are all set so that frames, edit fields and combo boxes take the same
// colour; autoFill makes the widget paint its own background instead of its parent's.
void Colorer(QWidget* w, const QColor& fond)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, fond);
    p.setColor(QPalette::Base, fond);
    p.setColor(QPalette::Button, fond);
    w->setPalette(p);
}

QFrame* Panneau(QWidget* parent, const QString& nom)
{
    auto* f = new QFrame(parent);
    f->setObjectName(nom);
    return f;
}

// Sizes are given in pixels, not points, so text fits the note's fixed pixel size whatever the
// screen's dots per inch.
QFont Arial(int pixels, bool gras, bool italique = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(gras);
    f.setItalic(italique);
    return f;
}

}  // namespace

// Zi is a note owned by the dialog and kept apart from Zn, so typing never touches the edited note
// before OK.
TDlgNote::TDlgNote(QWidget* owner) : QDialog(owner), Zi(std::make_unique<TZoneNote>(0))
{
    setObjectName(QStringLiteral("DlgNote"));
    setWindowTitle(QStringLiteral("Note"));
    setFixedSize(LargeurNote, HauteurNote);
    Colorer(this, CouleurPapier);
    const QColor bandeau = CouleurVersQColor(CouleurBandeau);

    Panel1 = Panneau(this, QStringLiteral("Panel1"));
    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(Arial(17, true));
    SpeedButton1 = new QToolButton(Panel1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("X"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    {
        auto* l = new QHBoxLayout(Panel1);
        l->setContentsMargins(4, 1, 1, 1);
        l->addWidget(Label1, 1);
        l->addWidget(SpeedButton1);
    }

    Panel3 = Panneau(this, QStringLiteral("Panel3"));
    Edit1 = new QLineEdit(Panel3);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFont(Arial(16, true, true));
    Edit1->setFrame(false);
    CBC = new TComboBoxColor(Panel3);
    CBC->setObjectName(QStringLiteral("CBC"));
    CBC->SetColorMode(cmColor | cmStandardColors);
    CBC->setFixedWidth(48);
    {
        auto* l = new QHBoxLayout(Panel3);
        l->setContentsMargins(2, 1, 2, 1);
        l->addWidget(Edit1, 1);
        l->addWidget(CBC);
    }

    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    {
        QFont f = Memo->font();
        f.setBold(true);
        Memo->setFont(f);
    }
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo->setFrameShape(QFrame::NoFrame);
    Colorer(Memo, CouleurPapier);

    Panel2 = Panneau(this, QStringLiteral("Panel2"));
    CBTitre = new QCheckBox(QStringLiteral("Titre"), Panel2);
    CBTitre->setObjectName(QStringLiteral("CBTitre"));
    CBStatus = new QCheckBox(QStringLiteral("Statut"), Panel2);
    CBStatus->setObjectName(QStringLiteral("CBStatus"));
    ComboBox1 = new QComboBox(Panel2);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Item i holds the text of status code i, so the list's current index is the status value
    // itself, as FormShow and OKClick read it.
    for (int i = 0; i < NbStatuts; ++i)
        ComboBox1->addItem(TexteStatutNote(i));
    {
        auto* l = new QHBoxLayout(Panel2);
        l->setContentsMargins(2, 1, 2, 1);
        l->setSpacing(4);
        l->addWidget(CBTitre);
        l->addWidget(CBStatus);
        l->addWidget(ComboBox1, 1);
    }

    Panel4 = Panneau(this, QStringLiteral("Panel4"));
    BitBtn1 = new QPushButton(QStringLiteral("OK"), Panel4);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setProperty(ProprieteGenreGlyphe, QStringLiteral("Ok"));
    // Enter makes a new line in the memo.
    BitBtn1->setAutoDefault(false);
    BitBtn2 = new QPushButton(QStringLiteral("Annuler"), Panel4);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setProperty(ProprieteGenreGlyphe, QStringLiteral("Cancel"));
    BitBtn2->setAutoDefault(false);
    {
        auto* l = new QHBoxLayout(Panel4);
        l->setContentsMargins(2, 2, 2, 2);
        l->addStretch(1);
        l->addWidget(BitBtn1);
        l->addWidget(BitBtn2);
    }

    // Panel4 and the memo keep the paper colour; the three bars and the controls on them take the
    // header colour.
    for (QWidget* w : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(Panel2), static_cast<QWidget*>(Panel3),
                       static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(CBC), static_cast<QWidget*>(Edit1)})
        Colorer(w, bandeau);

    // Only the memo stretches, so the bars keep their height above and below it in the fixed-size
    // note.
    auto* forme = new QVBoxLayout(this);
    forme->setContentsMargins(0, 0, 0, 0);
    forme->setSpacing(0);
    forme->addWidget(Panel1);
    forme->addWidget(Panel3);
    forme->addWidget(Memo, 1);
    forme->addWidget(Panel2);
    forme->addWidget(Panel4);

    // Over the memo's bottom-right corner, outside the layouts.
    BtnLien = new QPushButton(QStringLiteral("Lien"), this);
    BtnLien->setObjectName(QStringLiteral("BtnLien"));
    BtnLien->setToolTip(QStringLiteral("Suivre le lien"));
    BtnLien->setFont(Arial(9, false));
    BtnLien->setAutoDefault(false);
    BtnLien->setFocusPolicy(Qt::NoFocus);
    // Stays hidden until TexteChange finds a web address.
    BtnLien->hide();

    // OK, the status list, the texts and the link go through Garde; Annuler and the X reject
    // directly, leaving Zn untouched.
    connect(BitBtn1, &QPushButton::clicked, this, Garde([this] { OKClick(); }));
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QToolButton::clicked, this, &QDialog::reject);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, Garde([this] { ComboBox1Change(); }));
    connect(Edit1, &QLineEdit::textChanged, this, Garde([this] { TexteChange(); }));
    connect(Memo, &QPlainTextEdit::textChanged, this, Garde([this] { TexteChange(); }));
    connect(BtnLien, &QPushButton::clicked, this, Garde([this] { BtnLienClick(); }));
}

TDlgNote::~TDlgNote() = default;

void TDlgNote::PlacerSansBordure(const QPoint& coinEcran)
{
    // setWindowFlags hides a window that is visible, so this belongs before the dialog is shown.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // When no screen holds the point, the primary screen's area bounds it; with no screen at all
    // the point is used as given.
    const QScreen* ecran = QGuiApplication::screenAt(coinEcran);
    if (!ecran)
        ecran = QGuiApplication::primaryScreen();
    QPoint coin = coinEcran;
    if (ecran) {
        const QRect zone = ecran->availableGeometry();
        // Only the right and bottom edges are checked: a corner at x 1900 on a 1920-wide area
        // starting at 0 moves to 1920 - 245 = 1675; a corner left of or above the area stays where
        // it is.
        coin.setX(std::min(coin.x(), zone.x() + zone.width() - width()));
        coin.setY(std::min(coin.y(), zone.y() + zone.height() - height()));
    }
    move(coin);
}

void TDlgNote::showEvent(QShowEvent* e)
{
    // Filled at the program's show only: brought back from the minimised
    // state, the dialog keeps the user's changes.
    if (!e->spontaneous())
        ExecuterGarde([this] { FormShow(); });
    QDialog::showEvent(e);
}

// The layout is activated first so the memo's geometry is current even before the first show; the
// button is then set in the memo's inner bottom-right corner and raised above the memo it
// overlaps.
void TDlgNote::PlacerBtnLien()
{
    if (layout())
        layout()->activate();
    BtnLien->adjustSize();
    const QRect m = Memo->geometry();
    // Inside the memo, left of its scroll bar.
    const int barre = Memo->verticalScrollBar() && Memo->verticalScrollBar()->isVisible()
                          ? Memo->verticalScrollBar()->width()
                          : 0;
    // right() + 1 is the x just past the memo: with the memo spanning 0 to 244, a 16-pixel bar and
    // a 40-pixel button, the button's left edge is 245 - 16 - 40 = 189.
    BtnLien->move(m.right() + 1 - barre - BtnLien->width(), m.bottom() + 1 - BtnLien->height());
    BtnLien->raise();
}

void TDlgNote::FormShow()
{
    // Without Zn the controls keep the state the constructor gave them.
    if (!Zn)
        return;
    ChargerGlyphesBoutons(this);
    Edit1->setText(Zn->Note.Titre.Text);
    CBTitre->setChecked(Zn->Note.Titre.Visible);
    const int statut = Zn->Note.Statut.Valeur;
    // A stored status outside 0 to 19 leaves the list with no current item, which OKClick reads as
    // keeping the stored value; the header still shows TexteStatutNote of that value.
    ComboBox1->setCurrentIndex(statut >= 0 && statut < NbStatuts ? statut : -1);
    CBStatus->setChecked(Zn->Note.Statut.Visible);
    Label1->setText(TexteStatutNote(statut));
    AffecterLignesMemo(Memo, Zn->Line);
    // A colour outside the list leaves it on black, its first colour.
    CBC->SetColorValue(Zn->Police.Color);
    // Fills Zi from the controls just loaded, so the link button matches the note as it opens.
    TexteChange();
    PlacerBtnLien();
    Memo->setFocus();
}

void TDlgNote::ComboBox1Change()
{
    Label1->setText(TexteStatutNote(ComboBox1->currentIndex()));
}

void TDlgNote::TexteChange()
{
    // Only the title and the lines are copied to Zi; HasLienWeb looks at them and fills lien when
    // it finds an address.
    Zi->Note.Titre.Text = Edit1->text();
    Zi->Line = LignesMemo(Memo);
    QString lien;
    if (Zi->HasLienWeb(lien)) {
        // The caption is the address cut by TronquerTexte to 20 and passed through TexteEnLegende;
        // once hidden, the caption goes back to "Lien".
        BtnLien->setText(TexteEnLegende(TronquerTexte(lien, 20)));
        BtnLien->show();
    } else {
        BtnLien->hide();
        BtnLien->setText(QStringLiteral("Lien"));
    }
    // Placed again because the caption's width changes with the address.
    PlacerBtnLien();
}

// Zi is asked again rather than keeping an address, so the link followed is the one the current
// text holds.
void TDlgNote::BtnLienClick()
{
    QString lien;
    if (Zi->HasLienWeb(lien))
        OuvrirLienInternet(lien);
}

void TDlgNote::OKClick()
{
    if (!Zn)
        return;
    const QString titre = Edit1->text();
    const QStringList lignes = LignesMemo(Memo);
    // Zi gets the lines first because StringOK checks the scratch note, not the memo; on refusal
    // Zn is untouched and the dialog stays open.
    Zi->Line = lignes;
    if (!TexteChampValide(titre) || !Zi->StringOK()) {
        MessageCaracteresInterdits();
        return;
    }
    Zn->Note.Titre.Text = titre;
    // An empty title is never shown, whatever the box says.
    Zn->Note.Titre.Visible = !titre.isEmpty() && CBTitre->isChecked();
    // A status this program does not list, read from a file, stays as it is
    // unless another one is chosen.
    if (ComboBox1->currentIndex() >= 0)
        Zn->Note.Statut.Valeur = ComboBox1->currentIndex();
    Zn->Note.Statut.Visible = CBStatus->isChecked();
    Zn->Line = lignes;
    Zn->Police.Color = CBC->ColorValue();
    accept();
}
